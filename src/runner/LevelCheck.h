// What the runner needs of a level, checked on every level copy as it is loaded: a finish line,
// a "TouchLayer" surface for the plate's cursor, balls that carry the "Sphere" tag, and a left
// and a right basket in the scene. A level that lacks any of them is refused (RunnerStartArea
// will not start it) with one message naming the template and everything missing.
#pragma once

#include <string>
#include <vector>

namespace eng {
class Object;
}

namespace Halvio {

class Basket;

class LevelCheck {
  public:
    // Each problem as a short phrase ("no finish line (a FinishLine component)"); empty when fine.
    static std::vector<std::string> Problems(eng::Object& level, const Basket* leftBasket,
                                             const Basket* rightBasket);
    // "level template levels/Level_03 refused: <problem>; <problem>".
    static std::string Message(const std::string& templatePath, const std::vector<std::string>& problems);
};

} // namespace Halvio
