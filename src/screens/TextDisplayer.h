// A developer's showcase, kept out of the shipped scenes: A pops the next of finishTexts on `text`
// (in with a bounce, out again 1.5 s later), D squashes the player (y and z scale to 2, lifted to
// y 1). Its keys overlap the game manager's developer keys, so it lives only in tool scenes.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/TransformRef.h"

#include <string>
#include <vector>

namespace eng {
class Text;
}

namespace Halvio {

class TextDisplayer : public eng::Component {
  public:
    eng::Ref<eng::Text> text;
    eng::TransformRef Player;
    std::vector<std::string> finishTexts;
    int index = 0; // the next text to show

    void ShowNextText();
    void SquashPlayer();

  protected:
    void Update() override;
};

} // namespace Halvio
