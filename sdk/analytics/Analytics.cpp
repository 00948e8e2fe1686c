/*
 * Holds the rules that the analytics implementations share, so that a double and a simulated
 * service refuse the same calls. Each check tests its conditions in a fixed order and returns the
 * reason for the first one that fails, or an empty text when the call is acceptable. Lengths are
 * measured in UTF-8 characters through CharacterCount(), and enum values are range-checked because
 * they may arrive as casts.
 */
#include "sdk/analytics/Analytics.h"

#include <cmath>

namespace sdk {

const char* ToString(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only by a cast value. With no default case above, a compiler that warns about
    // switches can point out an enumerator that was added without a name.
    return "?";
}

const char* ToString(AdAction action) {
    switch (action) {
    case AdAction::Clicked:
        return "Clicked";
    case AdAction::Show:
        return "Show";
    case AdAction::FailedShow:
        return "FailedShow";
    case AdAction::RewardReceived:
        return "RewardReceived";
    case AdAction::Loaded:
        return "Loaded";
    }
    return "?";
}

const char* ToString(AdType type) {
    switch (type) {
    case AdType::RewardedVideo:
        return "RewardedVideo";
    case AdType::Interstitial:
        return "Interstitial";
    case AdType::Banner:
        return "Banner";
    }
    return "?";
}

size_t Analytics::CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE2 >> 4 is 0xE,
        // so 3. A continuation byte or anything from 0xF8 up gives 0, which means broken.
        size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // The size test comes first so that the loop below never reads past the end of a text cut
        // in mid-character.
        bool whole = n > 0 && i + n <= text.size();
        for (size_t k = 1; whole && k < n; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // A broken sequence advances one byte, so its remaining bytes are judged afresh. E2 82 41
        // counts 3: E2 lacks its third byte, 82 cannot lead, and 41 is a plain letter.
        i += whole ? n : 1;
    }
    return count;
}

namespace {

// The limit itself is allowed: with a limit of 32, 32 characters pass and 33 return the reason.
std::string TooLong(const char* what, std::string_view text, size_t limit) {
    size_t n = Analytics::CharacterCount(text);
    if (n <= limit) return {};
    return std::string(what) + " is " + std::to_string(n) + " characters long; at most " +
           std::to_string(limit) + " are accepted";
}

// Values come in as casts from content and from other SDKs' integers; only the named ones count.
bool Known(ProgressionStatus s) {
    // One comparison is enough because the enumerators run from 0 without gaps. An enumerator
    // added after the last one must be named here too, or it is refused as unknown; the same goes
    // for the two overloads below.
    return static_cast<uint8_t>(s) <= static_cast<uint8_t>(ProgressionStatus::Fail);
}
bool Known(AdAction a) {
    return static_cast<uint8_t>(a) <= static_cast<uint8_t>(AdAction::Loaded);
}
bool Known(AdType t) {
    return static_cast<uint8_t>(t) <= static_cast<uint8_t>(AdType::Banner);
}

std::string CheckRevenue(const char* what, double value) {
    // Must come before the sign test: NaN < 0.0 is false, so NaN would otherwise pass. Infinity
    // stops here too, while zero is accepted.
    if (!std::isfinite(value)) return std::string(what) + " is not a number";
    if (value < 0.0) return std::string(what) + " is negative (" + std::to_string(value) + ")";
    return {};
}

} // namespace

std::string Analytics::CheckBuild(std::string_view build) {
    return TooLong("the build text", build, kMaxBuildLength);
}

std::string Analytics::CheckProgression(ProgressionStatus status, std::string_view progression01,
                                        std::string_view progression02, std::string_view progression03) {
    if (!Known(status)) return "the progression status " + std::to_string(int(status)) + " is unknown";
    if (progression01.empty()) return "progression01 is empty; it is required";
    // The levels fill from the left: "world1", "", "5" is refused, while "world1" alone is fine.
    if (progression02.empty() && !progression03.empty()) return "progression03 is set without progression02";
    for (auto [name, text] :
         {std::pair{"progression01", progression01}, std::pair{"progression02", progression02},
          std::pair{"progression03", progression03}}) {
        if (std::string why = TooLong(name, text, kMaxProgressionLength); !why.empty()) return why;
    }
    return {};
}

std::string Analytics::CheckAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                                    std::string_view placement) {
    if (!Known(action)) return "the ad action " + std::to_string(int(action)) + " is unknown";
    if (!Known(adType)) return "the ad type " + std::to_string(int(adType)) + " is unknown";
    if (adSdkName.empty()) return "the ad SDK name is empty; it is required";
    if (std::string why = TooLong("the ad SDK name", adSdkName, kMaxAdTextLength); !why.empty()) return why;
    // An empty placement passes, unlike an empty SDK name.
    return TooLong("the placement", placement, kMaxAdTextLength);
}

std::string Analytics::CheckImpression(const ImpressionData& impression) {
    if (std::string why = CheckRevenue("the revenue", impression.revenue); !why.empty()) return why;
    return CheckRevenue("the lifetime revenue", impression.lifetimeRevenue);
}

} // namespace sdk
