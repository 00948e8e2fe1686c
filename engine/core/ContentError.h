// What went wrong in a content file: the file, the object path, the field and a message that says
// how to fix it. Loading never throws at the game; it hands one of these back instead.
#pragma once

#include <string>

namespace eng {

struct ContentError {
    std::string file;       // as shown to the user, e.g. "content/prefabs/Ball.json"
    std::string objectPath; // "Ball/Arm"; empty for file-level problems and assets
    std::string field;      // "Spinner.speed", "position", "template"; empty when not about a field
    std::string message;    // what is wrong and, where we can tell, how to fix it
    int line = 0;           // 1-based, only for JSON syntax errors
    int column = 0;

    // One line: `content/prefabs/Ball.json: object "Ball/Arm", field "Spinner.speed": expected ...`
    std::string ToString() const;
};

} // namespace eng
