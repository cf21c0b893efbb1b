// Drawing of the monkeys' parts. Everything is drawn in the sprite's own pixels, y down, with one outline
// width for every part so that parts of different sizes still look like one drawing.
#include "assetgen/MonkeyPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/Canvas.h"

namespace assetgen {

namespace {

// Draws one part of a character, or a whole sticker, into a cairo context with vector paths.
// PaintPart takes the palette from LookOf and hands the box size to the painter for that part,
// which scales its shapes as fractions of that box. Most painters build a path, then a fill or
// stroke uses it up, so the order of the calls decides what covers what. LayoutFace places the
// eyes for the faces, the blink lids and the eye strips alike, and Jitter varies poses by seed
// without any stored state.
constexpr double kPi = std::numbers::pi;
constexpr double kOutline = 7;  // pixels; 0.035 units at 200 pixels per unit

struct Look {
    // The face colours also serve for hands, feet, inner ears and the belly; accent is for clothes
    // and the bow.
    Rgb fur, line, face, faceLine, accent, cheek;
};

Look LookOf(Character who) {
    switch (who) {
        case Character::Tobble:  // letters: the topic's blue-grey, made deeper
            return {Rgb::Hex(0x7FA3D6), Rgb::Hex(0x2E4A7A), Rgb::Hex(0xFFE9CF),
                    Rgb::Hex(0x9A6A4A), Rgb::Hex(0xFF9F43), Rgb::Hex(0xFF9AA2)};
        case Character::Quenna:  // numbers: mint
            return {Rgb::Hex(0x4FD9A4), Rgb::Hex(0x1D6E55), Rgb::Hex(0xFFF1DC),
                    Rgb::Hex(0x9A6A4A), Rgb::Hex(0x9B6BFF), Rgb::Hex(0xFF8FB1)};
        case Character::Ferrick:  // shapes: pink
            return {Rgb::Hex(0xF283C9), Rgb::Hex(0x8A2C68), Rgb::Hex(0xFFEBD6),
                    Rgb::Hex(0x9A6A4A), Rgb::Hex(0xFFD24A), Rgb::Hex(0xFF7A8A)};
    }
    // Reached only by a value outside the three characters; it yields a default-built palette.
    return {};
}

// Shared by every character for eyes, mouths and brows, and for the outline of the number blocks.
const Rgb kInk = Rgb::Hex(0x2B2233);

// Adds an ellipse to the current path without drawing it. The scale is undone before the caller
// strokes, so the line keeps an even width instead of being stretched with the shape; the path
// itself survives the restore. The new sub-path prevents a line from the previous point, which
// lets callers gather several ellipses in one path. Radii are held at 0.5 or more because a zero
// scale would put the cairo context into an error state.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 0.5), std::max(ry, 0.5));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Fills the current path with a soft vertical gradient of `c` and outlines it.
void Soft(cairo_t* cr, Rgb c, Rgb line, double top, double bottom, double outline = kOutline) {
    // The painters start their next path straight after this call, so it has to leave no path
    // behind.
    FillSoftOutline(cr, c, line, outline, top, bottom);
}

// A thick limb along a polyline: dark outline first, then the fill, so joints stay round.
void Limb(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double thickness, Rgb fill,
          Rgb line) {
    // Stroking clears the path, so it is laid down again for each of the three passes. At least
    // one point is required, since the first is read unconditionally.
    auto path = [&] {
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
    };
    // The round cap and join stay set on the context after this function, so later strokes at the
    // same save level have them too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    SetColor(cr, line);
    // A limb 40 pixels thick gets a dark stroke of 54, of which 7 pixels remain visible on either
    // side once the fill covers the middle.
    cairo_set_line_width(cr, thickness + 2 * kOutline);
    cairo_stroke(cr);
    path();
    SetColor(cr, fill);
    cairo_set_line_width(cr, thickness);
    cairo_stroke(cr);
    // A lighter streak along the limb gives it roundness.
    path();
    SetColor(cr, fill.Lighter(0.3), 0.6);
    cairo_set_line_width(cr, thickness * 0.3);
    cairo_stroke(cr);
}

double Jitter(unsigned seed, int salt) {  // -1..1, fixed per sprite
    unsigned h = seed * 2654435761u + static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<double>(h % 2001) / 1000.0 - 1.0;
}

// ---- faces -------------------------------------------------------------------------------------------

struct FaceLayout {
    double eyeLX, eyeRX, eyeY, eyeR, muzzleX, muzzleY, muzzleRX, muzzleRY;
};

// Returns pixel positions inside the box of the face, not of the whole head. The side view moves
// the features to the right: the midpoint between the eyes goes from 0.5 to 0.59 of the width.
// PaintBlink calls this too, so a change here moves the lids along with the eyes.
FaceLayout LayoutFace(View view, double w, double h) {
    // The tighter of the two sides decides, so that a flat box does not get huge eyes: 200 by 200
    // gives 30, while 400 by 100 gives 19 from the height.
    const double eyeR = std::min(0.15 * w, 0.19 * h);
    if (view == View::Side)
        return {0.42 * w, 0.76 * w, 0.34 * h, eyeR * 0.95, 0.62 * w, 0.69 * h, 0.36 * w, 0.27 * h};
    return {0.31 * w, 0.69 * w, 0.34 * h, eyeR, 0.5 * w, 0.69 * h, 0.40 * w, 0.27 * h};
}

void Eye(cairo_t* cr, double x, double y, double r, Variant v, bool side) {
    const bool closed = v == Variant::EyesClosed || v == Variant::OpenEyesClosed;
    if (closed) {
        // With y pointing down, the angles from 1.1 pi to 1.9 pi pass over the top of the circle,
        // so the arc bows upwards.
        cairo_arc(cr, x, y + r * 0.2, r * 0.75, kPi * 1.1, kPi * 1.9);  // happy "^" eyes
        SetColor(cr, kInk);
        // The lower limit keeps the line readable on small faces: a radius of 10 would give 2.8
        // and gets 4.
        cairo_set_line_width(cr, std::max(4.0, r * 0.28));
        cairo_stroke(cr);
        return;
    }
    EllipsePath(cr, x, y, r * 0.82, r);
    SetColor(cr, Rgb::Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, std::max(3.0, r * 0.14));
    cairo_stroke(cr);
    // Pupil offset from the eye's centre. The later cases replace the value rather than add to it:
    // at a radius of 20 the side view gives 5 pixels, and LookSide makes it 8 in either view. A
    // negative dy looks up, since y points down.
    double dx = side ? r * 0.25 : 0.0, dy = r * 0.1;
    if (v == Variant::LookSide) dx = r * 0.4;
    if (v == Variant::Thinking || v == Variant::Hmm) {
        dx = r * 0.2;
        dy = -r * 0.35;
    }
    EllipsePath(cr, x + dx, y + dy, r * 0.5, r * 0.58);
    SetColor(cr, kInk);
    cairo_fill(cr);
    // Placed relative to the pupil, so the highlight travels with it when the gaze shifts.
    EllipsePath(cr, x + dx - r * 0.18, y + dy - r * 0.22, r * 0.17, r * 0.17);
    SetColor(cr, Rgb::Hex(0xFFFFFF));
    cairo_fill(cr);
}

// Everything is scaled from w, and cy is the level near the corners of the mouth rather than its
// middle: the open shapes hang mostly below it. Callers therefore place cy above the centre of the
// room they have.
void Mouth(cairo_t* cr, double cx, double cy, double w, Variant v) {
    const double lw = std::max(4.0, w * 0.09);
    cairo_set_line_width(cr, lw);
    SetColor(cr, kInk);
    switch (v) {
        case Variant::SmileOpen:
        case Variant::OpenEyesClosed:
        case Variant::Grin:
        case Variant::Teeth: {
            cairo_move_to(cr, cx - w * 0.5, cy - w * 0.12);
            cairo_curve_to(cr, cx - w * 0.4, cy + w * 0.62, cx + w * 0.4, cy + w * 0.62, cx + w * 0.5,
                           cy - w * 0.12);
            cairo_close_path(cr);
            SetColor(cr, Rgb::Hex(0x7A2638));
            cairo_fill_preserve(cr);
            cairo_save(cr);
            cairo_clip_preserve(cr);
            if (v == Variant::Teeth || v == Variant::Grin) {
                cairo_rectangle(cr, cx - w * 0.5, cy - w * 0.15, w, w * 0.18);
                SetColor(cr, Rgb::Hex(0xFFFFFF));
                cairo_fill(cr);
            }
            EllipsePath(cr, cx, cy + w * 0.4, w * 0.26, w * 0.16);
            SetColor(cr, Rgb::Hex(0xFF7C8F));
            cairo_fill(cr);
            cairo_restore(cr);
            SetColor(cr, kInk);
            cairo_stroke(cr);
            break;
        }
        case Variant::Surprise:
            EllipsePath(cr, cx, cy + w * 0.1, w * 0.16, w * 0.2);
            SetColor(cr, Rgb::Hex(0x7A2638));
            cairo_fill_preserve(cr);
            SetColor(cr, kInk);
            cairo_stroke(cr);
            break;
        case Variant::No:
        case Variant::Disappointed:
            // The ends lie lower than the control points, so with y down the line arches upwards
            // into a frown.
            cairo_move_to(cr, cx - w * 0.3, cy + w * 0.22);
            cairo_curve_to(cr, cx - w * 0.1, cy - w * 0.05, cx + w * 0.1, cy - w * 0.05, cx + w * 0.3,
                           cy + w * 0.22);
            cairo_stroke(cr);
            break;
        case Variant::Thinking:
        case Variant::Hmm:
            cairo_move_to(cr, cx - w * 0.25, cy + w * 0.1);
            // One control point is above the line between the ends and the other below it, which
            // makes the mouth wavy.
            cairo_curve_to(cr, cx - w * 0.05, cy, cx + w * 0.05, cy + w * 0.2, cx + w * 0.28, cy + w * 0.05);
            cairo_stroke(cr);
            break;
        case Variant::HalfSmile:
            cairo_move_to(cr, cx - w * 0.25, cy + w * 0.05);
            cairo_curve_to(cr, cx - w * 0.05, cy + w * 0.22, cx + w * 0.2, cy + w * 0.18, cx + w * 0.32,
                           cy - w * 0.02);
            cairo_stroke(cr);
            break;
        // Also takes every variant without a case of its own, such as EyesClosed or LookSide, so a
        // new variant gets this mouth until it is given one.
        default: {  // the friendly closed smile
            // Half the width as a share of w: for w = 100 the Smile is 110 pixels wide and the
            // others 84.
            const double s = v == Variant::Smile ? 0.55 : 0.42;
            cairo_move_to(cr, cx - w * s, cy - w * 0.02);
            cairo_curve_to(cr, cx - w * s * 0.5, cy + w * 0.34, cx + w * s * 0.5, cy + w * 0.34, cx + w * s,
                           cy - w * 0.02);
            cairo_stroke(cr);
            break;
        }
    }
}

// Works in the box of the face, with the origin at its top left corner; callers that draw a face
// on a head move the context there first. The skin patch comes first because cheeks, eyes, brows,
// nose and mouth all lie on it.
void PaintFace(cairo_t* cr, const Look& look, Variant v, View view, double w, double h) {
    if (v == Variant::NoFace) return;
    const FaceLayout f = LayoutFace(view, w, h);
    // The two eye patches and the muzzle overlap into one shape. It is built twice, since stroking
    // clears the path.
    auto mask = [&] {
        EllipsePath(cr, f.eyeLX, f.eyeY, f.eyeR * 1.45, f.eyeR * 1.4);
        EllipsePath(cr, f.eyeRX, f.eyeY, f.eyeR * 1.45, f.eyeR * 1.4);
        EllipsePath(cr, f.muzzleX, f.muzzleY, f.muzzleRX, f.muzzleRY);
    };
    mask();
    SetColor(cr, look.faceLine);
    // The stroke runs round each ellipse, also where they overlap. The fill that follows hides the
    // inner halves and the crossings, leaving about 5.6 of the 11.2 pixels around the joined
    // shape.
    cairo_set_line_width(cr, kOutline * 1.6);
    cairo_stroke(cr);
    mask();
    // All three ellipses run the same way round, so this rule fills their overlaps; the even-odd
    // rule would leave holes there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Soft(cr, look.face, look.face, 0, h, 0);
    const bool side = view == View::Side;
    // cheeks
    EllipsePath(cr, f.eyeLX - f.eyeR * 0.6, f.muzzleY - f.muzzleRY * 0.1, f.eyeR * 0.5, f.eyeR * 0.32);
    EllipsePath(cr, f.eyeRX + f.eyeR * 0.6, f.muzzleY - f.muzzleRY * 0.1, f.eyeR * 0.5, f.eyeR * 0.32);
    SetColor(cr, look.cheek, 0.45);
    cairo_fill(cr);
    Eye(cr, f.eyeLX, f.eyeY, f.eyeR, v, side);
    // In the side view the right eye is the farther one and is drawn a little smaller.
    Eye(cr, f.eyeRX, f.eyeY, f.eyeR * (side ? 0.92 : 1.0), v, side);
    if (v == Variant::No || v == Variant::Disappointed) {  // worried brows
        cairo_set_line_width(cr, std::max(3.0, f.eyeR * 0.18));
        SetColor(cr, kInk);
        // The inner end of each brow is higher than the outer one, 1.35 against 1.05 eye radii
        // above the eye, which gives the worried slant.
        cairo_move_to(cr, f.eyeLX - f.eyeR * 0.8, f.eyeY - f.eyeR * 1.05);
        cairo_line_to(cr, f.eyeLX + f.eyeR * 0.6, f.eyeY - f.eyeR * 1.35);
        cairo_move_to(cr, f.eyeRX + f.eyeR * 0.8, f.eyeY - f.eyeR * 1.05);
        cairo_line_to(cr, f.eyeRX - f.eyeR * 0.6, f.eyeY - f.eyeR * 1.35);
        cairo_stroke(cr);
    }
    // nose
    const double nx = f.muzzleX + (side ? f.muzzleRX * 0.2 : 0.0);
    EllipsePath(cr, nx - f.muzzleRX * 0.1, f.muzzleY - f.muzzleRY * 0.45, f.muzzleRX * 0.05,
                f.muzzleRY * 0.07);
    EllipsePath(cr, nx + f.muzzleRX * 0.1, f.muzzleY - f.muzzleRY * 0.45, f.muzzleRX * 0.05,
                f.muzzleRY * 0.07);
    SetColor(cr, look.faceLine);
    cairo_fill(cr);
    Mouth(cr, nx, f.muzzleY, f.muzzleRX * 0.85, v);
}

// ---- heads -------------------------------------------------------------------------------------------

void Tuft(cairo_t* cr, Character who, const Look& look, double w, double h) {
    // The crown of the head as PaintHead draws it: centre at 0.57 h less a radius of 0.41 h. The
    // two must change together, or the hair floats or sinks.
    const double top = h * 0.16;
    switch (who) {
        case Character::Tobble:  // one curl, like a letter "e"
            cairo_move_to(cr, w * 0.44, top + h * 0.06);
            cairo_curve_to(cr, w * 0.40, top - h * 0.12, w * 0.62, top - h * 0.16, w * 0.60, top - h * 0.04);
            cairo_curve_to(cr, w * 0.58, top + h * 0.02, w * 0.50, top + h * 0.0, w * 0.52, top - h * 0.05);
            SetColor(cr, look.line);
            cairo_set_line_width(cr, kOutline * 3.2);
            // The path is kept so that the fur stroke follows the very same curl: 11.2 pixels of
            // fur over 22.4 of line leave 5.6 on each side.
            cairo_stroke_preserve(cr);
            SetColor(cr, look.fur);
            cairo_set_line_width(cr, kOutline * 1.6);
            cairo_stroke(cr);
            break;
        case Character::Quenna:  // a neat fringe
            cairo_move_to(cr, w * 0.34, top + h * 0.07);
            cairo_curve_to(cr, w * 0.4, top - h * 0.08, w * 0.6, top - h * 0.1, w * 0.68, top + h * 0.06);
            cairo_curve_to(cr, w * 0.58, top + h * 0.0, w * 0.45, top + h * 0.02, w * 0.34, top + h * 0.07);
            cairo_close_path(cr);
            Soft(cr, look.fur.Darker(0.1), look.line, top - h * 0.1, top + h * 0.07);
            break;
        case Character::Ferrick:  // three spikes, like triangles
            for (int i = 0; i < 3; ++i) {
                // The bases are 0.13 w wide but only 0.1 w apart, so neighbouring spikes overlap
                // and each one covers the edge of the one before it.
                const double cx = w * (0.40 + 0.1 * i);
                cairo_move_to(cr, cx - w * 0.06, top + h * 0.06);
                cairo_line_to(cr, cx + w * 0.01, top - h * (i == 1 ? 0.14 : 0.1));
                cairo_line_to(cr, cx + w * 0.07, top + h * 0.06);
                cairo_close_path(cr);
                // All three use the gradient span of the tallest spike, so equal heights have
                // equal shades.
                Soft(cr, look.fur, look.line, top - h * 0.14, top + h * 0.06);
            }
            break;
    }
}

void PaintHead(cairo_t* cr, Character who, const Look& look, View view, bool tuft, double w, double h) {
    // The third character's three-quarter face sits far to the side of his head's drawing: the turned
    // head is drawn further over and a little wider so that the face lies on it.
    const bool wideTurn = view == View::Side && who == Character::Ferrick;
    // At a width of 200, a side head normally has its centre at 106 and a radius of 72, spanning
    // 34 to 178; the wide turn has 120 and 76, spanning 44 to 196.
    const double cx = w * (view == View::Side ? (wideTurn ? 0.6 : 0.53) : 0.5), cy = h * 0.57;
    const double rx = w * (wideTurn ? 0.38 : 0.36), ry = h * 0.41;
    const double earR = std::min(w * 0.13, h * 0.16);
    const double earY = h * 0.58;
    // Ears are drawn before the head so that the head hides their inner edges; drawn later, they
    // would lie on top of it.
    auto ear = [&](double x, double r, bool inner) {
        EllipsePath(cr, x, earY, r, r * 1.05);
        Soft(cr, look.fur, look.line, earY - r, earY + r);
        if (inner) {
            EllipsePath(cr, x, earY, r * 0.58, r * 0.62);
            SetColor(cr, look.face);
            cairo_fill(cr);
        }
    };
    const bool innerEars = view != View::Back;
    ear(w * 0.145, earR, innerEars);
    // The right ear is on the far side of a turned head, hence the smaller radius in the side
    // view.
    ear(w * (view == View::Side ? (wideTurn ? 0.93 : 0.87) : 0.855), earR * (view == View::Side ? 0.8 : 1.0),
        innerEars);
    // The hair has to come before the head's ellipse, which covers its roots.
    if (tuft) Tuft(cr, who, look, w, h);
    EllipsePath(cr, cx, cy, rx, ry);
    Soft(cr, look.fur, look.line, cy - ry, cy + ry);
    Gloss(cr, cx - rx * 0.25, cy - ry * 0.55, rx * 0.45, ry * 0.22, 0.35);
    if (view == View::Back) {  // a swirl of fur on the back of the head
        cairo_arc(cr, cx, cy, rx * 0.25, 0, kPi * 1.5);
        SetColor(cr, look.line, 0.6);
        cairo_set_line_width(cr, kOutline * 0.8);
        cairo_stroke(cr);
    }
}

// ---- limbs -------------------------------------------------------------------------------------------

double LimbWidth(double w, double h, double factor) {
    // Taken from the narrower side and kept within 14 to 64 pixels. With a factor of 0.55, a 60 by
    // 200 sprite gives 33, a 10 by 10 one is raised to 14, and a 300 by 300 one is cut to 64.
    return std::clamp(std::min(w, h) * factor, 14.0, 64.0);
}

std::pair<double, double> Clamp(double x, double y, double w, double h, double margin) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With w = 30 and a margin of 20 both bounds become 20, so the point lands there.
    return {std::clamp(x, margin, std::max(margin, w - margin)),
            std::clamp(y, margin, std::max(margin, h - margin))};
}

// The palm's centre is the origin and the fingers point up before the rotation by angle, which is
// in radians. Variants other than Open, Wave, Point and Think draw a plain fist.
void PaintHandShape(cairo_t* cr, const Look& look, Variant v, double cx, double cy, double r, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // The hand is one silhouette (palm, fingers, thumb): outlined as a whole, then filled, so that the
    // fingers do not drown in their own outlines.
    const bool open = v == Variant::Open || v == Variant::Wave;
    // Only the matrix is saved and restored for each finger; the path keeps its points, so palm
    // and fingers end up in one path that is stroked and filled together.
    auto silhouette = [&] {
        EllipsePath(cr, 0, 0, r, r * 0.92);
        if (open) {
            for (int i = 0; i < 4; ++i) {
                // The four fingers fan out at -0.5, -0.17, 0.16 and 0.49 radians from straight up,
                // their centres just outside the palm so that their lower ends sink into it.
                const double a = -0.5 + 0.33 * i;
                cairo_save(cr);
                cairo_translate(cr, std::sin(a) * r * 1.05, -std::cos(a) * r * 1.05);
                cairo_rotate(cr, a);
                EllipsePath(cr, 0, 0, r * 0.25, r * 0.55);
                cairo_restore(cr);
            }
            cairo_save(cr);
            cairo_translate(cr, -r * 1.0, r * 0.05);
            cairo_rotate(cr, -0.5);
            EllipsePath(cr, 0, 0, r * 0.48, r * 0.26);
            cairo_restore(cr);
        } else if (v == Variant::Point) {
            // The finger runs from 1.9 r to 0.6 r above the centre. The palm reaches 0.92 r, so
            // the two overlap and join without a gap.
            RoundedRect(cr, -r * 0.22, -r * 1.9, r * 0.44, r * 1.3, r * 0.22);
        } else if (v == Variant::Think) {
            RoundedRect(cr, r * 0.5, -r * 0.55, r * 1.2, r * 0.44, r * 0.22);
        }
    };
    silhouette();
    SetColor(cr, look.faceLine);
    // A small hand gets a thinner line so that it does not turn into mostly outline: a radius of
    // 20 gives 7 pixels, while from 40 upwards it is the full 14. The fill afterwards covers the
    // inner half.
    cairo_set_line_width(cr, std::min(kOutline * 2, r * 0.35));
    cairo_stroke(cr);
    silhouette();
    FillSoftOutline(cr, look.face, look.face, 0, -r, r);
    // Point and Think count as fists here too, so their folded fingers get the same creases.
    if (!open) {  // the curled fingers of a fist
        cairo_set_line_width(cr, std::max(3.0, r * 0.12));
        SetColor(cr, look.faceLine);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, r * 0.32 * i, -r * 0.75);
            cairo_line_to(cr, r * 0.32 * i, -r * 0.35);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A limb hanging straight down the middle of a sprite that may be wider than the limb: art placed by a
// corner rather than by its joint leaves room beside the limb, which must not make it fatter.
void HangingLimb(cairo_t* cr, double w, double h, double factor, double maxWidth, Rgb fill, Rgb line) {
    // A 100 by 300 sprite with a factor of 0.55 and a limit of 40 gives 55, cut to 40; the limb
    // then runs from y = 28 to y = 272.
    const double t = std::clamp(std::min(w, h) * factor, 14.0, maxWidth);
    // Half the limb, its outline and one spare pixel, so the round ends stay inside the sprite. At
    // 40 thick the margin is 28 and the dark stroke reaches 27. The arms and legs use the same
    // sum.
    const double m = t / 2 + kOutline + 1;
    Limb(cr, {{w / 2, m}, {w / 2, std::max(m, h - m)}}, t, fill, line);
}

// The arm starts at the joint, given as fractions from the top left, and ends at the point
// opposite it through the sprite's centre: a joint at 0.2, 0.1 puts the hand end at 0.8, 0.9. Hang
// ignores the joint altogether.
void PaintArm(cairo_t* cr, const Look& look, const PartStyle& s, double w, double h, double px, double py) {
    if (s.variant == Variant::Hang) {
        HangingLimb(cr, w, h, 0.55, 40, look.fur, look.line);
        return;
    }
    const double t = LimbWidth(w, h, 0.55);
    const double m = t / 2 + kOutline + 1;
    auto [sx, sy] = Clamp(px * w, py * h, w, h, m);
    auto [ex, ey] = Clamp((1 - px) * w, (1 - py) * h, w, h, m);
    const double bend = Jitter(s.seed, 1);
    switch (s.variant) {
        case Variant::Up: {
            // A raised arm starts in the bottom corner on the joint's side, whatever the joint's
            // height, and leans over to the other side.
            auto [bx, by] = Clamp(px < 0.5 ? 0 : w, h, w, h, m);
            auto [tx, ty] = Clamp(px < 0.5 ? w * 0.72 : w * 0.28, h * 0.22, w, h, m);
            Limb(cr, {{bx, by}, {tx, ty}}, t, look.fur, look.line);
            const double r = std::min(t * 0.85, std::min(w, h) * 0.3);
            // The middle fingers reach 1.05 r plus 0.55 r above the palm's centre, so the hand is
            // pushed down to at least 1.6 r from the top to keep them in the picture.
            PaintHandShape(cr, look, Variant::Open, tx, std::max(ty, r * 1.6), r, px < 0.5 ? 0.3 : -0.3);
            break;
        }
        case Variant::Bent: {
            // The elbow hangs near the bottom, between 20 and 80 percent of the width depending on
            // the seed, and the forearm comes back up to 10 percent of the height.
            auto [mx, my] = Clamp(w * (0.5 + 0.3 * bend), h * 0.85, w, h, m);
            auto [hx, hy] = Clamp(ex, h * 0.1, w, h, m);
            Limb(cr, {{sx, sy}, {mx, my}, {hx, hy}}, t, look.fur, look.line);
            break;
        }
        case Variant::Swing:
        case Variant::Spin:
        case Variant::Reach: {
            // The bend is the middle of the limb moved by up to 30 percent of the width and 20
            // percent of the height. The second salt makes the vertical shift independent of the
            // horizontal one.
            auto [mx, my] =
                Clamp((sx + ex) / 2 + w * 0.3 * bend, (sy + ey) / 2 + h * 0.2 * Jitter(s.seed, 2), w, h, m);
            Limb(cr, {{sx, sy}, {mx, my}, {ex, ey}}, t, look.fur, look.line);
            break;
        }
        default:
            Limb(cr, {{sx, sy}, {ex, ey}}, t, look.fur, look.line);
            break;
    }
}

void PaintLeg(cairo_t* cr, const Look& look, const PartStyle& s, double w, double h, double px, double py) {
    const Rgb legFur = look.fur.Darker(0.12);  // a shade darker than the arms, so crossing limbs read apart
    if (s.variant == Variant::Hang) {
        HangingLimb(cr, w, h, 0.6, 40, legFur, look.line);
        return;
    }
    const double t = LimbWidth(w, h, 0.6);
    const double m = t / 2 + kOutline + 1;
    auto [sx, sy] = Clamp(px * w, py * h, w, h, m);
    // Unlike an arm, a leg ends at the bottom centre wherever its joint is, so only the upper end
    // follows the rig.
    auto [ex, ey] = Clamp(w / 2, h, w, h, m);
    if (s.variant == Variant::Bent || s.variant == Variant::Swing || s.variant == Variant::Spin) {
        // The knee is at half height, between 15 and 85 percent of the width, before the margin
        // pulls it in.
        auto [kx, ky] = Clamp(w * (0.5 + 0.35 * Jitter(s.seed, 3)), h * 0.5, w, h, m);
        Limb(cr, {{sx, sy}, {kx, ky}, {ex, ey}}, t, legFur, look.line);
    } else {
        Limb(cr, {{sx, sy}, {ex, ey}}, t, legFur, look.line);
    }
}

void PaintFoot(cairo_t* cr, const Look& look, const PartStyle& s, double w, double h) {
    cairo_save(cr);
    // With the origin in the middle of the sprite, the tilt below turns the foot about its centre.
    cairo_translate(cr, w / 2, h / 2);
    const double rx = w / 2 - kOutline - 1, ry = h / 2 - kOutline - 1;
    if (s.variant == Variant::Even) {  // the toes in a row along the front, the heel hidden behind
        EllipsePath(cr, 0, -ry * 0.08, rx * 0.92, ry * 0.9);
        Soft(cr, look.face, look.faceLine, -ry, ry);
        // Here the toes are drawn after the sole and lie on top of it; in the other poses they
        // come first and the sole covers their inner ends.
        for (int i = -1; i <= 1; ++i) {
            EllipsePath(cr, rx * 0.42 * i, ry * 0.5, ry * 0.4, ry * 0.36);
            Soft(cr, look.face, look.faceLine, -ry, ry);
        }
        // This early return needs its own restore to balance the save at the top.
        cairo_restore(cr);
        return;
    }
    // At most 0.25 radians, about 14 degrees, either way.
    if (s.variant == Variant::Tilted) cairo_rotate(cr, 0.25 * Jitter(s.seed, 4));
    for (int i = 0; i < 3; ++i) {  // toes at the front (the left of the sprite)
        EllipsePath(cr, -rx * 0.72, -ry * 0.45 + ry * 0.45 * i, ry * 0.42, ry * 0.38);
        Soft(cr, look.face, look.faceLine, -ry, ry);
    }
    EllipsePath(cr, rx * 0.08, 0, rx * 0.9, ry * 0.95);
    Soft(cr, look.face, look.faceLine, -ry, ry);
    cairo_restore(cr);
}

// Only the joint's side matters: the tail starts near the bottom on that side and rises to a tip
// near the other edge.
void PaintTail(cairo_t* cr, const Look& look, const PartStyle& s, double w, double h, double px) {
    const double t = std::clamp(std::min(w, h) * 0.13, 12.0, 36.0);
    const double m = t / 2 + kOutline + 2;
    const bool baseLeft = px < 0.5;
    const double bx = baseLeft ? m + w * 0.08 : w - m - w * 0.08, by = h - m;
    const double dir = baseLeft ? 1 : -1;
    const double tipX = baseLeft ? w - m - w * 0.18 : m + w * 0.18, tipY = m + h * 0.22;
    // Moves the first control point for the two moving poses, so that it lies between 25 and 65
    // percent of the width away from the base instead of at 45.
    const double wob =
        s.variant == Variant::Spin || s.variant == Variant::Swing ? Jitter(s.seed, 5) * 0.2 : 0.0;
    const double r = std::min(w, h) * 0.13;
    auto path = [&] {
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + dir * w * (0.45 + wob), by, tipX - dir * w * 0.1, tipY + h * 0.35, tipX,
                       tipY);
        // The arc's centre is one radius short of the tip on the base's side, so the arc begins
        // exactly where the curve ended and no straight piece joins them.
        cairo_arc_negative(cr, tipX - dir * r, tipY, r, baseLeft ? 0 : kPi,
                           baseLeft ? -kPi * 1.3 : kPi * 2.3);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    path();
    SetColor(cr, look.line);
    cairo_set_line_width(cr, t + 2 * kOutline);
    cairo_stroke(cr);
    path();
    SetColor(cr, look.fur);
    cairo_set_line_width(cr, t);
    cairo_stroke(cr);
}

// ---- body and clothes --------------------------------------------------------------------------------

void PaintBody(cairo_t* cr, const Look& look, View view, double w, double h) {
    // An inset of 8 pixels leaves room for the outline at the sprite's edges. The clothes below
    // use the same margin.
    const double m = kOutline + 1;
    EllipsePath(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
    Soft(cr, look.fur, look.line, 0, h);
    EllipsePath(cr, w * (view == View::Side ? 0.6 : 0.5), h * 0.56, w * 0.28, h * 0.3);
    SetColor(cr, look.face);
    cairo_fill(cr);
}

// Uses up the path that the garment's painter has just built. Outline draws the line alone and
// Fill the flat colour alone, so the two sprites of one garment share a shape and can be laid over
// each other; any other variant gets shading and line together.
void ClothFinish(cairo_t* cr, Rgb c, Rgb line, Variant v, double top, double bottom) {
    if (v == Variant::Outline) {
        SetColor(cr, line);
        cairo_set_line_width(cr, kOutline * 1.2);
        cairo_stroke(cr);
    } else if (v == Variant::Fill) {
        SetColor(cr, c);
        cairo_fill(cr);
    } else {
        Soft(cr, c, line, top, bottom);
    }
}

void PaintShorts(cairo_t* cr, const Look& look, Variant v, double w, double h) {
    const double m = kOutline + 1;
    cairo_move_to(cr, m + w * 0.04, m);
    cairo_line_to(cr, w - m - w * 0.04, m);
    cairo_line_to(cr, w - m, h - m);
    cairo_line_to(cr, w * 0.56, h - m);
    // The notch between the legs: it rises from the hem at 44 and 56 percent of the width to a
    // point at 55 percent of the height.
    cairo_line_to(cr, w * 0.5, h * 0.55);
    cairo_line_to(cr, w * 0.44, h - m);
    cairo_line_to(cr, m, h - m);
    cairo_close_path(cr);
    ClothFinish(cr, look.accent, look.accent.Darker(0.45), v, 0, h);
    // The waistband is left out of the other variants, which carry just the garment's line or
    // colour.
    if (v == Variant::Plain) {
        cairo_move_to(cr, m + w * 0.05, m + h * 0.22);
        cairo_line_to(cr, w - m - w * 0.05, m + h * 0.22);
        SetColor(cr, look.accent.Darker(0.3));
        cairo_set_line_width(cr, kOutline * 0.7);
        cairo_stroke(cr);
    }
}

void PaintShirt(cairo_t* cr, const Look& look, Variant v, double w, double h) {
    const double m = kOutline + 1;
    // Goes clockwise from the neck: right sleeve, right side, hem, left side, left sleeve. The
    // points at 0.38 h are the armpits, where sleeve and side meet.
    cairo_move_to(cr, w * 0.3, m);
    cairo_line_to(cr, w * 0.7, m);
    cairo_line_to(cr, w - m, h * 0.3);
    cairo_line_to(cr, w * 0.86, h * 0.45);
    cairo_line_to(cr, w * 0.8, h * 0.38);
    cairo_line_to(cr, w * 0.8, h - m);
    cairo_line_to(cr, w * 0.2, h - m);
    cairo_line_to(cr, w * 0.2, h * 0.38);
    cairo_line_to(cr, w * 0.14, h * 0.45);
    cairo_line_to(cr, m, h * 0.3);
    cairo_close_path(cr);
    ClothFinish(cr, look.accent, look.accent.Darker(0.45), v, 0, h);
    if (v == Variant::Plain) {  // a star on the shirt
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, h * 0.6);
        const double r = std::min(w, h) * 0.16;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart and starting straight up, alternate between the full
            // radius and 0.45 of it, which gives five tips.
            const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.45 : r;
            i == 0 ? cairo_move_to(cr, rr * std::cos(a), rr * std::sin(a))
                   : cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
        }
        cairo_close_path(cr);
        SetColor(cr, Rgb::Hex(0xFFFFFF), 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void PaintHat(cairo_t* cr, const Look& look, Variant v, double w, double h) {
    const double m = kOutline + 1;
    cairo_move_to(cr, m, h - m);
    // The control points lie above the sprite for small margins, but the curve goes only three
    // quarters of the way to them: at h = 100 they are at y = -2 and the top of the dome is at
    // 21.5.
    cairo_curve_to(cr, m, m - h * 0.1, w - m, m - h * 0.1, w - m, h - m);
    cairo_close_path(cr);
    ClothFinish(cr, look.accent, look.accent.Darker(0.45), v, 0, h);
    // The band is skipped for the Outline variant, which therefore shows the dome alone.
    if (v != Variant::Outline) {
        RoundedRect(cr, m, h * 0.72, w - 2 * m, h * 0.26, h * 0.1);
        ClothFinish(cr, Rgb::Hex(0xFFFFFF), look.accent.Darker(0.45), v, h * 0.7, h);
    }
}

void PaintCollar(cairo_t* cr, const Look& look, Variant v, double w, double h) {
    const double m = kOutline + 1;
    cairo_move_to(cr, m, m);
    cairo_line_to(cr, w * 0.5, h - m);
    cairo_line_to(cr, w - m, m);
    // This inner point at 45 percent of the height makes a V-shaped band out of what would
    // otherwise be a solid triangle.
    cairo_line_to(cr, w * 0.5, h * 0.45);
    cairo_close_path(cr);
    ClothFinish(cr, look.accent.Lighter(0.4), look.accent.Darker(0.45), v, 0, h);
}

void PaintSleeve(cairo_t* cr, const Look& look, Variant v, double w, double h) {
    const double m = kOutline + 1;
    RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, std::min(w, h) * 0.3);
    ClothFinish(cr, look.accent, look.accent.Darker(0.45), v, 0, h);
}

void PaintPantsLeg(cairo_t* cr, const Look& look, Variant v, double w, double h) {
    const double m = kOutline + 1;
    RoundedRect(cr, m + w * 0.08, m, w - 2 * m - w * 0.16, h - 2 * m, w * 0.25);
    ClothFinish(cr, look.accent.Darker(0.15), look.accent.Darker(0.5), v, 0, h);
}

void PaintPony(cairo_t* cr, const Look& look, double w, double h, double px, double py) {
    const double m = kOutline + 2;
    const double ax = std::clamp(px * w, m, w - m), ay = std::clamp(py * h, m, h - m);
    // The hair falls towards the side away from its joint, so the tip's side and the direction of
    // the last curve both depend on px.
    const double tipX = px > 0.5 ? m + w * 0.1 : w - m - w * 0.1;
    cairo_move_to(cr, ax, ay - h * 0.12);
    cairo_curve_to(cr, tipX, ay - h * 0.25, tipX, h - m, (tipX + ax) / 2, h - m);
    cairo_curve_to(cr, ax, h * 0.8, ax + (px > 0.5 ? 1 : -1) * w * 0.1, ay + h * 0.1, ax, ay - h * 0.12);
    cairo_close_path(cr);
    Soft(cr, look.fur.Darker(0.08), look.line, 0, h);
    const double r = std::min(w, h) * 0.14;  // the bow
    // Mirrors one triangle to both sides of the tie. The bow comes after the hair, and the knot
    // after both loops, so that each hides the join beneath it.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, ax, ay - h * 0.1);
        cairo_line_to(cr, ax + side * r * 1.3, ay - h * 0.1 - r * 0.8);
        cairo_line_to(cr, ax + side * r * 1.3, ay - h * 0.1 + r * 0.8);
        cairo_close_path(cr);
        Soft(cr, look.accent, look.accent.Darker(0.45), 0, h, kOutline * 0.7);
    }
    EllipsePath(cr, ax, ay - h * 0.1, r * 0.4, r * 0.4);
    Soft(cr, look.accent, look.accent.Darker(0.45), 0, h, kOutline * 0.7);
}

void PaintBlink(cairo_t* cr, const Look& look, Variant v, View view, double w, double h) {
    // Uses the layout of PaintFace, so the lids fall on the eyes only when this sprite covers the
    // same box as the face below it.
    const FaceLayout f = LayoutFace(view, w, h);
    for (double x : {f.eyeLX, f.eyeRX}) {
        // Slightly larger than the eye: a closed lid measures about 0.92 by 1.08 eye radii against
        // the eye's 0.82 by 1, so no white shows round it.
        const double r = f.eyeR * 1.08;
        if (v == Variant::EyesClosed) {
            EllipsePath(cr, x, f.eyeY, r * 0.85, r);
        } else {  // half shut: the upper lid only
            cairo_new_sub_path(cr);
            // From pi to 2 pi is the upper half, as y points down; closing the path gives the lid
            // a flat lower edge through the eye's centre.
            cairo_arc(cr, x, f.eyeY, r, kPi, 2 * kPi);
            cairo_close_path(cr);
        }
        Soft(cr, look.fur, look.line, f.eyeY - r, f.eyeY + r, kOutline * 0.6);
        cairo_move_to(cr, x - r * 0.8, f.eyeY + (v == Variant::EyesClosed ? r * 0.1 : 0.0));
        cairo_line_to(cr, x + r * 0.8, f.eyeY + (v == Variant::EyesClosed ? r * 0.1 : 0.0));
        SetColor(cr, kInk);
        cairo_set_line_width(cr, std::max(3.0, r * 0.16));
        cairo_stroke(cr);
    }
}

void PaintSwoosh(cairo_t* cr, const Look& look, double w, double h, unsigned seed) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double r = std::min(w, h) * (0.22 + 0.1 * i);
        // Each arc covers 1.6 radians, about 92 degrees, and starts between 0.1 and 0.7. The loop
        // index is the salt, so the three start at different angles.
        const double a0 = 0.4 + 0.3 * Jitter(seed, i), a1 = a0 + 1.6;
        cairo_arc(cr, w / 2, h / 2, r, a0, a1);
        SetColor(cr, look.line, 0.5);
        cairo_set_line_width(cr, kOutline * 1.8);
        // Keeps the arc for the white stroke, which leaves 3.5 pixels of the darker line on each
        // side.
        cairo_stroke_preserve(cr);
        SetColor(cr, Rgb::Hex(0xFFFFFF), 0.9);
        cairo_set_line_width(cr, kOutline * 0.8);
        cairo_stroke(cr);
    }
}

void PaintWholeFigure(cairo_t* cr, Character who, const Look& look, double w, double h, unsigned seed) {
    // A whole monkey in a hop, for clips that carry the figure on one layer: it fills its drawing, so it
    // stands as tall as the figure of the other clips, the head over the upper three fifths.
    const double lift = 0.02 * h * (1 + Jitter(seed, 6));
    const double limb = std::min(w, h) * 0.09;
    cairo_save(cr);
    cairo_translate(cr, 0, -lift);
    // Limbs go first, then the trunk, then the head, so each layer hides the ends of the one
    // before.
    Limb(cr, {{w * 0.42, h * 0.78}, {w * 0.3, h * 0.95}}, limb, look.fur.Darker(0.12), look.line);
    Limb(cr, {{w * 0.58, h * 0.78}, {w * 0.72, h * 0.93}}, limb, look.fur.Darker(0.12), look.line);
    Limb(cr, {{w * 0.36, h * 0.66}, {w * 0.12, h * 0.55}}, limb * 0.85, look.fur, look.line);
    Limb(cr, {{w * 0.64, h * 0.66}, {w * 0.88, h * 0.57}}, limb * 0.85, look.fur, look.line);
    EllipsePath(cr, w * 0.5, h * 0.73, w * 0.2, h * 0.12);
    Soft(cr, look.fur, look.line, h * 0.61, h * 0.85);
    cairo_save(cr);
    cairo_translate(cr, w * 0.05, 0);
    PaintHead(cr, who, look, View::Front, true, w * 0.9, h * 0.62);
    // The shift is in the head's own box, 0.9 w by 0.62 h. For a figure of 200 by 300 that box is
    // 180 by 186, and the face starts 36 across and about 78 down in it, measuring 108 by about
    // 99.
    cairo_translate(cr, w * 0.9 * 0.2, h * 0.62 * 0.42);
    PaintFace(cr, look, Variant::SmileOpen, View::Front, w * 0.9 * 0.6, h * 0.62 * 0.53);
    cairo_restore(cr);
    cairo_restore(cr);
}

// ---- number-block and shape-tile faces ---------------------------------------------------------------

void PaintBlockFace(cairo_t* cr, Variant v, double w, double h) {
    const double r = std::min(w, h) * 0.12;
    const double ly = h * 0.42;
    // Both eyes get the same treatment, with no far eye as in the side view of a monkey's face.
    // Line widths follow the radius with no lower limit here.
    for (double x : {w * 0.34, w * 0.66}) {
        if (v == Variant::EyesClosed) {
            cairo_move_to(cr, x - r, ly);
            cairo_line_to(cr, x + r, ly);
            SetColor(cr, kInk);
            cairo_set_line_width(cr, r * 0.4);
            cairo_stroke(cr);
            continue;
        }
        EllipsePath(cr, x, ly, r * 0.85, r);
        SetColor(cr, Rgb::Hex(0xFFFFFF));
        cairo_fill_preserve(cr);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, r * 0.22);
        cairo_stroke(cr);
        const double dx = v == Variant::LookSide ? r * 0.35 : 0.0;
        EllipsePath(cr, x + dx, ly + r * 0.1, r * 0.48, r * 0.55);
        SetColor(cr, kInk);
        cairo_fill(cr);
        EllipsePath(cr, x + dx - r * 0.15, ly - r * 0.15, r * 0.16, r * 0.16);
        SetColor(cr, Rgb::Hex(0xFFFFFF));
        cairo_fill(cr);
    }
    // SmileClosed has no case of its own in Mouth and lands on the default closed smile; the other
    // variants pass through and choose their own mouth.
    Mouth(cr, w * 0.5, h * 0.64, w * 0.28, v == Variant::Plain ? Variant::SmileClosed : v);
}

}  // namespace

// The joint px, py is given as fractions from the top left, y down. Arm, Leg and Pony read both,
// Tail only px, and the rest ignore them. Colour, line width and caps may stay changed on the
// context afterwards.
void PaintPart(cairo_t* cr, Character who, const PartStyle& s, double w, double h, double px, double py) {
    const Look look = LookOf(who);
    switch (s.part) {
        case Part::Head:
            // NoFace also drops the tuft of hair here, whereas HeadWithFace keeps it in every
            // variant.
            PaintHead(cr, who, look, s.view, s.variant != Variant::NoFace, w, h);
            break;
        case Part::HeadWithFace: {
            PaintHead(cr, who, look, s.view, true, w, h);
            if (s.view != View::Back && s.variant != Variant::NoFace) {
                cairo_save(cr);
                // The face box is 60 by 50 percent of the head's. On a 200 by 200 head it starts
                // at 40, 88 from the front and at 52, 88 from the side, following the turned head.
                const double fx = s.view == View::Side ? 0.26 : 0.2;
                cairo_translate(cr, w * fx, h * 0.44);
                PaintFace(cr, look, s.variant, s.view, w * 0.6, h * 0.5);
                cairo_restore(cr);
            }
            break;
        }
        case Part::Face:
            PaintFace(cr, look, s.variant, s.view, w, h);
            break;
        case Part::Blink:
            PaintBlink(cr, look, s.variant, s.view, w, h);
            break;
        case Part::Eyes: {
            // An eye strip is treated as a slice of a face 2.6 times as tall; only the eyes' x and
            // radius are used. A strip of 200 by 60 gives a radius of about 29.6, which the limit
            // below cuts to 27 so that it fits the height.
            const FaceLayout f = LayoutFace(View::Front, w, h * 2.6);
            Eye(cr, f.eyeLX, h * 0.5, std::min(f.eyeR, h * 0.45), s.variant, false);
            Eye(cr, f.eyeRX, h * 0.5, std::min(f.eyeR, h * 0.45), s.variant, false);
            break;
        }
        case Part::Mouth:
            // Sits above the middle because the open mouths extend mostly downwards.
            Mouth(cr, w / 2, h * 0.35, w * 0.4, s.variant);
            break;
        case Part::Arm:
            PaintArm(cr, look, s, w, h, px, py);
            break;
        case Part::Hand: {
            const double r = std::min(w, h) / 2 - kOutline - 1;
            const bool fingers = s.variant == Variant::Open || s.variant == Variant::Wave ||
                                 s.variant == Variant::Point || s.variant == Variant::Think;
            // Fingers need room, so the palm shrinks and moves down. In a 100 by 100 sprite r is
            // 42, the palm 25.2 and its centre at y = 64.7; a pointing finger then ends near y =
            // 17.
            const double rr = fingers ? r * 0.6 : r;
            const double angle = s.variant == Variant::Wave ? 0.35 : 0.0;
            PaintHandShape(cr, look, s.variant, w / 2, fingers ? h / 2 + r * 0.35 : h / 2, rr, angle);
            break;
        }
        case Part::Body:
            PaintBody(cr, look, s.view, w, h);
            break;
        case Part::Shorts:
        case Part::Pants:
            PaintShorts(cr, look, s.variant, w, h);
            break;
        case Part::Shirt:
            PaintShirt(cr, look, s.variant, w, h);
            break;
        case Part::Leg:
            PaintLeg(cr, look, s, w, h, px, py);
            break;
        case Part::Foot:
            PaintFoot(cr, look, s, w, h);
            break;
        case Part::Tail:
            PaintTail(cr, look, s, w, h, px);
            break;
        case Part::Pony:
            PaintPony(cr, look, w, h, px, py);
            break;
        case Part::Hat:
            PaintHat(cr, look, s.variant, w, h);
            break;
        case Part::Collar:
            PaintCollar(cr, look, s.variant, w, h);
            break;
        case Part::Sleeve:
            PaintSleeve(cr, look, s.variant, w, h);
            break;
        case Part::PantsLeg:
            PaintPantsLeg(cr, look, s.variant, w, h);
            break;
        case Part::Swoosh:
            PaintSwoosh(cr, look, w, h, s.seed);
            break;
        case Part::WholeFigure:
            PaintWholeFigure(cr, who, look, w, h, s.seed);
            break;
        case Part::BlockFace:
            PaintBlockFace(cr, s.variant, w, h);
            break;
        case Part::BlockOutline: {
            const double m = kOutline * 1.5;
            // Half of the 14 pixel line lies outside this rectangle, so with an inset of 10.5 it
            // ends 3.5 pixels from the edge. BlockColor uses the same rectangle, and the two must
            // stay equal for the layers to line up.
            RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, std::min(w, h) * 0.18);
            SetColor(cr, kInk);
            cairo_set_line_width(cr, kOutline * 2);
            cairo_stroke(cr);
            break;
        }
        case Part::BlockColor: {
            // White so that the game can tint it with the number's colour.
            const double m = kOutline * 1.5;
            RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, std::min(w, h) * 0.18);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
            cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.86, 0.86);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            // The context holds its own reference while the gradient is its source, so this
            // releases only the one made here.
            cairo_pattern_destroy(g);
            Gloss(cr, w * 0.5, h * 0.25, w * 0.32, h * 0.12, 0.7);
            break;
        }
    }
}

// Puts the same front head and face as HeadWithFace into an inset box: for a size of 100 the box
// starts at 10, 6 and measures 80 by 84. The save and restore leave the caller's matrix as it was.
void PaintMonkeySticker(cairo_t* cr, Character who, double size) {
    const Look look = LookOf(who);
    cairo_save(cr);
    cairo_translate(cr, size * 0.1, size * 0.06);
    const double w = size * 0.8, h = size * 0.84;
    PaintHead(cr, who, look, View::Front, true, w, h);
    cairo_translate(cr, w * 0.2, h * 0.44);
    PaintFace(cr, look, Variant::SmileOpen, View::Front, w * 0.6, h * 0.5);
    cairo_restore(cr);
}

}  // namespace assetgen
