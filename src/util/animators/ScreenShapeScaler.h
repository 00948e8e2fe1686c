// Scales an object uniformly by the device's screen class, so a decoration drawn for a phone can be
// made smaller on a tall phone or larger on a tablet. The three values come with the scene.
#pragma once

#include "engine/core/Object.h"
#include "src/util/ScreenShape.h"

#include <string>

namespace Halvio {

class AspectRatioScaler : public eng::Component {
  public:
    std::string currentAspectRatio; // a note for the scene's author; not read
    float RATIO_TALL = 1.0f;
    float RATIO_NORMAL = 1.0f;
    float RATIO_TABLETS = 1.0f;

    // The scale for a screen class: normal phones, tablets, and everything taller or squarer.
    float ScaleFor(AspectRatio ratio) const;
    void Scale();

  protected:
    void Start() override { Scale(); }
};

} // namespace Halvio
