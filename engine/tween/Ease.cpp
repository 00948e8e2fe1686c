/*
 * Evaluates easing curves through tweeny and converts between Ease values and their names.
 * ParseEase reduces a name to lower-case letters, splits it into direction and family, and
 * computes the enum value from the family's row in kFamilies. The enum, that table and the name
 * list in EaseName therefore have to keep the same order. Nothing here holds state between calls.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <array>

namespace eng {

namespace {

using tweeny::easing;

// Runs the curve from 0 to 1, so the result is a fraction the caller can scale. Back and elastic
// curves overshoot, so it can leave that range.
template <class E> float Run(const E& e, float t) {
    return e.run(t, 0.0f, 1.0f);
}

// Family order matches the enum: each family owns three values (in, out, in-out) after Linear.
struct Family {
    // Accepted spellings, in lower case because ParseEase lowers its input first; empty strings
    // fill unused places.
    std::string_view names[3];
};
// A row's position is the family number Combine works with, so moving a row changes which curve a
// name selects.
constexpr std::array<Family, 10> kFamilies{{
    {{"sine", "sinusoidal", "sin"}},
    {{"quad", "quadratic", ""}},
    {{"cubic", "", ""}},
    {{"quart", "quartic", ""}},
    {{"quint", "quintic", ""}},
    {{"expo", "exponential", "exp"}},
    {{"circ", "circular", ""}},
    {{"back", "", ""}},
    {{"elastic", "", ""}},
    {{"bounce", "", ""}},
}};

int FindFamily(std::string_view s) {
    for (size_t f = 0; f < kFamilies.size(); ++f)
        for (std::string_view n : kFamilies[f].names)
            if (!n.empty() && n == s) return static_cast<int>(f);
    return -1;
}

Ease Combine(int family, int direction) {
    // Direction is 0 for in, 1 for out, 2 for in-out. Quad is family 1, so in-out gives 1 + 3 + 2
    // = 6, InOutQuad.
    return static_cast<Ease>(1 + family * 3 + direction);
}

} // namespace

float EvaluateEase(Ease ease, float t) {
    // Pinning the ends keeps every tween landing exactly on its end value (tweeny's expo curves
    // stop 2^-10 short of them).
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return Run(easing::sinusoidalIn, t);
    case Ease::OutSine:
        return Run(easing::sinusoidalOut, t);
    case Ease::InOutSine:
        return Run(easing::sinusoidalInOut, t);
    case Ease::InQuad:
        return Run(easing::quadraticIn, t);
    case Ease::OutQuad:
        return Run(easing::quadraticOut, t);
    case Ease::InOutQuad:
        return Run(easing::quadraticInOut, t);
    case Ease::InCubic:
        return Run(easing::cubicIn, t);
    case Ease::OutCubic:
        return Run(easing::cubicOut, t);
    case Ease::InOutCubic:
        return Run(easing::cubicInOut, t);
    case Ease::InQuart:
        return Run(easing::quarticIn, t);
    case Ease::OutQuart:
        return Run(easing::quarticOut, t);
    case Ease::InOutQuart:
        return Run(easing::quarticInOut, t);
    case Ease::InQuint:
        return Run(easing::quinticIn, t);
    case Ease::OutQuint:
        return Run(easing::quinticOut, t);
    case Ease::InOutQuint:
        return Run(easing::quinticInOut, t);
    case Ease::InExpo:
        return Run(easing::exponentialIn, t);
    case Ease::OutExpo:
        return Run(easing::exponentialOut, t);
    case Ease::InOutExpo:
        return Run(easing::exponentialInOut, t);
    case Ease::InCirc:
        return Run(easing::circularIn, t);
    case Ease::OutCirc:
        return Run(easing::circularOut, t);
    case Ease::InOutCirc:
        return Run(easing::circularInOut, t);
    case Ease::InBack:
        return Run(easing::backIn, t);
    case Ease::OutBack:
        return Run(easing::backOut, t);
    case Ease::InOutBack:
        return Run(easing::backInOut, t);
    case Ease::InElastic:
        return Run(easing::elasticIn, t);
    case Ease::OutElastic:
        return Run(easing::elasticOut, t);
    case Ease::InOutElastic:
        return Run(easing::elasticInOut, t);
    case Ease::InBounce:
        return Run(easing::bounceIn, t);
    case Ease::OutBounce:
        return Run(easing::bounceOut, t);
    case Ease::InOutBounce:
        return Run(easing::bounceInOut, t);
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    char buf[48];
    size_t n = 0;
    for (char c : name) {
        // Separators are dropped before the length check, so only letters use up the buffer.
        if (c == '-' || c == '_' || c == ' ') continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return std::nullopt;
        // A 49th letter rejects the name instead of writing past the buffer.
        if (n == sizeof buf) return std::nullopt;
        buf[n++] = c;
    }
    std::string_view s(buf, n);
    // "easeOutQuad" becomes "outquad". A bare "ease" is left as it is and matches nothing below.
    if (s.starts_with("ease") && s.size() > 4) s.remove_prefix(4);
    if (s == "linear") return Ease::Linear;

    // "inout" is tried before "in" so that "inoutsine" is not read as "in" + "outsine".
    constexpr std::string_view kDirs[3] = {"inout", "out", "in"};
    // Translates the order of trying in kDirs into the direction numbers Combine expects.
    constexpr int kDirIndex[3] = {2, 1, 0};
    for (int d = 0; d < 3; ++d) {
        std::string_view dir = kDirs[d];
        // Something must remain for the family, so a bare "in" or "out" is not a name.
        if (s.size() <= dir.size()) continue;
        if (s.starts_with(dir)) {
            int f = FindFamily(s.substr(dir.size()));
            if (f >= 0) return Combine(f, kDirIndex[d]);
        }
        // The direction may also come last: "quad-out" becomes "quadout", leaving "quad", family
        // 1, and Combine(1, 1) gives 5, OutQuad. An unknown remainder only moves the search on:
        // "sin" ends with "in", but "s" is no family, so it finally yields nullopt.
        if (s.ends_with(dir)) {
            int f = FindFamily(s.substr(0, s.size() - dir.size()));
            if (f >= 0) return Combine(f, kDirIndex[d]);
        }
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    // Indexed by the enum value, so the order must follow the enum. ParseEase reads each of these
    // names back to the same value.
    static constexpr std::string_view kNames[kEaseCount] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    int i = static_cast<int>(ease);
    // A value out of range is named "Linear", in line with how EvaluateEase treats it.
    return i >= 0 && i < kEaseCount ? kNames[i] : kNames[0];
}

} // namespace eng
