// Response curves: designer-made functions of one variable, usually a progress 0..1, as keyframes
// with in and out tangents. Between two keys the curve is the cubic Hermite spline of their values
// and tangents (slopes in value per unit of time); before the first key and after the last it holds
// that key's value. An infinite tangent on either side of a segment makes it a step.
//
// JSON (content/curves/<name>.json, or inline in a field):
//   {"keys": [[0, 0, 0, 2], [1, 1, 0, 0]]}          [time, value, inTangent, outTangent]
//   {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "in": 1, "out": 1}]}
//   [[0, 0], [1, 1]]                                  keys only; tangents default to 0
#pragma once

#include <vector>

namespace eng {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth start and end (flat tangents).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 without keys; the key's value with one key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    // Keeps the keys sorted; a key at the time of an existing one replaces it.
    void AddKey(Keyframe key);

    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<Keyframe> keys_;
};

} // namespace eng
