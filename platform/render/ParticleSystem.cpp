// Particle simulation (emission, motion, ageing) and drawing as one item of quads per system.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
// Simulates particles on the CPU and draws the living ones as textured quads. Update passes the
// frame time to Simulate, which moves and ages the particles, removes expired ones, and then emits
// new ones by time, by distance travelled and in bursts. Particles are stored in the chosen
// simulation space; EmitOne converts into it and SpaceToWorld leads back out for bounds and Draw.
// Play, Stop and Pause only change the state that the next Simulate acts on, except that Stop can
// also clear the particles at once.
constexpr float kGravity = 9.81f;

// Consecutive seeds keep systems from emitting identical patterns, while the same order of
// creation repeats the same seeds on each run.
std::uint32_t NextSeed() {
    static std::uint32_t seed = 0x5eed;
    return seed++;
}

// A soft round dot for systems without a sprite or texture.
const std::shared_ptr<Texture>& DefaultDot() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int n = 64;
        std::vector<std::uint8_t> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Fully opaque up to 0.6 of the radius, then fading to zero at the rim: a distance
                // of 0.8 gives 0.5. Corners beyond the rim clamp to zero.
                const float a = Mathf::Clamp01((1.0f - d) * 2.5f);
                px[static_cast<size_t>(y * n + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
            }
        return Texture::Create(n, n, std::move(px), "particle dot");
    }();
    return dot;
}
}  // namespace

// Keys must already be in ascending time order, since nothing here sorts them. No keys gives 1,
// which leaves a multiplied value unchanged.
float LifeCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return Mathf::LerpUnclamped(keys[i - 1].value, keys[i].value, f);
        }
    }
    return keys.back().value;
}

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

float ParticleSystem::Rand(float lo, float hi) {
    // A fixed value uses up no random number.
    if (lo == hi) return lo;
    // The standard distribution requires its lower limit first, so a reversed range is swapped.
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (withChildren && gameObject()) return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    return {this};
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        // Tells Start that the system has had an explicit command, so playOnAwake does not
        // override it.
        ps->commanded_ = true;
        // Resuming keeps the clock, the accumulators and the burst counts. A system that had
        // finished emitting before the pause goes on without emitting.
        if (ps->state_ == State::Paused) {
            ps->state_ = State::Playing;
            continue;
        }
        // Playing a system that is still emitting does not restart it. One that is only waiting
        // for its last particles starts again from time zero and keeps them.
        if (ps->state_ == State::Playing && ps->emitting_) continue;
        ps->state_ = State::Playing;
        ps->emitting_ = true;
        ps->time_ = 0;
        ps->rateAccumulator_ = 0;
        ps->distanceAccumulator_ = 0;
        // Forgets the old position, so that movement while stopped does not release a trail of
        // distance particles.
        ps->hasLastPosition_ = false;
        ps->burstsFired_.assign(ps->bursts.size(), 0);
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        ps->commanded_ = true;
        // Simulate returns early only when paused, so particles left after a stop keep moving and
        // ageing until they expire.
        ps->state_ = State::Stopped;
        ps->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        ps->commanded_ = true;
        if (ps->state_ == State::Playing) ps->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) ps->particles_.clear();
}

void ParticleSystem::StopAndDestroyLater() {
    Stop(true);
    // Simulate checks this flag at its end and destroys the game object once this system is empty.
    destroyWhenEmpty_ = true;
}

void ParticleSystem::Start() {
    if (playOnAwake && !commanded_) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

Matrix4x4 ParticleSystem::SpaceToWorld() const {
    switch (simulationSpace) {
        case ParticleSystemSimulationSpace::World:
            return Matrix4x4::Identity();
        case ParticleSystemSimulationSpace::Custom:
            if (Transform* t = customSimulationSpace.get()) return t->localToWorldMatrix();
            // Without a custom transform the space falls back to world, matching what EmitOne does
            // in that case.
            return Matrix4x4::Identity();
        case ParticleSystemSimulationSpace::Local:
            break;
    }
    return transform() ? transform()->localToWorldMatrix() : Matrix4x4::Identity();
}

Vector3 ParticleSystem::EmitterWorldPosition() const {
    return transform() ? transform()->position() : Vector3{};
}

void ParticleSystem::Emit(int count) {
    // Particles beyond this cap or maxParticles are dropped, not saved for later. A negative count
    // emits nothing.
    count = std::min(count, 100000);
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Vector2 pos, dir{0, 1};
    switch (shapeType) {
        case ParticleSystemShapeType::Cone: {
            pos = {Rand(-shapeRadius, shapeRadius), 0};
            const float a = Rand(-shapeAngle, shapeAngle) * Mathf::Deg2Rad;
            dir = {std::sin(a), std::cos(a)};
            break;
        }
        case ParticleSystemShapeType::Circle: {
            const float a = Rand(0, shapeArc) * Mathf::Deg2Rad;
            // The square root spreads particles evenly over the area. A draw of 0.25 gives half
            // the radius, so a quarter of them land in the inner quarter of the disc.
            const float r = shapeRadius * std::sqrt(Rand(0, 1));
            dir = {std::cos(a), std::sin(a)};
            pos = dir * r;
            break;
        }
        case ParticleSystemShapeType::Sprite: {
            const float a = Rand(0, 360) * Mathf::Deg2Rad;
            dir = {std::cos(a), std::sin(a)};
            if (shapeSprite) {
                const Bounds b = shapeSprite->bounds();
                Vector2 f{Rand(0, 1), Rand(0, 1)};
                // Picks again until the spot is at least half opaque. After 30 more tries the last
                // pick is used as it is, so a nearly empty sprite cannot stall emission.
                for (int tries = 0; tries < 30 && shapeSprite->AlphaAt(f) < 0.5f; ++tries)
                    f = {Rand(0, 1), Rand(0, 1)};
                pos = {b.min().x + f.x * b.size().x, b.min().y + f.y * b.size().y};
            }
            break;
        }
    }
    // The shape turns around its own origin before shapePosition is added, so the offset itself is
    // not rotated.
    if (shapeRotation != 0) {
        const float c = std::cos(shapeRotation * Mathf::Deg2Rad),
                    s = std::sin(shapeRotation * Mathf::Deg2Rad);
        pos = {pos.x * c - pos.y * s, pos.x * s + pos.y * c};
        dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
    }
    Vector3 p{pos.x + shapePosition.x, pos.y + shapePosition.y, shapePosition.z};
    Vector3 v = Vector3(dir) * Rand(startSpeed.min, startSpeed.max);
    // Outside local space the emitter's transform is applied once, at birth, so moving the emitter
    // later does not drag living particles along. Local particles skip this and follow the
    // transform through SpaceToWorld.
    if (simulationSpace != ParticleSystemSimulationSpace::Local && transform()) {
        const Matrix4x4& toWorld = transform()->localToWorldMatrix();
        p = toWorld.MultiplyPoint(p);
        v = toWorld.MultiplyVector(v);
        if (simulationSpace == ParticleSystemSimulationSpace::Custom && customSimulationSpace) {
            const Matrix4x4 toSpace = customSimulationSpace->worldToLocalMatrix();
            p = toSpace.MultiplyPoint(p);
            v = toSpace.MultiplyVector(v);
        }
    }
    Particle part;
    part.position = p;
    part.velocity = v;
    // Draw divides the age by the lifetime, so it must stay above zero.
    part.lifetime = std::max(Rand(startLifetime.min, startLifetime.max), 1e-3f);
    part.size = Rand(startSize.min, startSize.max);
    part.rotation = Rand(startRotation.min, startRotation.max);
    // One random number blends all channels together, so the colour lies on the line between the
    // two limits.
    part.color = Color::LerpUnclamped(startColorMin, startColorMax, Rand(0, 1));
    particles_.push_back(part);
}

void ParticleSystem::Simulate(float dt) {
    if (state_ == State::Paused || dt <= 0) return;
    dt *= std::max(simulationSpeed, 0.0f);

    Vector3 gravity{0, -kGravity * gravityModifier, 0};
    if (gravityModifier != 0 && simulationSpace != ParticleSystemSimulationSpace::World)
        gravity = SpaceToWorld().Inverse().MultiplyVector(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position. From rest, with normal gravity and a step of 0.1, the
        // speed becomes 0.981 and the particle falls 0.0981 in that same step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing expired particles before emission frees their places under maxParticles. New
    // particles are added after the motion loop, so they start with age zero.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (state_ == State::Playing && emitting_) {
        time_ += dt;
        if (emissionEnabled) {
            rateAccumulator_ += std::max(rateOverTime, 0.0f) * dt;
            // The fraction is carried over, so slow rates work at any frame rate. A rate of 10
            // with steps of 0.16 gives 1.6, emitting 1 and keeping 0.6; the next step reaches 2.2
            // and emits 2.
            const int n = static_cast<int>(rateAccumulator_);
            rateAccumulator_ -= static_cast<float>(n);
            Emit(n);
            const Vector3 here = EmitterWorldPosition();
            // The first step after Play has no earlier position to measure from. Later, moving 0.5
            // units at a rate of 4 and a multiplier of 1 adds 2 particles.
            if (hasLastPosition_ && rateOverDistance > 0) {
                distanceAccumulator_ += Vector3::Distance(here, lastPosition_) * rateOverDistance *
                                        std::max(rateOverDistanceMultiplier, 0.0f);
                const int m = static_cast<int>(distanceAccumulator_);
                distanceAccumulator_ -= static_cast<float>(m);
                Emit(m);
            }
            lastPosition_ = here;
            hasLastPosition_ = true;
        }
        // The burst list may change during play; counts are kept by index and new entries start at
        // zero.
        if (burstsFired_.size() != bursts.size()) burstsFired_.resize(bursts.size(), 0);
        auto fireBursts = [&](float upTo) {
            if (!emissionEnabled) return;
            for (size_t i = 0; i < bursts.size(); ++i) {
                const ParticleBurst& b = bursts[i];
                // A burst at 0.5 with 3 cycles and an interval of 0.2 is due at 0.5, 0.7 and 0.9,
                // so time 0.75 fires the first two. The count stops a cycle from firing again in
                // the next step.
                while (burstsFired_[i] < b.cycles &&
                       b.time + static_cast<float>(burstsFired_[i]) * b.interval <= upTo + 1e-6f) {
                    Emit(b.count);
                    ++burstsFired_[i];
                }
            }
        };
        const float length = std::max(duration, 0.01f);
        int wraps = 0;
        // Each finished loop fires its remaining bursts before the counts are reset, or those near
        // its end would be lost in a long step. With length 1, time 2.3 wraps twice and leaves
        // 0.3. The wrap limit bounds the work for a huge step.
        while (time_ >= length && looping && wraps++ < 1000) {
            fireBursts(length);
            time_ -= length;
            std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
        }
        fireBursts(time_);
        // A one-shot system stops emitting here but stays Playing until its last particle expires.
        if (!looping && time_ >= length) {
            time_ = length;
            emitting_ = false;
        }
    }
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
    if (destroyWhenEmpty_ && !isEmitting() && particles_.empty() && gameObject() &&
        !gameObject()->IsPendingDestroy())
        Destroy(gameObject());
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderer::bounds();
    const Matrix4x4 m = SpaceToWorld();
    // Starting from a particle keeps the world origin out of the box.
    Bounds b{m.MultiplyPoint(particles_[0].position), {}};
    float biggest = 0;
    for (const Particle& p : particles_) {
        b.Encapsulate(m.MultiplyPoint(p.position));
        biggest = std::max(biggest, p.size);
    }
    b.extents += Vector3{biggest / 2, biggest / 2, 0};
    return b;
}

void ParticleSystem::Draw(DrawList& list, const DrawItemDesc& base) {
    if (particles_.empty()) return;
    const Matrix4x4 m = SpaceToWorld();
    std::shared_ptr<Texture> tex;
    Vector2 uv0{0, 0}, uv1{1, 1};  // top-left, bottom-right
    float aspect = 1.0f;           // height / width
    if (sprite) {
        tex = sprite->texture();
        uv0 = sprite->uvMin();
        uv1 = sprite->uvMax();
        // The size is the width, and the height follows the sprite's shape: size 2 with a 64 x 32
        // sprite gives a quad 2 wide and 1 high.
        if (sprite->rect().width > 0) aspect = sprite->rect().height / sprite->rect().width;
    } else if (sharedMaterial && sharedMaterial->mainTexture) {
        tex = sharedMaterial->mainTexture;
        aspect = static_cast<float>(tex->height()) / static_cast<float>(std::max(1, tex->width()));
    } else {
        tex = DefaultDot();
    }
    const Color tint = MaterialColor();
    // Only the x scale counts, and its sign is dropped so that a mirrored object still shows its
    // particles.
    const float scale = transform() ? std::fabs(transform()->lossyScale().x) : 1.0f;
    static std::vector<DrawVertex> quads;  // scratch, main thread only
    quads.clear();
    for (const Particle& p : particles_) {
        // Stays below 1, because Simulate has removed each particle that reached its lifetime.
        const float t = p.age / p.lifetime;
        float size = p.size * scale;
        if (sizeOverLifetimeEnabled) size *= sizeOverLifetime.Evaluate(t);
        Color c = p.color * tint;
        if (colorOverLifetimeEnabled) c = c * colorOverLifetime.Evaluate(t);
        if (size <= 0 || c.a <= 0) continue;
        const Vector3 centre = m.MultiplyPoint(p.position);
        const float hx = size / 2, hy = size * aspect / 2;
        const float cs = std::cos(p.rotation * Mathf::Deg2Rad), sn = std::sin(p.rotation * Mathf::Deg2Rad);
        auto corner = [&](float x, float y) {
            return Vector3{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs, centre.z};
        };
        // Corners run from bottom-left up and around to bottom-right. Texture v grows downwards,
        // so the bottom corners take uv1.y.
        quads.push_back({corner(-hx, -hy), {uv0.x, uv1.y}, c});
        quads.push_back({corner(-hx, hy), uv0, c});
        quads.push_back({corner(hx, hy), {uv1.x, uv0.y}, c});
        quads.push_back({corner(hx, -hy), uv1, c});
    }
    DrawItemDesc d = base;
    d.texture = tex;
    list.AddQuads(d, quads);
}

}  // namespace platform
