// `plate-runner prefs ...`: look at and edit the saved values from a shell.
//
//   list                              every entry as key<TAB>type<TAB>value, sorted by key
//   get KEY                           the value alone, as stored
//   set KEY int|float|string VALUE    replaces whatever KEY held; a declared key takes its type only
//   delete KEY
//   clear                             delete every entry
//
// Floats print as the shortest text that reads back to the same float ("0.1", "inf", "-0").
// `list` escapes backslash, tab, CR, LF and other control bytes in keys and strings (\\ \t \r \n
// \xHH) so an entry is always one line; `get` prints the value's bytes unchanged.
#pragma once

#include "engine/store/Store.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A key the game reads with a fixed type. `set` refuses another type for it: the game would read
// its default instead and quietly start over (a float levelTotal plays level 0).
struct DeclaredKey {
    std::string key;
    StoreType type = StoreType::Int;
    bool family = false; // `key` is a prefix: "skin_unlocked_plate" declares "skin_unlocked_plate3"
};

// The declared type of `key`: an exact entry first, else the longest family prefix shorter than it.
std::optional<StoreType> DeclaredTypeOf(const std::vector<DeclaredKey>& declared, std::string_view key);

// args: the words after `prefs`. Returns the exit code: 0 done; 1 no such key, or the store could
// not save; 2 a bad command line (the message on err names the bad argument and says what fits).
int RunPrefsCommand(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const std::vector<DeclaredKey>& declared = {});

} // namespace eng
