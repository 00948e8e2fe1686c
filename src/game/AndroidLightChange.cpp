/*
 * Picks rendering values by platform when the component starts: outside Android the light keeps
 * its intensity while the materials still get values of their own, and an absent light or material
 * is skipped.
 */
#include "src/game/AndroidLightChange.h"

#include "engine/render/Light.h"
#include "src/startup/PlatformUtils.h"

namespace Halvio {

void AndroidLightChange::Start() {
    const bool android = PlatformUtils::isAndroid();
    if (android)
        if (eng::Light* light = GetObject().GetComponent<eng::Light>()) light->intensity = 0.6f;
    if (playerMaterial) {
        playerMaterial->SetFloat("_Metallic", android ? 0.5f : 0.8f);
        playerMaterial->SetFloat("_Smoothness", android ? 0.2f : 0.5f);
    }
    if (cubesMaterial) {
        cubesMaterial->SetFloat("_Metallic", android ? 0.5f : 0.6f);
        cubesMaterial->SetFloat("_Smoothness", android ? 0.2f : 1.0f);
    }
}

} // namespace Halvio
