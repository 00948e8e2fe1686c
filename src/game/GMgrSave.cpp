// Saving progress: the win's counters as one transaction, the coins paid at the win, and the
// store's checkpoint at every level boundary.
#include "src/game/GMgr.h"

#include "engine/store/Store.h"
#include "engine/store/StoreService.h"
#include "src/persistence/Storage.h"

namespace Halvio {

void GMgr::SaveWin() {
    eng::StoreTransaction tx(eng::StoreService::Current());
    Storage::LevelTotal.Increase(1);
    Storage::Theme.Increase(1);
    Storage::RealLevel.SetValue(levelIndex);
    BankCollectedCoins();
    tx.Commit();
}

int GMgr::BankCollectedCoins() {
    const int owed = CollectedCoins - bankedCoins_;
    if (owed == 0) return 0;
    Storage::Coins.Increase(owed);
    bankedCoins_ = CollectedCoins;
    return owed;
}

void GMgr::SaveAtLevelBoundary() {
    eng::StoreService::Current().Checkpoint();
}

} // namespace Halvio
