/*
 * Ties each monetisation component type to the text name it is registered under. The names are
 * plain strings, so renaming a class leaves them unchanged, while editing one breaks content that
 * uses the old name.
 */
#include "src/monetisation/MonetisationSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "src/monetisation/AdManager.h"
#include "src/monetisation/ATConsent.h"
#include "src/monetisation/FBMgr.h"
#include "src/monetisation/HalvioAB.h"
#include "src/monetisation/HalvioGA.h"
#include "src/monetisation/HalvioSingular.h"

namespace Halvio {

void RegisterMonetisation(eng::ComponentRegistry& registry) {
    registry.Register<AdManager>("AdManager");
    registry.Register<HalvioAB>("HalvioAB");
    registry.Register<HalvioGA>("HalvioGA");
    registry.Register<HalvioSingular>("HalvioSingular");
    registry.Register<FBMgr>("FBMgr");
    registry.Register<ATConsent>("ATConsent");
}

} // namespace Halvio
