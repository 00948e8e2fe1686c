/*
 * Runs one prefs sub-command against a Store and turns the outcome into an exit code.
 * RunPrefsCommand builds a Command, whose Run picks a handler by the first argument; the handler
 * has Expect check the argument count before it reads further ones. Results go to out and messages
 * to err. Usage answers a badly formed call with 2, and Failed answers an operation that did not
 * succeed with 1.
 */
#include "engine/store/PrefsCommand.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <ostream>
#include <system_error>

#include "engine/store/Store.h"

namespace eng {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: prefs list | get KEY | set KEY int|float|string VALUE | delete KEY | clear\n";

// to_chars ignores the locale and writes the shortest float text that reads back as the same
// value. It adds no terminator, so the string is cut at r.ptr.
std::string FormatValue(const StoreValue& value) {
    char buf[64];
    std::to_chars_result r{};
    switch (TypeOf(value)) {
    case StoreType::Int:
        r = std::to_chars(buf, buf + sizeof buf, std::get<std::int64_t>(value));
        break;
    case StoreType::Float:
        r = std::to_chars(buf, buf + sizeof buf, std::get<float>(value));
        break;
    case StoreType::String:
        return std::get<std::string>(value);
    }
    return std::string(buf, r.ptr);
}

// Keeps each entry of List on one line with tabs only between its fields. The backslash is escaped
// too, so a real tab and a typed \t stay distinct; byte 0x1b comes out as \x1b.
std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they go through unchanged, which keeps UTF-8 text intact.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (u < 0x20 || u == 0x7f) {
                out += "\\x";
                out += kHex[u >> 4];
                out += kHex[u & 0xf];
            } else {
                out += c;
            }
        }
    }
    return out;
}

// Parses `text` as `type`; on failure returns nullopt with the reason in `error`.
std::optional<StoreValue> ParseValue(StoreType type, const std::string& text, std::string& error) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const std::string name(StoreTypeName(type));
    if (type == StoreType::String) return StoreValue(text);
    if (type == StoreType::Int) {
        std::int64_t v = 0;
        auto [ptr, ec] = std::from_chars(first, last, v);
        // Requiring ptr == last rejects trailing text such as 12abc. Values are held to the range
        // of int although the store's type is 64 bits wide.
        if (ec == std::errc() && ptr == last && v >= INT_MIN && v <= INT_MAX) return StoreValue(v);
        // A fully parsed number that gets here failed the int limits: 3000000000 fits in 64 bits
        // but is reported as out of range.
        bool outOfRange = ec == std::errc::result_out_of_range || (ec == std::errc() && ptr == last);
        error = "'" + text + "' is " + (outOfRange ? "out of range for " : "not an ") + name;
        return std::nullopt;
    }
    float v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // from_chars accepts the word nan, so it needs a test of its own; inf passes.
    if (ec == std::errc() && ptr == last && !std::isnan(v)) return StoreValue(v);
    if (ec == std::errc::result_out_of_range)
        error = "'" + text + "' is out of range for " + name;
    else if (ec == std::errc() && ptr == last)
        error = "'" + text + "' is NaN, which cannot be saved as a " + name;
    else
        error = "'" + text + "' is not a " + name;
    return std::nullopt;
}

} // namespace

// An exact key decides at once, even after a family has matched. Among families the longest prefix
// wins: with "level" and "level.best" declared, "level.best.3" takes the type of the second. Of
// two equally long matches the first stays.
std::optional<StoreType> DeclaredTypeOf(const std::vector<DeclaredKey>& declared, std::string_view key) {
    const DeclaredKey* best = nullptr;
    for (const DeclaredKey& d : declared) {
        if (!d.family) {
            if (d.key == key) return d.type;
            continue;
        }
        // The key must be longer than the prefix, so a family does not cover its bare prefix.
        if (key.size() > d.key.size() && key.starts_with(d.key) && (!best || d.key.size() > best->key.size()))
            best = &d;
    }
    if (best) return best->type;
    return std::nullopt;
}

namespace {

class Command {
  public:
    Command(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const std::vector<DeclaredKey>& declared)
        : store_(store), args_(args), out_(out), err_(err), declared_(declared) {}

    int Run() {
        // Must come first: the lines below, Failed and Expect all read args_[0].
        if (args_.empty()) return Usage("missing sub-command");
        const std::string& sub = args_[0];
        if (sub == "list") return List();
        if (sub == "get") return Get();
        if (sub == "set") return Set();
        if (sub == "delete") return Delete();
        if (sub == "clear") return Clear();
        return Usage("unknown sub-command '" + sub + "'");
    }

  private:
    int Usage(const std::string& message) {
        err_ << "prefs: " << message << '\n' << kUsageText;
        return kUsage;
    }
    int Failed(const std::string& message) {
        err_ << "prefs: " << args_[0] << ": " << message << '\n';
        return kFailed;
    }
    // Checks there are exactly `count` words after the sub-command; names what is wrong if not.
    bool Expect(std::size_t count, std::initializer_list<const char*> names, int& code) {
        // Cannot wrap below zero, because Run has already turned away an empty list.
        const std::size_t have = args_.size() - 1;
        if (have < count) {
            // The number of words present is also the index of the first missing name: "set
            // volume" has one, so the message asks for the type. The list must therefore name at
            // least count words.
            code = Usage(args_[0] + ": missing " + *(names.begin() + have));
            return false;
        }
        if (have > count) {
            code = Usage(args_[0] + ": unexpected argument '" + args_[count + 1] + "'");
            return false;
        }
        return true;
    }

    int List() {
        int code = kOk;
        if (!Expect(0, {}, code)) return code;
        for (const StoreEntry& e : store_.Entries()) {
            out_ << Escape(e.key) << '\t' << StoreTypeName(TypeOf(e.value)) << '\t'
                 << Escape(FormatValue(e.value)) << '\n';
        }
        return kOk;
    }

    int Get() {
        int code = kOk;
        if (!Expect(1, {"key"}, code)) return code;
        std::optional<StoreValue> value = store_.Find(args_[1]);
        if (!value) return Failed("no such key '" + args_[1] + "'");
        // Printed without escaping, unlike in List, so a caller gets the text exactly as stored.
        out_ << FormatValue(*value) << '\n';
        return kOk;
    }

    int Set() {
        int code = kOk;
        if (!Expect(3, {"key", "type (int, float or string)", "value"}, code)) return code;
        const std::string& key = args_[1];
        std::optional<StoreType> type = StoreTypeFromName(args_[2]);
        if (!type) return Usage("set: unknown type '" + args_[2] + "' (expected int, float or string)");
        // Checked before the value is parsed, so a wrong type is reported ahead of a bad value. A
        // key that matches no declaration may take any type.
        if (std::optional<StoreType> want = DeclaredTypeOf(declared_, key); want && *want != *type)
            return Usage("set: '" + key + "' is read by the game as " + std::string(StoreTypeName(*want)) +
                         ", not " + std::string(StoreTypeName(*type)) + " (use: set " + key + " " +
                         std::string(StoreTypeName(*want)) + " VALUE)");
        std::string error;
        std::optional<StoreValue> value = ParseValue(*type, args_[3], error);
        if (!value) return Usage("set: " + error);
        if (!store_.Set(key, *value)) return Failed("could not save '" + key + "'");
        return kOk;
    }

    int Delete() {
        int code = kOk;
        if (!Expect(1, {"key"}, code)) return code;
        // Asking first lets an absent key and a failed deletion give different messages, though
        // both exit with 1.
        if (!store_.HasKey(args_[1])) return Failed("no such key '" + args_[1] + "'");
        if (!store_.DeleteKey(args_[1])) return Failed("could not delete '" + args_[1] + "'");
        return kOk;
    }

    int Clear() {
        int code = kOk;
        if (!Expect(0, {}, code)) return code;
        return store_.DeleteAll() ? kOk : Failed("could not delete the saved values");
    }

    // Held by reference, so the caller's objects must outlive the Command; RunPrefsCommand creates
    // and runs it in a single expression.
    Store& store_;
    const std::vector<std::string>& args_;
    std::ostream& out_;
    std::ostream& err_;
    const std::vector<DeclaredKey>& declared_;
};

} // namespace

int RunPrefsCommand(Store& store, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const std::vector<DeclaredKey>& declared) {
    return Command(store, args, out, err, declared).Run();
}

} // namespace eng
