// What the monetisation classes keep "statically": one copy per engine context, so a fresh context
// (a test, a run) starts with none of it. Internal to src/monetisation.
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Object.h"

#include <string>

namespace Halvio {

class AdManager;

struct MonetisationState : eng::Subsystem {
    // HalvioAB
    std::string cachedCohort;
    // HalvioGA
    bool gaInitialized = false;
    // AdManager and its listeners
    bool appCameBackLeftGameForAd = false;
    bool rewardedWasAdClicked = false;
    bool interstitialWasAdClicked = false;
    eng::Ref<eng::Component> adManager; // the listeners' back-reference, set by Initialize

    // The state of the current context; a throwaway copy without one.
    static MonetisationState& Current() {
        eng::Context* ctx = eng::Context::CurrentOrNull();
        if (!ctx) {
            static thread_local MonetisationState none;
            none = MonetisationState{};
            return none;
        }
        MonetisationState* s = ctx->Find<MonetisationState>();
        return s ? *s : ctx->Add<MonetisationState>();
    }
};

} // namespace Halvio
