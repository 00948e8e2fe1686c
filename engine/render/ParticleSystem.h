// CPU particles: confetti, sparks, smoke, coins and gems. Simulated in the component's Update (so
// headless runs and tests see the same particles as a windowed run) and drawn instanced by the
// renderer. Storage is allocated once up to maxParticles; a playing system allocates nothing.
//
// Time model: a system plays for `duration` seconds (looping restarts it), emitting rateOverTime
// particles per second plus its bursts; each particle lives its own lifetime and then disappears.
// Stop() ends emission and leaves live particles to finish unless asked to clear them.
#pragma once

#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace eng {

// [SECTION] Settings types
struct ParticleBurst {
    float time = 0.0f; // seconds into the cycle
    int count = 10;
    int cycles = 1;        // how many times it fires (0: every interval while playing)
    float interval = 0.1f; // seconds between cycles
};

// A key of a curve over the particle's normalised age (0 at birth, 1 at death).
struct ParticleFloatKey {
    float time = 0.0f;
    float value = 1.0f;
};
struct ParticleColorKey {
    float time = 0.0f;
    Color color = Color::White();
};

enum class ParticleShape { Sphere, Hemisphere, Cone, Box };
enum class ParticleSpace { Local, World };
enum class ParticleRenderMode { Billboard, Mesh };

// [SECTION] ParticleSystem
class ParticleSystem : public Component {
  public:
    // [Main]
    float duration = 1.0f; // seconds per cycle
    bool looping = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float startDelay = 0.0f;                              // seconds before the first emission
    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;         // seconds
    float speedMin = 2.0f, speedMax = 4.0f;               // units per second along the shape direction
    float sizeMin = 0.2f, sizeMax = 0.3f;                 // world units (edge of the quad or mesh scale)
    float rotationMin = 0.0f, rotationMax = 360.0f;       // degrees at birth
    float angularSpeedMin = 0.0f, angularSpeedMax = 0.0f; // degrees per second (mesh mode: on a random axis)
    Color startColorA = Color::White();                   // each particle picks between A and B
    Color startColorB = Color::White();
    float gravity = 0.0f; // multiples of 9.81 units/s^2 downwards (world -Y)
    float drag = 0.0f;    // fraction of speed lost per second (0..)
    int maxParticles = 500;
    ParticleSpace space = ParticleSpace::World;

    // [Emission]
    float rateOverTime = 10.0f; // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // [Shape] emission point and direction, in the system's local frame (+Y is "up" of the shape).
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.5f;     // sphere, hemisphere, cone base
    float coneAngle = 25.0f; // degrees from +Y
    Vec3 boxSize{1, 1, 1};
    bool randomDirection = false; // ignore the shape's direction, fly anywhere

    // [Over life] multipliers on the start values; empty means constant 1 / white.
    std::vector<ParticleFloatKey> sizeOverLife;
    std::vector<ParticleColorKey> colorOverLife;

    // [Rendering]
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    MeshPtr mesh;         // mesh mode; a quad when null (spinning confetti)
    MaterialPtr material; // null: the renderer's soft round particle
    bool castShadows = false;

    // [Control]
    // Starts (or restarts after Stop) emission; withChildren applies to systems below this object.
    void Play(bool withChildren = true);
    // Ends emission. clear also removes the live particles at once.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes live particles; emission state is kept.
    void Clear(bool withChildren = true);
    // Emits n particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by dt seconds (Update does this every frame).
    void Simulate(float dt);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || count_ > 0; }
    int ParticleCount() const { return count_; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return cycleTime_; }

    // One live particle, positions in the simulation space.
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Vec3 axis;          // spin axis (mesh mode)
        float rotation;     // degrees
        float angularSpeed; // degrees per second
        float size;
        float age;
        float lifetime;
        Color color;
    };
    const Particle& GetParticle(int i) const { return particles_[static_cast<size_t>(i)]; }
    // Size and colour multipliers of the over-life curves at normalised age t.
    float SizeAt(float t) const;
    Color ColorAt(float t) const;

    // Renderer bookkeeping (not for game code).
    int registryIndex = -1;
    MaterialCacheSlot& MaterialSlot() const { return materialSlot_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void EmitOne();
    void Reserve();
    void FireBursts(float from, float to);

    std::vector<Particle> particles_;
    int count_ = 0;
    Random rng_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::vector<int> burstFired_; // per burst, cycles fired in the current loop
    mutable MaterialCacheSlot materialSlot_;
};

} // namespace eng
