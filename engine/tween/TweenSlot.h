// Internal to engine/tween: a tween's slot and how it reads and writes its value.
#pragma once

#include "engine/core/Material.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Playback.h"

#include <functional>
#include <string>
#include <variant>

namespace eng::tween::detail {

// What the tween writes to.
enum class Channel : uint8_t {
    None,          // a delayed call: timing only
    Accessor,      // user getter and setter
    Position,      // world position (or one axis)
    LocalPosition, // local position (or one axis)
    Rotation,      // world rotation, slerped
    LocalRotation, // local rotation, slerped
    LocalEuler,    // local Euler angles, interpolated numerically (turns beyond 360 degrees)
    LocalScale,    // local scale (or one axis)
    MaterialColor, // a material colour property (or its alpha)
    ShakePosition, // local position plus a shake offset
    ShakeRotation, // local rotation times a shake rotation
};

enum class ValueKind : uint8_t { Float, Vec2, Vec3, Color, Quat };

// A slot keeps every value kind as four floats.
inline void Pack(float v, float out[4]) {
    out[0] = v;
}
inline void Pack(Vec2 v, float out[4]) {
    out[0] = v.x;
    out[1] = v.y;
}
inline void Pack(Vec3 v, float out[4]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline void Pack(Color v, float out[4]) {
    out[0] = v.r;
    out[1] = v.g;
    out[2] = v.b;
    out[3] = v.a;
}
inline void Pack(Quat v, float out[4]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = v.w;
}

template <class T> struct Access {
    std::function<T()> get;
    std::function<void(T)> set;
};
using AnyAccess =
    std::variant<std::monostate, Access<float>, Access<Vec2>, Access<Vec3>, Access<Color>, Access<Quat>>;

struct TweenSlot : Playback {
    // What every frame reads, together.
    Channel channel = Channel::None;
    ValueKind kind = ValueKind::Float;
    int8_t axis = -1; // one component of the channel's vector (0..3), or -1 for all
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool from = false;
    bool snapping = false;
    float start[4] = {};
    float end[4] = {};
    Ref<Object> object; // the animated transform's object
    EaseCurve curve;
    AnyAccess access;
    float given[4] = {}; // the end (or, with From, start) value as given
    MaterialPtr material;
    std::string property;

    // Shakes: the offset moves from shakeFrom to shakeTo within segment shakeSegment of
    // shakeSegments; each new target turns from the previous direction by up to randomness degrees.
    Vec3 shakeStrength{};
    Vec3 shakeFrom{};
    Vec3 shakeTo{};
    Vec3 shakeDir{};
    float shakeRandomness = 90.0f;
    int shakeVibrato = 10;
    int shakeSegments = 2;
    int shakeSegment = 0;
    bool shakeFadeOut = true;

    // The target still exists (links, and the transform's object for transform channels).
    bool TargetAlive() const;
    // Reads the current value and resolves start and end (relative, From). Target must be alive.
    void Start(Random& random);
    // Writes the value for linear progress t and eased progress e. Target must be alive.
    void Render(float t, float e, Random& random);
    void ClearTween();

  private:
    int Components() const;
    bool IsRotation() const;
    void Read(float out[4]) const;
    void Write(const float v[4]);
    Vec3 NextShakeOffset(int boundary, Random& random);
};

} // namespace eng::tween::detail
