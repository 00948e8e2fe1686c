// The percentage shown while the start-up scenes load. It survives scene changes until the main
// scene's game manager removes it.
#pragma once

#include "src/persistence/SceneSingleton.h"

namespace eng {
class Text;
}

namespace Halvio {

class LoadingCanvas : public SceneSingleton<LoadingCanvas> {
  public:
    eng::Ref<eng::Text> text;

    // progress 0..1: "100%" within 0.01 of the end, else the whole percent. Nothing without an
    // instance.
    static void SetProgress(float progress);

  protected:
    void Awake() override;
};

} // namespace Halvio
