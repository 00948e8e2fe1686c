/*
 * Lets the base singleton finish its own Awake, then marks the object to survive scene changes;
 * Initialize writes a log line.
 */
#include "src/monetisation/FBMgr.h"

#include "engine/core/Object.h"
#include "src/devtools/Logs.h"

namespace Halvio {

void FBMgr::Awake() {
    SceneSingleton::Awake();
    GetObject().KeepAliveAcrossScenes();
}

void FBMgr::Initialize() {
    Logs::I("Calling FB Init");
}

void FBMgr::OnInitComplete() {}

void FBMgr::ActivateAndEnableTracking() {}

} // namespace Halvio
