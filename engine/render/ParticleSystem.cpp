/*
 * Simulates a fixed pool of particles on the CPU, where the first count_ entries are the live
 * ones. Update feeds the frame time to Simulate, which first ages and moves the live particles and
 * then emits new ones, so a newborn is not moved until the next step. Emission walks along a cycle
 * clock: bursts fire by time, the steady rate adds up in emitCarry_, and both end in EmitOne. Play
 * resets the clock, the carry and the burst counts together.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Context.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;
} // namespace

void ParticleSystem::Awake() {
    // Own random stream, seeded from the instance id: visual-only randomness must not shift the
    // game's seeded sequence.
    rng_.Seed(0x5EEDull * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(InstanceId()));
    Reserve();
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    if (Renderer* r = Ctx().Find<Renderer>()) r->Register(*this);
}

void ParticleSystem::OnDisable() {
    if (Renderer* r = Ctx().Find<Renderer>()) r->Unregister(*this);
}

void ParticleSystem::Update() {
    const Time& t = Ctx().GetTime();
    Simulate(useUnscaledTime ? t.UnscaledDeltaTime() : t.DeltaTime());
}

void ParticleSystem::Reserve() {
    // A negative maxParticles counts as zero. Shrinking the pool drops the live particles beyond
    // the new size.
    size_t want = static_cast<size_t>(std::max(maxParticles, 0));
    if (particles_.size() != want) {
        particles_.resize(want);
        count_ = std::min(count_, static_cast<int>(want));
    }
    // When the number of bursts changes, all fired counts start again from zero.
    if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : GetObject().GetComponentsInChildren<ParticleSystem>())
            p->Play(false);
        return;
    }
    // A system that is still emitting keeps its clock. One that has ended emission restarts, and
    // its live particles stay.
    if (playing_ && emitting_) return;
    Reserve();
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    delayLeft_ = std::max(startDelay, 0.0f);
    emitCarry_ = 0.0f;
    // Reserve clears these only when the number of bursts changes, so a replay has to do it here.
    std::fill(burstFired_.begin(), burstFired_.end(), 0);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        for (ParticleSystem* p : GetObject().GetComponentsInChildren<ParticleSystem>(true))
            p->Stop(false, clear);
        return;
    }
    playing_ = false;
    emitting_ = false;
    if (clear) count_ = 0;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : GetObject().GetComponentsInChildren<ParticleSystem>(true))
            p->Clear(false);
        return;
    }
    count_ = 0;
}

void ParticleSystem::Emit(int count) {
    Reserve();
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // A full pool drops the new particle rather than replacing an old one.
    if (count_ >= static_cast<int>(particles_.size())) return;
    Vec3 pos, dir;
    switch (shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
        Vec3 u = rng_.OnUnitSphere();
        if (shape == ParticleShape::Hemisphere) u.y = std::fabs(u.y);
        // The cube root spreads points evenly through the volume: a random value of 0.125 lands at
        // half the radius, inside which lies one eighth of the ball.
        pos = u * (radius * std::cbrt(rng_.Value()));
        dir = u;
        break;
    }
    case ParticleShape::Cone: {
        Vec2 c = rng_.InsideUnitCircle();
        // The tilt grows with the distance from the axis: the centre flies straight up, the rim at
        // coneAngle. The clamp to 89 degrees keeps the tangent finite.
        float spread = std::tan(Clamp(coneAngle, 0.0f, 89.0f) * kDeg2Rad);
        pos = {c.x * radius, 0.0f, c.y * radius};
        dir = Vec3{c.x * spread, 1.0f, c.y * spread}.Normalized();
        break;
    }
    case ParticleShape::Box:
        pos = {rng_.Range(-0.5f, 0.5f) * boxSize.x, rng_.Range(-0.5f, 0.5f) * boxSize.y,
               rng_.Range(-0.5f, 0.5f) * boxSize.z};
        dir = Vec3::Up();
        break;
    }
    if (randomDirection) dir = rng_.OnUnitSphere();
    float speed = rng_.Range(speedMin, speedMax);
    Particle& p = particles_[static_cast<size_t>(count_++)];
    // World particles are placed once at birth and do not follow the emitter afterwards.
    if (space == ParticleSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.axis = rng_.OnUnitSphere();
    p.rotation = rng_.Range(rotationMin, rotationMax);
    p.angularSpeed = rng_.Range(angularSpeedMin, angularSpeedMax);
    p.size = rng_.Range(sizeMin, sizeMax);
    p.age = 0.0f;
    // The floor keeps the lifetime above zero, so that a normalised age can be computed.
    p.lifetime = std::max(rng_.Range(lifetimeMin, lifetimeMax), 1e-3f);
    p.color = Lerp(startColorA, startColorB, rng_.Value());
}

void ParticleSystem::FireBursts(float /*from*/, float to) {
    for (size_t i = 0; i < bursts.size() && i < burstFired_.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        int& fired = burstFired_[i];
        // Occurrences due before `to` catch up in one call: with time 0, interval 0.1, cycles 3
        // and `to` 0.15, those at 0 and 0.1 fire and the third waits.
        while (b.cycles <= 0 || fired < b.cycles) {
            float at = b.time + static_cast<float>(fired) * std::max(b.interval, 1e-3f);
            if (at >= to || at >= duration) break;
            // Each occurrence fires once: `fired` only grows within a cycle.
            Emit(b.count);
            ++fired;
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age, move and retire the live particles (swap-remove keeps the storage dense).
    if (count_ > 0 && dt > 0.0f) {
        Vec3 down{0, -kGravity * gravity, 0};
        // Velocities are in the local frame here, so world down is turned into that frame.
        if (space == ParticleSpace::Local) down = GetTransform().InverseTransformDirection(down);
        // With drag 2 and dt 0.1 a particle keeps 0.8 of its speed. The floor at zero stops a long
        // step from reversing it.
        float keep = std::max(0.0f, 1.0f - drag * dt);
        for (int i = 0; i < count_;) {
            Particle& p = particles_[static_cast<size_t>(i)];
            p.age += dt;
            if (p.age >= p.lifetime) {
                p = particles_[static_cast<size_t>(--count_)];
                // The last particle now sits at index i and has not been stepped yet, so i stays.
                continue;
            }
            p.velocity = (p.velocity + down * dt) * keep;
            p.position += p.velocity * dt;
            p.rotation += p.angularSpeed * dt;
            ++i;
        }
    }
    if (!emitting_) {
        // A one-shot system counts as playing until its last particle has died.
        if (playing_ && count_ == 0 && !looping) playing_ = false;
        return;
    }
    float step = dt;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= step;
        if (delayLeft_ > 0.0f) return;
        // Only the time left after the delay is used: 0.3 s of delay and a 0.5 s step leave 0.2 s.
        step = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    Reserve();
    float cycle = std::max(duration, 1e-3f);
    float from = cycleTime_;
    float to = cycleTime_ + step;
    // A step may cross the end of one or more cycles. With a cycle of 1, a clock at 0.9 and a step
    // of 0.3, the first 0.1 finishes this cycle and 0.2 goes into the next.
    while (to >= cycle) {
        FireBursts(from, cycle);
        emitCarry_ += rateOverTime * (cycle - from);
        if (!looping) {
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
            emitting_ = false;
            cycleTime_ = cycle;
            if (count_ == 0) playing_ = false;
            return;
        }
        to -= cycle;
        from = 0.0f;
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
    }
    // A burst at time 0 fires on the first frame too, even when that frame has no length.
    FireBursts(from, std::max(to, from + 1e-6f));
    emitCarry_ += rateOverTime * (to - from);
    // Whole particles are emitted and the fraction is carried over, so a rate of 10 at 0.04 s per
    // step gives 0.4, 0.8, then one particle at 1.2.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    cycleTime_ = to;
}

// Expects keys in ascending time and holds the end values outside them. Keys (0, 1), (0.5, 2) and
// (1, 0) give 1 at t = 0.75.
float ParticleSystem::SizeAt(float t) const {
    if (sizeOverLife.empty()) return 1.0f;
    if (t <= sizeOverLife.front().time) return sizeOverLife.front().value;
    for (size_t i = 1; i < sizeOverLife.size(); ++i) {
        const auto& a = sizeOverLife[i - 1];
        const auto& b = sizeOverLife[i];
        if (t <= b.time)
            return Lerp(a.value, b.value, b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f);
    }
    return sizeOverLife.back().value;
}

// Walks the keys as SizeAt does, so they need the same ascending order.
Color ParticleSystem::ColorAt(float t) const {
    if (colorOverLife.empty()) return Color::White();
    if (t <= colorOverLife.front().time) return colorOverLife.front().color;
    for (size_t i = 1; i < colorOverLife.size(); ++i) {
        const auto& a = colorOverLife[i - 1];
        const auto& b = colorOverLife[i];
        if (t <= b.time)
            return Lerp(a.color, b.color, b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f);
    }
    return colorOverLife.back().color;
}

} // namespace eng
