// Which clip a sound resource path ("Sounds/FX/WIN") plays: an entry of AudioManager's table, set
// in the scene, so effects can share the game's recorded sounds. A path without an entry is
// loaded as the clip of that name ("Sounds/FX/WIN" is assets/Sounds/FX/WIN.wav).
#pragma once

#include <string>

namespace Halvio {

struct FxClipFile {
    std::string path; // "Sounds/FX/" + the FxType name
    std::string file; // a clip name: "Sounds/Music/MainLoop" is assets/Sounds/Music/MainLoop.wav
};

} // namespace Halvio
