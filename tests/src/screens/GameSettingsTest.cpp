#include "src/screens/GameSettings.h"
#include "src/services/VibrationMgr.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

using test::GameFixture;

// The store owns the switches: what GameSettings reports and what the services obey follow a
// value written behind its back (the prefs command, another handle), and its writes land at once.
TEST_F(GameFixture, TheSettingsSwitchesLiveInTheStore) {
    struct Row {
        const char* key;
        bool (GameSettings::*get)() const;
        void (GameSettings::*set)(bool);
    };
    GameSettings& settings = game.World().CreateObject("Settings").AddComponent<GameSettings>();
    for (Row r :
         {Row{"sound_enabled", &GameSettings::SoundEnabled, &GameSettings::SetSoundEnabled},
          Row{"vibration_enabled", &GameSettings::VibrationEnabled, &GameSettings::SetVibrationEnabled}}) {
        SCOPED_TRACE(r.key);
        EXPECT_TRUE((settings.*r.get)()) << "on while the store has no value";
        game.Store().SetInt(r.key, 0);
        EXPECT_FALSE((settings.*r.get)()) << "a value written after creation is seen at once";
        (settings.*r.set)(true);
        EXPECT_EQ(game.Store().GetInt(r.key, -1), 1);
        (settings.*r.set)(false);
        EXPECT_EQ(game.Store().GetInt(r.key, -1), 0);
    }
    game.Store().SetInt("vibration_enabled", 1);
    EXPECT_TRUE(VibrationMgr::Enabled());
    game.Store().SetInt("vibration_enabled", 0);
    EXPECT_FALSE(VibrationMgr::Enabled()) << "the haptics obey the stored switch, not a copy";
}

} // namespace
} // namespace Halvio
