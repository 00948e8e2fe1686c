/*
 * Looks up a key's name in a table indexed by the enum value, so the table must follow the enum's
 * order.
 */
#include "engine/platform/InputEvent.h"

namespace eng {

const char* KeyName(Key key) {
    static constexpr const char* kNames[] = {
        "None",  "A",      "B",         "C",    "D",    "E",     "F",    "G",      "H",    "I",
        "J",     "K",      "L",         "M",    "N",    "O",     "P",    "Q",      "R",    "S",
        "T",     "U",      "V",         "W",    "X",    "Y",     "Z",    "Num0",   "Num1", "Num2",
        "Num3",  "Num4",   "Num5",      "Num6", "Num7", "Num8",  "Num9", "Escape", "F1",   "F2",
        "F3",    "F4",     "F5",        "F6",   "F7",   "F8",    "F9",   "F10",    "F11",  "F12",
        "Space", "Return", "Backspace", "Tab",  "Left", "Right", "Up",   "Down"};
    // Catches a missing or extra name, but not two swapped ones. Back shares Escape's value and
    // needs no entry.
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == kKeyCount, "one name per key");
    int i = static_cast<int>(key);
    // Num0 has value 27 and finds the 28th name; Count is out of range and gives "None".
    return i >= 0 && i < kKeyCount ? kNames[i] : "None";
}

} // namespace eng
