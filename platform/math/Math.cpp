/*
 * Carries the heavier arithmetic behind the math types: hex colour parsing, rotations, affine
 * matrices and box growth. Angles enter through Euler(), which multiplies three AngleAxis()
 * quaternions, and EulerAngles() undoes exactly that order. TRS() rotates the scaled axes to build
 * matrix columns, which the Multiply methods then apply and Inverse() reverses. No state is kept
 * between calls, and rotating a vector expects a quaternion of unit length.
 */
#include "platform/math/Math.h"

#include <cctype>

namespace platform {

bool TryParseHtmlColor(const std::string& text, Color& out) {
    // Only these two lengths pass, so 6 or 8 digits remain and the pairwise read below stays
    // inside the string.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
        int v = 0;
        for (size_t k = 0; k < 2; ++k) {
            // tolower is undefined for negative values, so the character goes through unsigned
            // char first.
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + k])));
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            if (d < 0) return false;
            v = v * 16 + d;
        }
        bytes[b] = v;
    }
    // Written only on success, so a failed parse leaves the caller's colour as it was. "#FF8000"
    // gives bytes 255, 128, 0 and the preset alpha 255.
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Rotation order z, then x, then y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(ex, {1, 0, 0});
    Quaternion qy = AngleAxis(ey, {0, 1, 0});
    Quaternion qz = AngleAxis(ez, {0, 0, 1});
    // The rightmost factor acts first. EulerAngles() is derived from this order, so the two must
    // change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about z gives (0, 0, 0.7071, 0.7071).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
}

// Rotates with two cross products instead of two quaternion products, which holds for unit length
// only. With 90 degrees about z, (1, 0, 0) gives t = (0, 1.414, 0) and ends as (0, 1, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-9f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle becomes almost 360 after the shift, or rounds to it; snapping to 0
    // keeps the result below 360. -90 simply becomes 270.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    Quaternion q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Within about a quarter degree of x = ±90, y and z turn about the same axis and can't be told
    // apart. Z is set to 0 and y takes the combined turn: Euler(90, 50, 20) reads back as (90, 30,
    // 0).
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
             Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             Mathf::Rad2Deg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // sin(theta) nears zero here, so a normalized straight blend replaces the division below.
    if (dot > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(dot);
    float sa = std::sin((1 - t) * theta) / std::sin(theta), sb = std::sin(t * theta) / std::sin(theta);
    return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
        .Normalized();
}

// Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
// moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    std::copy(v, v + 16, out.m);
    return out;
}

// The product applies o first, then this matrix.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, c);
            r.At(row, c) = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out m[12] to m[14], so directions and offsets turn and scale but do not move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Matrix4x4 r;
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses the space; keep translation inverted so points stay finite.
        r.m[12] = -m[12];
        r.m[13] = -m[13];
        r.m[14] = -m[14];
        return r;
    }
    float inv = 1.0f / det;
    float n[9] = {A * inv,
                  B * inv,
                  C * inv,
                  -(b * i - c * h) * inv,
                  (a * i - c * g) * inv,
                  -(a * h - b * g) * inv,
                  (b * f - c * e) * inv,
                  -(a * f - c * d) * inv,
                  (a * e - b * d) * inv};
    // n is row-major of the inverse's transpose; write it back column-major.
    r.m[0] = n[0];
    r.m[4] = n[3];
    r.m[8] = n[6];
    r.m[1] = n[1];
    r.m[5] = n[4];
    r.m[9] = n[7];
    r.m[2] = n[2];
    r.m[6] = n[5];
    r.m[10] = n[8];
    Vector3 t{m[12], m[13], m[14]};
    // The 3x3 part of r must be filled before this call. For scale 2 and translation 4, the
    // inverse has scale 0.5 and translation -2.
    Vector3 it = r.MultiplyVector(t);
    r.m[12] = -it.x;
    r.m[13] = -it.y;
    r.m[14] = -it.z;
    return r;
}

void Bounds::Encapsulate(Vector3 p) {
    // Both corners are taken before center and extents change. The old box always stays included,
    // so a default box grown to (4, 0, 0) spans from the origin, with center 2 and extent 2 in x.
    Vector3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

}  // namespace platform
