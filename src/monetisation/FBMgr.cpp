#include "src/monetisation/FBMgr.h"

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "sdk/Services.h"
#include "src/devtools/Logs.h"

namespace Halvio {
namespace {

sdk::Social* Social() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    sdk::Services* services = ctx ? ctx->Find<sdk::Services>() : nullptr;
    return services ? &services->Social() : nullptr;
}

} // namespace

void FBMgr::Awake() {
    SceneSingleton::Awake();
    if (Instance() == this) GetObject().KeepAliveAcrossScenes();
}

void FBMgr::ActivateAndEnableTracking() {
    sdk::Social* social = Social();
    if (!social) return;
    social->ActivateApp();
    social->SetAdvertiserTrackingEnabled(true);
    social->SetAutoLogAppEventsEnabled(true);
    social->SetAdvertiserIDCollectionEnabled(true);
}

void FBMgr::Initialize() {
    sdk::Social* social = Social();
    if (!social) {
        Logs::I("FB Init skipped: no social SDK is installed");
        return;
    }
    if (social->IsInitialized()) {
        ActivateAndEnableTracking();
        return;
    }
    Logs::I("Calling FB Init");
    // The manager may be gone by the time the SDK answers (a test's scene, the app quitting).
    eng::Ref<eng::Component> self = SelfRef();
    social->Init(
        [self] {
            if (auto* mgr = static_cast<FBMgr*>(self.Get())) mgr->OnInitComplete();
        },
        [](bool) {});
}

void FBMgr::OnInitComplete() {
    sdk::Social* social = Social();
    if (!social || !social->IsInitialized()) {
        Ctx().GetLog().Error("Failed to Initialize the Facebook SDK");
        return;
    }
    ActivateAndEnableTracking();
    Logs::I("Properly initialized FB");
}

} // namespace Halvio
