/*
 * Drives the static VibrationMgr calls and reads from the recording haptics service what reached
 * the device side. Single presets and series arrive as PlayPreset, transient and throttled pulses
 * as PlayEmphasis. Series are routines, so they need a component to run on and game time to
 * advance.
 */
#include "src/services/VibrationMgr.h"
#include "src/screens/GameSettings.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Halvio {
namespace {

using test::GameFixture;

// Exists only to run the series routines.
class Host : public eng::Component {};

class VibrationMgrTest : public GameFixture {
  protected:
    GameSettings& settings = game.World().CreateObject("Settings").AddComponent<GameSettings>();
    Host& host = game.World().CreateObject("Host").AddComponent<Host>();
    size_t Presets() const { return game.haptics.CallsTo("PlayPreset").size(); }
    size_t Pulses() const { return game.haptics.CallsTo("PlayEmphasis").size(); }
};

TEST_F(VibrationMgrTest, EveryPresetMapsByNameAndNoneStaysSilent) {
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    VibrationMgr::Vibrate(VibrationType::Selection);
    VibrationMgr::Vibrate(VibrationType::None);
    VibrationMgr::VibrateTransient(0.45f, 0.3f);
    const auto calls = game.haptics.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_NE(calls[0].find("HeavyImpact"), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find("Selection"), std::string::npos) << calls[1];
    EXPECT_NE(calls[2].find("None"), std::string::npos) << calls[2];
    EXPECT_EQ(calls[3], "PlayEmphasis(0.45, 0.3)");
    // 42 is no named preset; the mapping falls back to Failure for it.
    EXPECT_EQ(VibrationMgr::ToType(static_cast<VibrationType>(42)), sdk::HapticPreset::Failure);
}

TEST_F(VibrationMgrTest, TheSwitchSilencesEverythingButARunningSeries) {
    settings.SetVibrationEnabled(false);
    VibrationMgr::Vibrate(VibrationType::Success);
    VibrationMgr::VibrateTransient(1, 1);
    // Arguments are the preset, 3 pulses, 0.2 s between them and no initial delay. Started with
    // the switch off, the series stays silent.
    host.StartRoutine(VibrationMgr::VibrateContinously(VibrationType::LightImpact, 3, 0.2f, 0));
    game.RunSeconds(1.0f);
    EXPECT_TRUE(game.haptics.Calls().empty());

    // A series that started with the switch on plays to its end.
    settings.SetVibrationEnabled(true);
    host.StartRoutine(VibrationMgr::VibrateContinously(VibrationType::LightImpact, 3, 0.2f, 0));
    // One frame lets the series begin while the switch is still on; turning it off afterwards must
    // not cut the 3 pulses short.
    game.Frame();
    settings.SetVibrationEnabled(false);
    game.RunSeconds(1.0f);
    EXPECT_EQ(Presets(), 3u);
}

TEST_F(VibrationMgrTest, ASeriesWaitsItsInitialDelayThenPulsesEvenly) {
    // Pulses fall due at 0.5, 0.75, 1.0 and 1.25 s, so none has come at 0.45 s.
    host.StartRoutine(VibrationMgr::VibrateContinously(VibrationType::MediumImpact, 4, 0.25f, 0.5f));
    game.RunSeconds(0.45f);
    EXPECT_EQ(Presets(), 0u);
    game.RunSeconds(0.1f); // 0.55 s: the first
    EXPECT_EQ(Presets(), 1u);
    game.RunSeconds(0.5f); // 1.05 s: 0.5, 0.75, 1.0
    EXPECT_EQ(Presets(), 3u);
    // At about 2.05 s a fifth pulse would have been due at 1.5 s; the count stays at 4.
    game.RunSeconds(1.0f);
    EXPECT_EQ(Presets(), 4u);
}

TEST_F(VibrationMgrTest, ThrottledPulsesComeAtMostEveryFifthOfASecondPerType) {
    // Called every frame for a second; the first may come only after 0.2 s of game time.
    for (int i = 0; i < 60; ++i) {
        // Both types are asked for in the same frame, so a timer shared between them would let
        // through about half of the 8 pulses.
        VibrationMgr::VibrateThrottle(VibrationThrottleType::SOME_VIBRATION, 0.5f);
        VibrationMgr::VibrateThrottle(VibrationThrottleType::CAR_COLLISION, 0.5f);
        game.Frame();
    }
    // At 0.2+, 0.4+, 0.6+, 0.8+ s for each of the two types: they do not block each other.
    EXPECT_EQ(Pulses(), 8u);
}

} // namespace
} // namespace Halvio
