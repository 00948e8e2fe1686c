// Easing: how a tween's progress (0..1 of its time) maps to progress along its value.
//
// Every named curve starts at 0 and ends at 1 exactly; Back and Elastic overshoot in between.
// A tween that names no ease gets TweenManager::Settings::defaultEase (OutQuad).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace eng {

// [SECTION] Named curves
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t: linear progress in [0, 1] (clamped). Returns eased progress; 0 at t = 0 and 1 at t = 1.
float EvaluateEase(Ease ease, float t);

// [SECTION] Names
// Case-insensitive; '-', '_' and spaces are ignored and an "ease" prefix is allowed, so "OutSine",
// "outSine", "sine-out", "SineOut", "easeOutSine" and "out_sine" all give Ease::OutSine. Longer
// family names work too ("Quadratic", "Sinusoidal", "Exponential", "Circular"...).
// Returns nothing for a name it does not know; callers reading content report file and field.
std::optional<Ease> ParseEase(std::string_view name);
// The canonical name: "Linear", "OutSine", "InOutBounce"...
std::string_view EaseName(Ease ease);

// [SECTION] Response curves
// An ease given as a function of linear progress, e.g. an authored curve's Evaluate. Called with
// t in [0, 1] every time the tween renders; should return 0 at 0 and 1 at 1 to land on the ends.
using EaseCurve = std::function<float(float)>;

} // namespace eng
