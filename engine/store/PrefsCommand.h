// `plate-runner prefs ...`: look at and edit the saved values from a shell.
//
//   list                              every entry as key<TAB>type<TAB>value, sorted by key
//   get KEY                           the value alone, as stored
//   set KEY int|float|string VALUE    replaces whatever KEY held
//   delete KEY
//   clear                             delete every entry
//
// Floats print as the shortest text that reads back to the same float ("0.1", "inf", "-0").
// `list` escapes backslash, tab, CR, LF and other control bytes in keys and strings (\\ \t \r \n
// \xHH) so an entry is always one line; `get` prints the value's bytes unchanged.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace eng {

class Store;

// args: the words after `prefs`. Returns the exit code: 0 done; 1 no such key, or the store could
// not save; 2 a bad command line (the message on err names the bad argument and says what fits).
int RunPrefsCommand(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace eng
