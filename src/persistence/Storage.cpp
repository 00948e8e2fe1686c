/*
 * Defines the handles for stored values, lists them as key and type, and picks a locked plate skin
 * at random. DeclaredKeys turns each listed handle into an entry through the Declared overload for
 * its class. The skin roll reads SkinUnlockedPlate id by id, gathers the locked ids and passes
 * them to RollPlate, which draws from the current context's random source, so a context must be
 * current by then.
 */
#include "src/persistence/Storage.h"

#include "engine/core/Context.h"

#include <stdexcept>

namespace Halvio {

using namespace PersistenceStorage;

// [SECTION] Handles, in declaration order
StringProperty Storage::UserId("UserId", "");
BoolProperty Storage::AdsRemoved("AdsRemoved", false);
StringProperty Storage::AB_GA_CohortName("AB_GA_CohortName", "Default");
StringProperty Storage::USInstallationDate("USInstallationDate", "");
StringProperty Storage::UA_UserType("UA_UserType", "");
StringProperty Storage::UA_MediaSource("UA_MediaSource", "");
StringProperty Storage::UA_Campaign("US_Campaign", "");
StringProperty Storage::UA_CreativePack("UA_CreativePack", "");
StringProperty Storage::AdvertisingId("AdvertisingId", "");
FloatProperty Storage::USD_Spent_Total("USD_Spent_Total", 0.0f);
// The key string decides which entry is read, not the handle's C++ name: a handle can be renamed
// freely as long as its string stays the same.
BoolProperty Storage::AreTermsAccepted("are_terms_accepted", false);
BoolProperty Storage::RateUsCompleted("RateUsCompleted", false);
BoolProperty Storage::WaitingForFirstRateUs("WaitingForFirstRateUs", true);
IntProperty Storage::TotalPlaytime("TotalPlaytime", 0);
IntProperty Storage::NextPlaytimeRateUs("NextPlaytimeRateUs", 120);
// The default is true so that a store without this key reads as a first launch; the same goes for
// FirstAppOpen below.
BoolProperty Storage::FirstGameLaunch("first_game_launch", true);
BoolProperty Storage::IDFA_Accepted("IDFA_Accepted", false);
BoolProperty Storage::FirstAppOpen("first_app_open", true);
BoolProperty Storage::SoundEnabled("sound_enabled", true);
BoolProperty Storage::VibrationEnabled("vibration_enabled", true);
BoolProperty Storage::ColourBlindMode("colour_blind_mode", false);
IntProperty Storage::Theme("theme", 1);
IntProperty Storage::RealLevel("realLevel", 0);
IntProperty Storage::LevelTotal("levelTotal", 1);
IntProperty Storage::Coins("coins_new", 0);
DynamicBoolProperty<AspectRatio> Storage::TestDynamicProperty("test_dynamic_property", true);
// An id with no entry reads as locked, so even skin 0 takes part in the roll until its unlock has
// been written.
DynamicBoolProperty<int> Storage::SkinUnlockedPlate("skin_unlocked_plate", false);
IntProperty Storage::SelectedSkinPlate("skin_selected_plate", 0);
BoolProperty Storage::TutorialDone("tutorial_done", false);
BoolProperty Storage::EpicPlateRolled("epic_plate_rolled", false);
IntProperty Storage::DustStoredPhase1("dust_stored_phase_1", 0);
IntProperty Storage::DustStoredPhase2("dust_stored_phase_2", 0);
IntProperty Storage::BowlPreviousProgressValue("BowlPreviousProgressValue", 0);

namespace {
// The stored type comes from the handle's class, so a handle whose type changes cannot leave a
// stale entry here.
eng::DeclaredKey Declared(const IntProperty& p) {
    return {p.propertyName, eng::StoreType::Int};
}
eng::DeclaredKey Declared(const BoolProperty& p) {
    return {p.propertyName, eng::StoreType::Int};
}
eng::DeclaredKey Declared(const FloatProperty& p) {
    return {p.propertyName, eng::StoreType::Float};
}
eng::DeclaredKey Declared(const StringProperty& p) {
    return {p.propertyName, eng::StoreType::String};
}
// The extra true sets these entries apart: propertyName is only the start of the key here, and the
// stored keys add an id or a name to it.
template <class K> eng::DeclaredKey Declared(const DynamicBoolProperty<K>& p) {
    return {p.propertyName, eng::StoreType::Int, true};
}
} // namespace

// This list is kept by hand: a new handle must be added here as well, or tools that rely on it
// will not know its key.
std::vector<eng::DeclaredKey> Storage::DeclaredKeys() {
    return {Declared(UserId),
            Declared(AdsRemoved),
            Declared(AB_GA_CohortName),
            Declared(USInstallationDate),
            Declared(UA_UserType),
            Declared(UA_MediaSource),
            Declared(UA_Campaign),
            Declared(UA_CreativePack),
            Declared(AdvertisingId),
            Declared(USD_Spent_Total),
            Declared(AreTermsAccepted),
            Declared(RateUsCompleted),
            Declared(WaitingForFirstRateUs),
            Declared(TotalPlaytime),
            Declared(NextPlaytimeRateUs),
            Declared(FirstGameLaunch),
            Declared(IDFA_Accepted),
            Declared(FirstAppOpen),
            Declared(SoundEnabled),
            Declared(VibrationEnabled),
            Declared(ColourBlindMode),
            Declared(Theme),
            Declared(RealLevel),
            Declared(LevelTotal),
            Declared(Coins),
            Declared(TestDynamicProperty),
            Declared(SkinUnlockedPlate),
            Declared(SelectedSkinPlate),
            Declared(TutorialDone),
            Declared(EpicPlateRolled),
            Declared(DustStoredPhase1),
            Declared(DustStoredPhase2),
            Declared(BowlPreviousProgressValue)};
}

// [SECTION] Skins
std::optional<Storage::SkinResult> Storage::GetRandomSkinToUnlock() {
    std::vector<int> locked;
    locked.reserve(PLATE_SKIN_COUNT);
    for (int id = 0; id < PLATE_SKIN_COUNT; ++id)
        if (!SkinUnlockedPlate[id]) locked.push_back(id);
    // With all plates unlocked the list is empty, and returning here keeps RollPlate's
    // precondition.
    if (locked.empty()) return std::nullopt;
    return RollPlate(locked);
}

Storage::SkinResult Storage::RollPlate(const std::vector<int>& ids) {
    if (ids.empty()) throw std::logic_error("Storage::RollPlate needs at least one skin id");
    // The result is used directly as an index, so the upper bound has to be exclusive: with locked
    // ids {2, 5, 9} the draw is 0, 1 or 2, and position 1 gives skin 5.
    const int position = eng::Context::Current().GetRandom().Range(0, static_cast<int>(ids.size()));
    return SkinResult{ids[static_cast<std::size_t>(position)]};
}

} // namespace Halvio
