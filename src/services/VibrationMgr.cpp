/*
 * Turns the game's vibration requests into calls on the haptics service. Whatever plays checks the
 * stored switch first and looks the service up when it is needed, so a missing service means no
 * pulse. Only the throttled pulse keeps state, in the context's VibrationThrottles.
 */
#include "src/services/VibrationMgr.h"

#include "engine/core/Context.h"
#include "sdk/Services.h"
#include "src/persistence/Storage.h"
#include "src/services/VibrationThrottles.h"

namespace Halvio {

namespace {
// Null without an engine context or without sdk::Services in it, so callers test the result.
sdk::Haptics* Haptics() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    sdk::Services* services = ctx ? ctx->Find<sdk::Services>() : nullptr;
    return services ? &services->Haptics() : nullptr;
}
} // namespace

bool VibrationMgr::Enabled() {
    return Storage::VibrationEnabled.Value();
}

sdk::HapticPreset VibrationMgr::ToType(VibrationType type) {
    switch (type) {
    case VibrationType::Selection:
        return sdk::HapticPreset::Selection;
    case VibrationType::Success:
        return sdk::HapticPreset::Success;
    case VibrationType::Warning:
        return sdk::HapticPreset::Warning;
    case VibrationType::Failure:
        return sdk::HapticPreset::Failure;
    case VibrationType::LightImpact:
        return sdk::HapticPreset::LightImpact;
    case VibrationType::MediumImpact:
        return sdk::HapticPreset::MediumImpact;
    case VibrationType::HeavyImpact:
        return sdk::HapticPreset::HeavyImpact;
    case VibrationType::None:
        return sdk::HapticPreset::None;
    }
    return sdk::HapticPreset::Failure;
}

void VibrationMgr::Vibrate(VibrationType type) {
    if (!Enabled()) return;
    if (sdk::Haptics* h = Haptics()) h->PlayPreset(ToType(type));
}

void VibrationMgr::VibrateTransient(float intensity, float sharpness) {
    if (!Enabled()) return;
    if (sdk::Haptics* h = Haptics()) h->PlayEmphasis(intensity, sharpness);
}

void VibrationMgr::VibrateThrottle(VibrationThrottleType type, float intensity) {
    eng::Context& ctx = eng::Context::Current();
    auto& times = VibrationThrottles::Of(ctx).times;
    // A new type starts at 0.2, a known one keeps its time. A pulse at 5.0 moves the clock to 5.2:
    // a call at 5.1 is refused, one at 5.3 goes through.
    auto it = times.try_emplace(type, kThrottleSeconds).first;
    const double now = ctx.GetTime().GameTime();
    if (now > it->second) {
        it->second = now + kThrottleSeconds;
        VibrateTransient(intensity, intensity);
    }
}

eng::Routine VibrationMgr::VibrateContinously(VibrationType type, int count, float delay,
                                              float initialDelay) {
    if (!Enabled()) co_return;
    co_await eng::Seconds(initialDelay);
    // The switch is not read again, so turning it off does not stop a running series. With count
    // 3, initialDelay 0.5 and delay 0.2 the presets play at about 0.5, 0.7 and 0.9 s, and the
    // routine ends at 1.1 s.
    for (int i = 0; i < count; ++i) {
        if (sdk::Haptics* h = Haptics()) h->PlayPreset(ToType(type));
        co_await eng::Seconds(delay);
    }
}

} // namespace Halvio
