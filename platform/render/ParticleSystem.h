#pragma once
// Sprite particles: emission by rate over time, rate over distance moved and timed bursts, from a
// circle, cone or sprite area; start lifetime, speed, size and colour (random between two), gravity,
// size and colour over life, local / world / custom simulation space. The system draws itself.
// Its random numbers come from its own generator so effects never shift the game's random sequence.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"

namespace platform {

class Transform;

enum class ParticleSystemSimulationSpace { Local, World, Custom };
enum class ParticleSystemShapeType { Circle, Cone, Sprite };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A value picked uniformly between min and max for each particle (equal values: a constant).
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a number
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

// Piecewise-linear curve over the particle's life (0..1).
struct LifeCurve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys{{0, 1}, {1, 1}};
    static LifeCurve Linear(float from, float to) { return LifeCurve{{{0, from}, {1, to}}}; }
    float Evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the system
    int count = 10;
    int cycles = 1;  // repeats, interval seconds apart
    float interval = 0.01f;
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees
    Color color;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    MinMaxFloat startRotation{0.0f};  // degrees
    Color startColorMin = Color::White();
    Color startColorMax = Color::White();
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    float rateOverDistance = 0.0f;
    float rateOverDistanceMultiplier = 1.0f;
    std::vector<ParticleBurst> bursts;

    // Shape (local to the object; cones point up +y before shapeRotation).
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // cone half-angle, degrees
    float shapeArc = 360.0f;   // circle arc, degrees from +x
    float shapeRotation = 0.0f;
    Vector3 shapePosition{0, 0, 0};
    std::shared_ptr<Sprite> shapeSprite;  // sprite shape: particles start on its opaque part

    // Over lifetime.
    bool sizeOverLifetimeEnabled = false;
    LifeCurve sizeOverLifetime;
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;

    // Look: the particle sprite, else the material's main texture, else a soft white dot.
    std::shared_ptr<Sprite> sprite;

    void SetStartColor(Color c) { startColorMin = startColorMax = c; }
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now (whether or not playing).
    void Emit(int count);
    // Stops emitting and destroys the object once the last particle has died.
    void StopAndDestroyLater();

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation by dt seconds (Update does this with the frame time).
    void Simulate(float dt);
    void SetRandomSeed(std::uint32_t seed) { rng_.seed(seed); }

    Bounds bounds() const override;
    void Draw(DrawList& list, const DrawItemDesc& base) override;

protected:
    void Start() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    float Rand(float lo, float hi);
    void EmitOne();
    Matrix4x4 SpaceToWorld() const;
    Vector3 EmitterWorldPosition() const;
    std::vector<ParticleSystem*> Targets(bool withChildren);

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool commanded_ = false;  // Play/Stop was called before the first frame: playOnAwake stands down
    bool destroyWhenEmpty_ = false;
    float time_ = 0;
    float rateAccumulator_ = 0;
    float distanceAccumulator_ = 0;
    bool hasLastPosition_ = false;
    Vector3 lastPosition_;
    std::vector<int> burstsFired_;  // per burst: cycles fired in the current loop
    std::vector<Particle> particles_;
    std::mt19937 rng_;
};

}  // namespace platform
