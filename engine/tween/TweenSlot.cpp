/*
 * Moves one tween's value between its target and up to four packed floats. Start reads the current
 * value and fixes start and end from it; Render then blends between them and hands the result to
 * Write, which picks the destination by channel. Shakes branch off in both: they keep a running
 * segment and draw each new swing from the random source instead of using the eased progress.
 * Start has to come before Render, and both need TargetAlive to hold, because object and material
 * are dereferenced unchecked.
 */
#include "engine/tween/TweenSlot.h"

#include <cmath>

namespace eng::tween::detail {

namespace {

// Expects the x, y, z, w order that Pack(Quat) writes.
Quat ToQuat(const float v[4]) {
    return {v[0], v[1], v[2], v[3]};
}
Vec3 Round(Vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

} // namespace

// An accessor tween has only its links to go by: nothing here can tell whether what its getter and
// setter reach still exists. The channels that fall to the default case write to a transform and
// need its object.
bool TweenSlot::TargetAlive() const {
    if (!LinksAlive()) return false;
    switch (channel) {
    case Channel::None:
    case Channel::Accessor:
        return true;
    case Channel::MaterialColor:
        return material != nullptr;
    default: {
        Object* o = object.Get();
        return o && !o->IsDestroyed();
    }
    }
}

// Tells the component loops in Start and Render how many floats carry data. A single axis counts
// as one and sits in v[0], whichever axis it is.
int TweenSlot::Components() const {
    switch (channel) {
    case Channel::None:
        return 0;
    case Channel::Accessor:
        switch (kind) {
        case ValueKind::Float:
            return 1;
        case ValueKind::Vec2:
            return 2;
        case ValueKind::Vec3:
            return 3;
        case ValueKind::Color:
        case ValueKind::Quat:
            return 4;
        }
        return 0;
    case Channel::Rotation:
    case Channel::LocalRotation:
    case Channel::ShakeRotation:
        return 4;
    case Channel::MaterialColor:
        // Only the sign of axis matters here: 0 or above means alpha alone.
        return axis < 0 ? 4 : 1;
    default:
        return axis < 0 ? 3 : 1;
    }
}

// LocalEuler is not counted, so its angles blend as plain numbers: from 0 to 720 the halfway value
// is 360, a full turn that a slerp would lose.
bool TweenSlot::IsRotation() const {
    return channel == Channel::Rotation || channel == Channel::LocalRotation ||
           (channel == Channel::Accessor && kind == ValueKind::Quat);
}

void TweenSlot::Read(float v[4]) const {
    auto vec3 = [&](Vec3 p) {
        if (axis < 0)
            Pack(p, v);
        else
            v[0] = p[axis];
    };
    switch (channel) {
    case Channel::None:
        return;
    case Channel::Accessor:
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                // With no accessor set, v keeps what the caller put there, zeros in Start's case.
                if constexpr (!std::is_same_v<A, std::monostate>) Pack(a.get(), v);
            },
            access);
        return;
    case Channel::Position:
        vec3(object->GetTransform().Position());
        return;
    case Channel::LocalPosition:
    case Channel::ShakePosition:
        vec3(object->GetTransform().LocalPosition());
        return;
    case Channel::Rotation:
        Pack(object->GetTransform().Rotation(), v);
        return;
    case Channel::LocalRotation:
    case Channel::ShakeRotation:
        Pack(object->GetTransform().LocalRotation(), v);
        return;
    case Channel::LocalEuler:
        vec3(object->GetTransform().LocalEulerAngles());
        return;
    case Channel::LocalScale:
        vec3(object->GetTransform().LocalScale());
        return;
    case Channel::MaterialColor: {
        Color c = material->GetColor(property);
        if (axis >= 0) {
            v[0] = c.a;
            return;
        }
        v[0] = c.r;
        v[1] = c.g;
        v[2] = c.b;
        v[3] = c.a;
        return;
    }
    }
}

void TweenSlot::Write(const float v[4]) {
    // One axis writes back the others as they are now, so tweens of different axes can run at once.
    auto vec3 = [&](Vec3 current) {
        if (axis < 0) return Vec3{v[0], v[1], v[2]};
        current[axis] = v[0];
        return current;
    };
    switch (channel) {
    case Channel::None:
        return;
    case Channel::Accessor:
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, Access<float>>)
                    a.set(v[0]);
                else if constexpr (std::is_same_v<A, Access<Vec2>>)
                    a.set(Vec2{v[0], v[1]});
                else if constexpr (std::is_same_v<A, Access<Vec3>>)
                    a.set(Vec3{v[0], v[1], v[2]});
                else if constexpr (std::is_same_v<A, Access<Color>>)
                    a.set(Color{v[0], v[1], v[2], v[3]});
                else if constexpr (std::is_same_v<A, Access<Quat>>)
                    a.set(ToQuat(v));
            },
            access);
        return;
    case Channel::Position: {
        Transform& t = object->GetTransform();
        t.SetPosition(axis < 0 ? Vec3{v[0], v[1], v[2]} : vec3(t.Position()));
        return;
    }
    case Channel::LocalPosition:
    case Channel::ShakePosition: {
        Transform& t = object->GetTransform();
        t.SetLocalPosition(axis < 0 ? Vec3{v[0], v[1], v[2]} : vec3(t.LocalPosition()));
        return;
    }
    case Channel::Rotation:
        object->GetTransform().SetRotation(ToQuat(v));
        return;
    case Channel::LocalRotation:
    case Channel::ShakeRotation:
        object->GetTransform().SetLocalRotation(ToQuat(v));
        return;
    case Channel::LocalEuler: {
        Transform& t = object->GetTransform();
        t.SetLocalEulerAngles(axis < 0 ? Vec3{v[0], v[1], v[2]} : vec3(t.LocalEulerAngles()));
        return;
    }
    case Channel::LocalScale: {
        Transform& t = object->GetTransform();
        t.SetLocalScale(axis < 0 ? Vec3{v[0], v[1], v[2]} : vec3(t.LocalScale()));
        return;
    }
    case Channel::MaterialColor: {
        if (axis >= 0) {
            // The colour is read again at each write so that red, green and blue changes made
            // meanwhile, by another tween for instance, survive.
            Color c = material->GetColor(property);
            c.a = v[0];
            material->SetColor(property, c);
        } else {
            material->SetColor(property, Color{v[0], v[1], v[2], v[3]});
        }
        return;
    }
    }
}

void TweenSlot::Start(Random& random) {
    started = true;
    float current[4] = {};
    Read(current);
    if (channel == Channel::ShakePosition || channel == Channel::ShakeRotation) {
        for (int c = 0; c < 4; ++c)
            start[c] = end[c] = current[c];
        // Two segments at least, so even a short shake leaves its start and comes back.
        shakeSegments =
            std::max(2, static_cast<int>(std::lround(shakeVibrato * static_cast<double>(duration))));
        // Segment 0 begins at zero offset, and the cleared shakeDir makes the first draw pick a
        // random direction. With vibrato 10 and 0.5 seconds there are 5 segments, so the first
        // target is reached at a fifth of the duration.
        shakeSegment = 0;
        shakeFrom = {};
        shakeDir = {};
        shakeTo = NextShakeOffset(1, random);
        return;
    }
    const int n = Components();
    if (IsRotation()) {
        Quat now = ToQuat(current);
        Quat target = relative ? (now * ToQuat(given)).Normalized() : ToQuat(given);
        Pack(from ? target : now, start);
        Pack(from ? now : target, end);
        return;
    }
    // With a current value of 2 and a relative 3 the target is 5, so the tween runs from 2 to 5;
    // with from set the ends swap and it runs from 5 back to 2.
    for (int c = 0; c < n; ++c) {
        float target = relative ? current[c] + given[c] : given[c];
        start[c] = from ? target : current[c];
        end[c] = from ? current[c] : target;
    }
}

Vec3 TweenSlot::NextShakeOffset(int boundary, Random& random) {
    // The last boundary has no offset, which is what brings a shake back to its start.
    if (boundary >= shakeSegments) return {};
    if (shakeDir.SqrLength() < kEpsilon) {
        shakeDir = random.OnUnitSphere();
    } else {
        // Turning away from the opposite of the last direction gives a back-and-forth shake;
        // randomness widens how far each swing may stray from straight back.
        float r = shakeRandomness;
        Quat turn = Quat::Euler(random.Range(-r, r), random.Range(-r, r), random.Range(-r, r));
        shakeDir = (turn * -shakeDir).Normalized();
        if (shakeDir.SqrLength() < kEpsilon) shakeDir = random.OnUnitSphere();
    }
    // With 5 segments and fade-out, boundaries 1 to 4 get the factors 0.8, 0.6, 0.4 and 0.2.
    float amplitude =
        shakeFadeOut ? 1.0f - static_cast<float>(boundary) / static_cast<float>(shakeSegments) : 1.0f;
    return Scale(shakeDir, shakeStrength) * amplitude;
}

void TweenSlot::Render(float t, float e, Random& random) {
    if (channel == Channel::None) return;
    if (channel == Channel::ShakePosition || channel == Channel::ShakeRotation) {
        // Shakes follow linear time; their own fade-out shapes them.
        float x = Clamp01(t) * static_cast<float>(shakeSegments);
        // At t = 1 with 5 segments x is 5; the min holds segment at 4, so f becomes 1 and the
        // offset is exactly the last shakeTo.
        int segment = std::min(static_cast<int>(x), shakeSegments - 1);
        float f = x - static_cast<float>(segment);
        if (segment > shakeSegment) {
            // A long frame can cross several segments. Stepping through each one keeps the chain
            // intact: shakeFrom is the target just passed, and each direction turns from the one
            // before it.
            while (shakeSegment < segment) {
                ++shakeSegment;
                shakeFrom = shakeTo;
                shakeTo = NextShakeOffset(shakeSegment + 1, random);
            }
        } else if (segment < shakeSegment) {
            // Played backwards (yoyo, rewind): draw fresh swings around the new segment.
            shakeSegment = segment;
            // Past offsets are not stored, so the first draw below starts from a random direction.
            // Segment 0 still begins at zero offset, so a rewind to t = 0 lands on the start
            // value.
            shakeDir = {};
            shakeFrom = segment == 0 ? Vec3{} : NextShakeOffset(segment, random);
            shakeTo = NextShakeOffset(segment + 1, random);
        }
        Vec3 offset = Lerp(shakeFrom, shakeTo, f);
        float v[4] = {};
        if (channel == Channel::ShakePosition) {
            Vec3 p = Vec3{start[0], start[1], start[2]} + offset;
            Pack(snapping ? Round(p) : p, v);
        } else {
            Pack((ToQuat(start) * Quat::Euler(offset)).Normalized(), v);
        }
        Write(v);
        return;
    }
    float v[4] = {};
    if (IsRotation()) {
        Pack(SlerpUnclamped(ToQuat(start), ToQuat(end), e), v); // eases may overshoot
    } else {
        const int n = Components();
        for (int c = 0; c < n; ++c) {
            // e is not clamped, so an overshooting ease passes the end: from 0 to 10, an e of 1.1
            // writes 11.
            v[c] = start[c] + (end[c] - start[c]) * e;
            if (snapping) v[c] = std::round(v[c]);
        }
    }
    Write(v);
}

// Lets go of the getter and setter with their captures, the object and the material, so an idle
// slot holds on to none of them. Plain fields such as channel, axis, from and the shake state keep
// their old values here.
void TweenSlot::ClearTween() {
    ClearPlayback();
    curve = nullptr;
    access = std::monostate{};
    object.Reset();
    material.reset();
    property.clear();
}

} // namespace eng::tween::detail
