/*
 * Builds the message for a lost level from the two miss counts and hands back to the level once,
 * on the first continue press.
 */
#include "src/screens/LevelFailedDialog.h"

#include "engine/ui/Text.h"
#include "src/game/GMgr.h"
#include "src/runner/RunnerShared.h"
#include "src/screens/LevelHandBack.h"

namespace Halvio {

namespace {
std::string Balls(int n) {
    return std::to_string(n) + (n == 1 ? " ball" : " balls");
}
} // namespace

// For 3 and 1 this gives two lines and no encouragement; for 0 and 1 it gives "1 ball fell off the
// track" and then the encouragement.
std::string LevelFailedDialog::ReasonText(int wrongBasket, int fellOff) {
    std::string lines;
    if (wrongBasket > 0) lines = Balls(wrongBasket) + " in the wrong basket";
    if (fellOff > 0) lines += (lines.empty() ? "" : "\n") + Balls(fellOff) + " fell off the track";
    // A single cause leaves room for the encouragement the template ends with.
    if (!lines.empty() && (wrongBasket == 0 || fellOff == 0)) lines += "\nGive it another go!";
    return lines;
}

void LevelFailedDialog::OnCreate() {
    eng::Text* text = reasonText.Get();
    const GMgr* gm = GMgr::Instance();
    if (!text || !gm) return;
    // The tally is looked up by the game manager's current level, so this relies on that level
    // still being the lost one.
    const RunnerShared::MissTally misses = RunnerShared::Of(Ctx()).Misses(gm->CurrentLevel());
    const std::string reason = ReasonText(misses.wrongBasket, misses.fellOff);
    if (!reason.empty()) text->SetText(reason);
}

void LevelFailedDialog::ContinueClicked() {
    if (continued_) return;
    continued_ = true;
    HandBackToLevel(*this, kReloadDelay);
}

} // namespace Halvio
