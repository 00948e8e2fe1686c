/*
 * Gives the attribution service the player's stored id before starting it, so the id is already
 * set when the service starts.
 */
#include "src/monetisation/HalvioSingular.h"

#include "src/devtools/Logs.h"

#include "sdk/Services.h"
#include "src/persistence/Storage.h"

namespace Halvio {

void HalvioSingular::Initialize() {
    Logs::I("Initializing attribution");
    sdk::Attribution& attribution = sdk::Services::Current().Attribution();
    attribution.SetCustomUserId(Storage::UserId.Value());
    attribution.Initialize();
}

} // namespace Halvio
