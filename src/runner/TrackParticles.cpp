/*
 * Builds a particle system on its own object: shared defaults first, then the values of the chosen
 * preset, then a restart so that the finished look applies. Sparkle, Burst, Confetti and Smoke are
 * single bursts that wait for a Play call, while Gust emits steadily and starts itself.
 */
#include "src/runner/TrackParticles.h"

#include "engine/render/ParticleSystem.h"

namespace Halvio {

void TrackParticles::Awake() {
    // A system already on the object is kept untouched; preset and color then have no effect.
    if (GetObject().GetComponent<eng::ParticleSystem>()) return;
    auto& ps = GetObject().AddComponent<eng::ParticleSystem>();
    // These defaults suit the single-burst presets: with a rate of 0, particles come from the
    // bursts alone. Gust overrides all three.
    ps.playOnAwake = false;
    ps.looping = false;
    ps.rateOverTime = 0.0f;
    ps.startColorA = color;
    // Halfway to white: a pure red (1, 0, 0) gives (1, 0.5, 0.5) as the second start colour.
    ps.startColorB = eng::Lerp(color, eng::Color::White(), 0.5f);
    switch (preset) {
    case TrackParticlesPreset::Sparkle:
        ps.duration = 0.5f;
        ps.bursts = {{0.0f, 14, 1, 0.1f}};
        ps.lifetimeMin = 0.3f, ps.lifetimeMax = 0.55f;
        ps.speedMin = 2.0f, ps.speedMax = 4.5f;
        ps.sizeMin = 0.12f, ps.sizeMax = 0.24f;
        ps.shape = eng::ParticleShape::Sphere;
        ps.radius = 0.2f;
        ps.drag = 2.0f;
        // Shrinks each sparkle to nothing, so none vanishes at full size when its life ends.
        ps.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        break;
    case TrackParticlesPreset::Burst:
        ps.duration = 0.8f;
        ps.bursts = {{0.0f, 40, 1, 0.1f}};
        ps.lifetimeMin = 0.5f, ps.lifetimeMax = 0.9f;
        ps.speedMin = 4.0f, ps.speedMax = 8.0f;
        ps.sizeMin = 0.2f, ps.sizeMax = 0.4f;
        ps.shape = eng::ParticleShape::Hemisphere;
        ps.radius = 2.0f;
        ps.drag = 1.5f;
        ps.colorOverLife = {{0.0f, eng::Color::White()}, {1.0f, eng::Color::White().WithAlpha(0.0f)}};
        break;
    case TrackParticlesPreset::Confetti:
        ps.duration = 1.5f;
        ps.bursts = {{0.0f, 60, 1, 0.1f}};
        ps.lifetimeMin = 1.2f, ps.lifetimeMax = 2.0f;
        ps.speedMin = 5.0f, ps.speedMax = 9.0f;
        ps.sizeMin = 0.15f, ps.sizeMax = 0.3f;
        ps.angularSpeedMin = 180.0f, ps.angularSpeedMax = 540.0f;
        ps.gravity = 0.6f;
        ps.drag = 0.8f;
        ps.shape = eng::ParticleShape::Cone;
        ps.coneAngle = 35.0f;
        ps.renderMode = eng::ParticleRenderMode::Mesh;
        // Replaces both start colours set above, so color does not affect confetti.
        ps.startColorA = eng::Color{1.0f, 0.35f, 0.55f, 1.0f};
        ps.startColorB = eng::Color{0.35f, 0.8f, 1.0f, 1.0f};
        break;
    case TrackParticlesPreset::Smoke:
        ps.duration = 1.0f;
        ps.bursts = {{0.0f, 24, 1, 0.1f}};
        ps.lifetimeMin = 0.6f, ps.lifetimeMax = 1.0f;
        ps.speedMin = 1.0f, ps.speedMax = 3.0f;
        ps.sizeMin = 0.5f, ps.sizeMax = 0.9f;
        ps.shape = eng::ParticleShape::Hemisphere;
        // Smoke swells as it ages: a puff that starts with size 0.5 is drawn at 0.3 first and at
        // 0.7 last.
        ps.sizeOverLife = {{0.0f, 0.6f}, {1.0f, 1.4f}};
        ps.colorOverLife = {{0.0f, eng::Color::White()}, {1.0f, eng::Color::White().WithAlpha(0.0f)}};
        break;
    case TrackParticlesPreset::Gust:
        ps.playOnAwake = true;
        ps.looping = true;
        ps.duration = 2.0f;
        ps.rateOverTime = 10.0f;
        ps.lifetimeMin = 0.6f, ps.lifetimeMax = 1.0f;
        ps.speedMin = 6.0f, ps.speedMax = 9.0f;
        ps.sizeMin = 0.06f, ps.sizeMax = 0.12f;
        ps.shape = eng::ParticleShape::Box;
        ps.boxSize = extent;
        ps.space = eng::ParticleSpace::World;
        // Fades in over the first fifth of a streak's life, then out: with a life of 1 s, alpha
        // peaks at 0.8 after 0.2 s.
        ps.colorOverLife = {{0.0f, eng::Color::White().WithAlpha(0.0f)},
                            {0.2f, eng::Color::White().WithAlpha(0.8f)},
                            {1.0f, eng::Color::White().WithAlpha(0.0f)}};
        break;
    }
    // The system played on its own creation with the defaults; start over with this look.
    ps.Stop(false, true);
    // By now playOnAwake holds the preset's choice rather than the default, so only Gust plays
    // here.
    if (ps.playOnAwake) ps.Play(false);
}

} // namespace Halvio
