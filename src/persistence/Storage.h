// The one registry of values that outlive a run: a handle per stored value (its store key and its
// default), the two skin prices and the roll that picks a locked skin to give away. The registry
// holds no values; every read and write goes to the store of the current engine context.
//
//   int coins = Storage::Coins.Value();            Storage::Coins.SetValue(coins -
//   Storage::SKIN_COST_NORMAL); if (!Storage::SkinUnlockedPlate[id]) ... Storage::SkinUnlockedPlate[id] =
//   true;
//
// The keys below are the saved games' keys: renaming one loses every player's value. Note the
// campaign, which lives under "US_Campaign".
//
// Sections: [Handles] [Skins]
#pragma once

#include "src/persistence/BoolProperty.h"
#include "src/persistence/DynamicBoolProperty.h"
#include "src/persistence/FloatProperty.h"
#include "src/persistence/IntProperty.h"
#include "src/persistence/StringProperty.h"
#include "src/util/ScreenShape.h"

#include "engine/store/PrefsCommand.h"

#include <optional>
#include <vector>

namespace Halvio {

class Storage {
  public:
    Storage() = delete;

    // [SECTION] Handles (key, default)
    static PersistenceStorage::StringProperty UserId;           // "UserId", ""
    static PersistenceStorage::BoolProperty AdsRemoved;         // "AdsRemoved", false
    static PersistenceStorage::StringProperty AB_GA_CohortName; // "AB_GA_CohortName", "Default" = unassigned
    static PersistenceStorage::StringProperty
        USInstallationDate; // "USInstallationDate", "" (UTC, "yyyy-MM-dd hh:mm:ss", 12-hour clock)
    static PersistenceStorage::StringProperty UA_UserType;         // "UA_UserType", ""
    static PersistenceStorage::StringProperty UA_MediaSource;      // "UA_MediaSource", ""
    static PersistenceStorage::StringProperty UA_Campaign;         // "US_Campaign", ""
    static PersistenceStorage::StringProperty UA_CreativePack;     // "UA_CreativePack", ""
    static PersistenceStorage::StringProperty AdvertisingId;       // "AdvertisingId", ""
    static PersistenceStorage::FloatProperty USD_Spent_Total;      // "USD_Spent_Total", 0 (US dollars)
    static PersistenceStorage::BoolProperty AreTermsAccepted;      // "are_terms_accepted", false
    static PersistenceStorage::BoolProperty RateUsCompleted;       // "RateUsCompleted", false
    static PersistenceStorage::BoolProperty WaitingForFirstRateUs; // "WaitingForFirstRateUs", true
    static PersistenceStorage::IntProperty TotalPlaytime;          // "TotalPlaytime", 0 (whole seconds)
    static PersistenceStorage::IntProperty NextPlaytimeRateUs;     // "NextPlaytimeRateUs", 120 (seconds)
    static PersistenceStorage::BoolProperty FirstGameLaunch;       // "first_game_launch", true
    static PersistenceStorage::BoolProperty IDFA_Accepted;         // "IDFA_Accepted", false
    static PersistenceStorage::BoolProperty FirstAppOpen;          // "first_app_open", true
    static PersistenceStorage::BoolProperty SoundEnabled;          // "sound_enabled", true
    static PersistenceStorage::BoolProperty VibrationEnabled;      // "vibration_enabled", true
    static PersistenceStorage::BoolProperty ColourBlindMode;       // "colour_blind_mode", false
    static PersistenceStorage::IntProperty Theme;                  // "theme", 1 (+1 per won level)
    static PersistenceStorage::IntProperty RealLevel;  // "realLevel", 0 (index into the level list)
    static PersistenceStorage::IntProperty LevelTotal; // "levelTotal", 1 (from 1, never wraps)
    static PersistenceStorage::IntProperty Coins;      // "coins_new", 0
    static PersistenceStorage::DynamicBoolProperty<AspectRatio>
        TestDynamicProperty; // "test_dynamic_property" + name, true
    static PersistenceStorage::DynamicBoolProperty<int>
        SkinUnlockedPlate;                                    // "skin_unlocked_plate" + id, false
    static PersistenceStorage::IntProperty SelectedSkinPlate; // "skin_selected_plate", 0 (skin id)
    static PersistenceStorage::BoolProperty TutorialDone;     // "tutorial_done", false
    static PersistenceStorage::BoolProperty EpicPlateRolled;  // "epic_plate_rolled", false
    static PersistenceStorage::IntProperty DustStoredPhase1;  // "dust_stored_phase_1", 0 (grains)
    static PersistenceStorage::IntProperty DustStoredPhase2;  // "dust_stored_phase_2", 0 (grains)
    static PersistenceStorage::IntProperty
        BowlPreviousProgressValue; // "BowlPreviousProgressValue", 0 (percent)

    // Every handle above as key and stored type (bools are ints), for tools that edit the store
    // from outside the game and must not write a value the game would read as absent.
    static std::vector<eng::DeclaredKey> DeclaredKeys();

    // [SECTION] Skins
    // Plate skins have ids 0..14: 0..8 normal, 9..14 epic. Skin 0 is unlocked by the game at start.
    static constexpr int PLATE_SKIN_COUNT = 15;
    static constexpr int SKIN_COST_NORMAL = 1000; // coins
    static constexpr int SKIN_COST_EPIC = 5000;   // coins

    struct SkinResult {
        int id;
    };

    // A locked skin, each locked id (normal or epic) equally likely, drawn from the current
    // context's seeded random source; nullopt when every skin is unlocked. Reads the store only:
    // the caller unlocks (and selects) the result.
    static std::optional<SkinResult> GetRandomSkinToUnlock();

  private:
    // One entry of a non-empty list, uniformly.
    static SkinResult RollPlate(const std::vector<int>& ids);
};

} // namespace Halvio
