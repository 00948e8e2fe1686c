// `plate-runner prefs ...` as a player or a tester types it: exit code, output, and what the
// saved values look like afterwards.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <limits>
#include <sstream>

#include "engine/store/PrefsCommand.h"
#include "engine/store/Store.h"
#include "tests/support/ScratchDir.h"

namespace eng {
namespace {

// Drives RunPrefsCommand in process, with string streams in place of the terminal, and checks the
// exit code, both streams and the store that is left. RunPrefs packs one invocation into a
// PrefsRun; the tests then send `list` or `get` down the same path to read the result back. The
// codes expected here are 0 for success, 1 for a key that does not exist and 2 for a refused
// command line. Memory stores serve until the last test, which needs a file to reopen.
struct PrefsRun {
    int code;
    std::string out;
    std::string err;
};

// Each call gets its own streams, so output from an earlier command on the same store cannot leak
// into a later check. With `declared` left empty no key has a fixed type, and `set` may turn an
// int into a float.
PrefsRun RunPrefs(Store& store, const std::vector<std::string>& args,
                  const std::vector<DeclaredKey>& declared = {}) {
    std::ostringstream out, err;
    const int code = RunPrefsCommand(store, args, out, err, declared);
    return {code, out.str(), err.str()};
}

// Holds one value of each type. kSampleList spells out the same three entries, so the two must
// change together.
std::unique_ptr<Store> SampleStore() {
    auto store = OpenMemoryStore();
    store->SetInt("levelTotal", 12);
    store->SetFloat("musicVolume", 0.5f);
    store->SetString("playerName", "Ann");
    return store;
}

// What `list` prints for SampleStore: key, type and value separated by tabs, one entry per line,
// sorted by key. The order is part of the check: rows that set `a` expect it in front of
// levelTotal.
constexpr const char* kSampleList = "levelTotal\tint\t12\nmusicVolume\tfloat\t0.5\nplayerName\tstring\tAnn\n";

// One row of the command table. `out` and `listAfter` are compared whole, while `errHas` looks
// only for parts, so a message may be reworded as long as it keeps those words.
struct PrefsCase {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::vector<std::string> errHas; // every one must appear in err; err must be empty if none
    std::string listAfter;           // `list` once the command ran
};

TEST(PrefsCommand, CommandTable) {
    const PrefsCase cases[] = {
        {{"list"}, 0, kSampleList, {}, kSampleList},
        {{"get", "levelTotal"}, 0, "12\n", {}, kSampleList},
        {{"get", "musicVolume"}, 0, "0.5\n", {}, kSampleList},
        {{"get", "playerName"}, 0, "Ann\n", {}, kSampleList},
        {{"get", "nope"}, 1, "", {"no such key", "nope"}, kSampleList},
        {{"set", "levelTotal", "int", "13"},
         0,
         "",
         {},
         "levelTotal\tint\t13\nmusicVolume\tfloat\t0.5\nplayerName\tstring\tAnn\n"},
        {{"set", "levelTotal", "int", "-2147483648"},
         0,
         "",
         {},
         "levelTotal\tint\t-2147483648\nmusicVolume\tfloat\t0.5\nplayerName\tstring\tAnn\n"},
        {{"set", "levelTotal", "float", "2.25"},
         0,
         "",
         {},
         "levelTotal\tfloat\t2.25\nmusicVolume\tfloat\t0.5\nplayerName\tstring\tAnn\n"},
        {{"set", "a", "string", ""}, 0, "", {}, std::string("a\tstring\t\n") + kSampleList},
        {{"set", "a", "string", "two words"}, 0, "", {}, std::string("a\tstring\ttwo words\n") + kSampleList},
        {{"set", "musicVolume", "float", "inf"},
         0,
         "",
         {},
         "levelTotal\tint\t12\nmusicVolume\tfloat\tinf\nplayerName\tstring\tAnn\n"},
        {{"delete", "musicVolume"}, 0, "", {}, "levelTotal\tint\t12\nplayerName\tstring\tAnn\n"},
        {{"delete", "nope"}, 1, "", {"no such key", "nope"}, kSampleList},
        {{"clear"}, 0, "", {}, ""},
        // Bad command lines: exit 2, the message names the offending word, nothing changes.
        {{}, 2, "", {"missing sub-command", "usage"}, kSampleList},
        {{"frobnicate"}, 2, "", {"frobnicate", "usage"}, kSampleList},
        {{"get"}, 2, "", {"missing key"}, kSampleList},
        {{"delete"}, 2, "", {"missing key"}, kSampleList},
        {{"set"}, 2, "", {"missing key"}, kSampleList},
        {{"set", "levelTotal"}, 2, "", {"missing type"}, kSampleList},
        {{"set", "levelTotal", "int"}, 2, "", {"missing value"}, kSampleList},
        {{"set", "levelTotal", "double", "1"}, 2, "", {"double", "int, float or string"}, kSampleList},
        {{"set", "levelTotal", "int", "abc"}, 2, "", {"abc", "int"}, kSampleList},
        {{"set", "levelTotal", "int", "12.5"}, 2, "", {"12.5", "int"}, kSampleList},
        {{"set", "levelTotal", "int", " 12"}, 2, "", {"' 12'", "int"}, kSampleList},
        {{"set", "levelTotal", "int", ""}, 2, "", {"''", "int"}, kSampleList},
        {{"set", "levelTotal", "int", "2147483648"},
         2,
         "",
         {"2147483648", "out of range", "int"},
         kSampleList},
        {{"set", "levelTotal", "int", "99999999999999999999"},
         2,
         "",
         {"99999999999999999999", "out of range"},
         kSampleList},
        {{"set", "musicVolume", "float", "loud"}, 2, "", {"loud", "float"}, kSampleList},
        {{"set", "musicVolume", "float", "0.5f"}, 2, "", {"0.5f", "float"}, kSampleList},
        {{"set", "musicVolume", "float", "1e99"}, 2, "", {"1e99", "out of range", "float"}, kSampleList},
        {{"set", "musicVolume", "float", "nan"}, 2, "", {"nan", "NaN"}, kSampleList},
        {{"set", "a", "string", "x", "y"}, 2, "", {"unexpected argument 'y'"}, kSampleList},
        {{"get", "levelTotal", "extra"}, 2, "", {"unexpected argument 'extra'"}, kSampleList},
        {{"list", "all"}, 2, "", {"unexpected argument 'all'"}, kSampleList},
        {{"clear", "now"}, 2, "", {"unexpected argument 'now'"}, kSampleList},
    };
    for (const PrefsCase& c : cases) {
        std::string line = "prefs";
        // Brackets mark where each argument begins and ends in a failure trace: an empty value
        // shows as [] and a leading space as [ 12].
        for (const std::string& a : c.args)
            line += " [" + a + "]";
        SCOPED_TRACE(line);

        // A new store per row, so a row that clears or deletes cannot affect the ones after it.
        auto store = SampleStore();
        const PrefsRun r = RunPrefs(*store, c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, c.out);
        if (c.errHas.empty()) {
            EXPECT_EQ(r.err, "");
        }
        for (const std::string& part : c.errHas)
            EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        // Reading back through `list` shows types as well as values, so a refused `set` that
        // altered only the type would still be caught.
        EXPECT_EQ(RunPrefs(*store, {"list"}).out, c.listAfter);
    }
}

TEST(PrefsCommand, DeclaredKeysTakeOnlyTheirOwnType) {
    // The first two entries name one exact key. The `true` flag makes an entry a family, covering
    // keys that start with its name and continue past it. skin_unlocked_plate_epic2 starts with
    // both family names and follows the longer one, so it takes a string.
    const std::vector<DeclaredKey> declared = {
        {"levelTotal", StoreType::Int},
        {"musicVolume", StoreType::Float},
        {"skin_unlocked_plate", StoreType::Int, true},
        {"skin_unlocked_plate_epic", StoreType::String, true}, // a longer family wins over a shorter
    };
    // Every row must be a `set` with all four words, because the loop reads args[1], args[2] and
    // args[3] as key, type and value without checking the length.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::vector<std::string> errHas;
    } cases[] = {
        {{"set", "levelTotal", "float", "2.5"}, 2, {"'levelTotal'", "int, not float", "set levelTotal int"}},
        {{"set", "levelTotal", "string", "3"}, 2, {"int, not string"}},
        {{"set", "levelTotal", "int", "3"}, 0, {}},
        {{"set", "musicVolume", "int", "1"}, 2, {"float, not int"}},
        {{"set", "musicVolume", "float", "1"}, 0, {}},
        {{"set", "skin_unlocked_plate3", "string", "yes"}, 2, {"'skin_unlocked_plate3'", "int, not string"}},
        {{"set", "skin_unlocked_plate3", "int", "1"}, 0, {}},
        {{"set", "skin_unlocked_plate_epic2", "int", "1"}, 2, {"string, not int"}},
        // The family's bare prefix is no member of it, and an undeclared key takes any type.
        {{"set", "skin_unlocked_plate", "string", "x"}, 0, {}},
        {{"set", "playerName", "float", "1"}, 0, {}},
        // A value that does not parse is still reported as such, after the type check passes.
        {{"set", "levelTotal", "int", "abc"}, 2, {"'abc' is not an int"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2] + " " + c.args[3]);
        auto store = SampleStore();
        const std::string before = RunPrefs(*store, {"list"}).out;
        const PrefsRun r = RunPrefs(*store, c.args, declared);
        EXPECT_EQ(r.code, c.code);
        for (const std::string& part : c.errHas)
            EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        if (c.code != 0) {
            EXPECT_EQ(RunPrefs(*store, {"list"}).out, before) << "a refused set changes nothing";
        } else {
            EXPECT_EQ(r.err, "");
            // The value must come back as it was typed, so an accepted row needs text that `get`
            // prints unchanged, such as `1` for a float.
            EXPECT_EQ(RunPrefs(*store, {"get", c.args[1]}).out, c.args[3] + "\n");
        }
    }
}

TEST(PrefsCommand, FloatsPrintRoundTrippably) {
    // Picked for being hard to print. 0.1 and 1/3 have no exact binary form, and the smallest
    // denormal and FLT_MAX sit at the ends of the finite range. 16777217 is 2^24 + 1, which a
    // float cannot hold, so the literal is already 16777216 when it is stored.
    const float values[] = {0.1f,        1.0f / 3.0f,
                            -0.0f,       std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,     -std::numeric_limits<float>::infinity(),
                            16777217.0f, 1e-10f};
    for (float v : values) {
        auto store = OpenMemoryStore();
        ASSERT_TRUE(store->SetFloat("f", v));
        const PrefsRun got = RunPrefs(*store, {"get", "f"});
        ASSERT_EQ(got.code, 0);
        // Drops the newline that `get` adds, which is not part of the value.
        const std::string text = got.out.substr(0, got.out.size() - 1);

        // What `get` prints, fed back through `set`, is the same float to the bit.
        auto other = OpenMemoryStore();
        // Negative zero and negative infinity print with a leading minus, so `set` has to accept
        // such a word as a value.
        ASSERT_EQ(RunPrefs(*other, {"set", "f", "float", text}).code, 0) << text;
        // Bits are compared because -0.0 == 0.0 would hide a lost sign. The fallback 42 is not
        // among the tested values, so a missing key cannot pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(other->GetFloat("f", 42.0f)), std::bit_cast<std::uint32_t>(v))
            << text;
        // The longest shortest-form text here is FLT_MAX as 3.4028235e+38, 13 characters.
        EXPECT_LE(text.size(), 14u) << text; // shortest form, not a 17-digit dump
    }
}

TEST(PrefsCommand, ListKeepsOneEntryPerLine) {
    auto store = OpenMemoryStore();
    // A raw tab or newline would break the line into false fields or entries, so `list` escapes
    // both. The backslash is escaped too, or a stored backslash followed by n would look like a
    // newline.
    store->SetString("a\tb", "line1\nline2\\");
    // The explicit length 4 keeps the zero byte in the key; built from the bare literal, the
    // string would end before it. Control bytes like these print as \x and two hex digits.
    store->SetString(std::string("nul\0", 4), std::string("\x01\x7f", 2));
    // An empty key is accepted and sorts first, so its line begins with the tab.
    store->SetString("", "empty key");
    EXPECT_EQ(RunPrefs(*store, {"list"}).out, "\tstring\tempty key\n"
                                              "a\\tb\tstring\tline1\\nline2\\\\\n"
                                              "nul\\x00\tstring\t\\x01\\x7f\n");
    // `get` gives the bytes as stored.
    EXPECT_EQ(RunPrefs(*store, {"get", "a\tb"}).out, "line1\nline2\\\n");
}

TEST(PrefsCommand, EditsReachTheFileForTheNextRun) {
    test::ScratchDir dir;
    const std::string file = dir.File("prefs.sqlite");
    {
        // The inner scope destroys this store before the file is opened again, so the checks below
        // read from a new store and not from this one's state.
        auto store = OpenFileStore(file);
        ASSERT_EQ(RunPrefs(*store, {"set", "levelTotal", "int", "7"}).code, 0);
        // The quote, semicolon and dashes would change the statement if the value were pasted into
        // SQL text; it has to come back as plain data.
        ASSERT_EQ(RunPrefs(*store, {"set", "playerName", "string", "Robert'); DROP TABLE entries;--"}).code,
                  0);
    }
    auto store = OpenFileStore(file);
    EXPECT_EQ(store->GetInt("levelTotal"), 7);
    const PrefsRun list = RunPrefs(*store, {"list"});
    EXPECT_EQ(list.out, "levelTotal\tint\t7\nplayerName\tstring\tRobert'); DROP TABLE entries;--\n");
}

} // namespace
} // namespace eng
