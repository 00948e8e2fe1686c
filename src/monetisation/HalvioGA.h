// Starts the game-analytics service with a build label that tells the version, the A/B cohort
// and whether the install came from a return-on-ad-spend campaign:
//   "1.4 test1_control_roas"   (cut to the service's 32 characters)
// After Initialize the game's progression and advert events reach the service's file.
#pragma once

#include "src/persistence/SceneSingleton.h"

#include <string>
#include <string_view>

namespace Halvio {

class HalvioGA : public SceneSingleton<HalvioGA> {
  public:
    // True once the service has been started in this run (per engine context).
    static bool Initialized();
    static void SetInitialized(bool value);

    // Build settings, impression subscription, the label, the user id, then the start.
    void Initialize();

    // version + " " + cohort + "_roas" when the campaign, lower-cased, holds "roas", else "_norm".
    // Not cut: SetBuildVersion does that.
    static std::string BuildLabel(std::string_view appVersion, std::string_view cohort,
                                  std::string_view campaign);

  private:
    // Phones only: the current platform's build text, cut to 32 characters (logged when cut).
    static void SetBuildVersion(const std::string& buildVersion);
};

} // namespace Halvio
