// Starts the social network's SDK and, once it is up, reports the app's activation and switches on
// advertiser tracking, automatic app events and advertiser-id collection. Kept across scene loads.
// The start-up sequence does not call it; a failed start is only logged.
#pragma once

#include "src/persistence/SceneSingleton.h"

namespace Halvio {

class FBMgr : public SceneSingleton<FBMgr> {
  public:
    void Initialize();

  protected:
    void Awake() override;

  private:
    void OnInitComplete();
    static void ActivateAndEnableTracking();
};

} // namespace Halvio
