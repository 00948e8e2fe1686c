/*
 * Turns content paths into file text, layer names and parsed templates. Paths are normalised
 * first, so that virtual files, the template cache and the read-ahead table agree on one key.
 * Before a document is built, the files it names are handed to worker threads for JSON parsing,
 * and the nested LoadTemplate() calls then pick up the results. Only that parsing and the freeing
 * of big documents leave the calling thread; the maps, file reads and template building stay on
 * it, without locks.
 */
#include "engine/core/Resources.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentJson.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/TemplateParser.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_set>

namespace eng {

namespace fs = std::filesystem;

// Files being parsed or waiting to be taken. byPath decides what is there and order is only a
// queue beside it: a path taken by a reference leaves byPath at once but stays in order until
// BuildOneReadAhead() skips it.
struct Resources::ReadAheadFiles {
    struct Parsed {
        Result<nlohmann::json> doc = ContentError{};
        bool looksLikeTemplate = false;
        std::vector<std::string> named; // the strings of doc that could be content paths
    };
    std::unordered_map<std::string, std::future<Parsed>> byPath;
    std::deque<std::string> order;          // for BuildOneReadAhead, first named first
    std::vector<std::future<void>> freeing; // big documents let go of on a worker
};

Resources::Resources(Context& ctx, fs::path contentRoot)
    : ctx_(ctx), root_(std::move(contentRoot)), ahead_(std::make_unique<ReadAheadFiles>()) {}

// Defined here, where ReadAheadFiles is complete, because the unique_ptr needs the full type to
// delete it. Destroying the futures waits for workers still running.
Resources::~Resources() = default;

// [SECTION] Content root and files

Result<std::string> Resources::ContentRootFromArgs(int argc, const char* const* argv, std::string fallback) {
    // The last option given wins, and unknown arguments are passed over without error: with
    // "--content a --content=b" the root is b.
    std::string root = std::move(fallback);
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--content") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
                return ContentError{"command line", {}, "--content", "needs a folder: --content DIR"};
            root = argv[++i];
        } else if (a.substr(0, 10) == "--content=") {
            if (a.size() == 10)
                return ContentError{"command line", {}, "--content", "needs a folder: --content=DIR"};
            root = std::string(a.substr(10));
        }
    }
    return root;
}

// What came from the old folder goes, layer names included, which are read again on next use.
// Virtual files stay, since they are keyed by content path.
void Resources::SetContentRoot(fs::path root) {
    root_ = std::move(root);
    DropReadAhead();
    cache_.clear();
    layers_.reset();
}

std::string Resources::NormalisePath(std::string_view contentPath) {
    std::string p(contentPath);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.size() > 5 && p.compare(p.size() - 5, 5, ".json") == 0) p.resize(p.size() - 5);
    // Segment by segment, so that one file has one path (the cache and the cycle check compare
    // paths) and a ".." that climbs above the root stays visible at the front (LeavesRoot).
    std::vector<std::string_view> parts;
    // With "Props/Arm/./../Ball", Props and Arm are pushed, "." is skipped, ".." pops Arm, and the
    // result is "Props/Ball". Empty parts are dropped too, so "/Props/Ball" loses its leading
    // slash and is looked up below the root. "../../x" keeps both "..", as there is nothing to
    // pop.
    std::string_view rest = p;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == ".." && !parts.empty() && parts.back() != "..")
            parts.pop_back();
        else
            parts.push_back(part);
    }
    std::string out;
    for (std::string_view part : parts)
        (out += out.empty() ? "" : "/") += part;
    return out;
}

// Looking at the front is enough, because NormalisePath() has cancelled each ".." that stays
// inside: "a/../b" is just "b". The slash in "../" lets a folder called "..x" pass.
bool Resources::LeavesRoot(std::string_view contentPath) {
    std::string p = NormalisePath(contentPath);
    return p == ".." || p.rfind("../", 0) == 0;
}

std::string Resources::FileName(std::string_view contentPath, std::string_view extension) const {
    return (root_ / (NormalisePath(contentPath) + std::string(extension))).generic_string();
}

bool Resources::Exists(std::string_view contentPath, std::string_view extension) const {
    if (LeavesRoot(contentPath)) return false;
    std::string rel = NormalisePath(contentPath) + std::string(extension);
    if (virtualFiles_.count(rel)) return true;
    std::error_code ec;
    return fs::is_regular_file(root_ / rel, ec);
}

Result<std::string> Resources::ReadText(std::string_view contentPath, std::string_view extension) const {
    std::string rel = NormalisePath(contentPath) + std::string(extension);
    // A virtual file hides a file on disk with the same path, and the size limit below does not
    // apply to it.
    if (auto it = virtualFiles_.find(rel); it != virtualFiles_.end()) return it->second;
    std::string shown = FileName(contentPath, extension);
    if (LeavesRoot(contentPath))
        return ContentError{shown,
                            {},
                            {},
                            "the path \"" + std::string(contentPath) + "\" leaves the content root (" +
                                root_.generic_string() + ")"};
    std::error_code ec;
    if (!fs::is_regular_file(root_ / rel, ec))
        return ContentError{shown, {}, {}, "no such file (content root: " + root_.generic_string() + ")"};
    if (auto size = fs::file_size(root_ / rel, ec); !ec && size > limits::kMaxContentFileBytes)
        return ContentError{shown,
                            {},
                            {},
                            "the file holds " + std::to_string(size) + " bytes; content files hold at most " +
                                std::to_string(limits::kMaxContentFileBytes >> 20) + " MiB"};
    std::ifstream in(root_ / rel, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return ContentError{shown, {}, {}, "the file cannot be read"};
    return text.str();
}

std::vector<std::string> Resources::ListFolder(std::string_view folder, std::string_view extension) const {
    std::string prefix = NormalisePath(folder);
    // The slash keeps "ui" from matching "uikit/Menu"; an empty folder keeps an empty prefix and
    // lists the whole content root.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    // The set merges a virtual file and its twin on disk into one entry and sorts the result, so
    // the load order does not depend on how the file system lists a folder.
    std::set<std::string> found;
    auto add = [&](const std::string& rel) {
        if (rel.size() > extension.size() &&
            rel.compare(rel.size() - extension.size(), extension.size(), extension) == 0)
            found.insert(rel.substr(0, rel.size() - extension.size()));
    };
    for (auto& [rel, text] : virtualFiles_)
        if (rel.compare(0, prefix.size(), prefix) == 0) add(rel);
    std::error_code ec;
    fs::path dir = root_ / prefix;
    if (fs::is_directory(dir, ec))
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) add(fs::relative(it->path(), root_, ec).generic_string());
    return {found.begin(), found.end()};
}

void Resources::AddVirtualFile(std::string_view contentPath, std::string text, std::string_view extension) {
    std::string rel = NormalisePath(contentPath) + std::string(extension);
    virtualFiles_[rel] = std::move(text);
    // A template cached from the old text must be parsed again. The path may stay in the
    // read-ahead queue, as BuildOneReadAhead() skips what byPath no longer holds.
    cache_.erase(NormalisePath(contentPath));
    if (extension == ".json") ahead_->byPath.erase(NormalisePath(contentPath)); // parsed from the old text
}

// [SECTION] Layers

void Resources::SetLayerNames(std::vector<std::string> names) {
    names.resize(std::min<size_t>(names.size(), 32));
    layers_ = std::move(names);
}

// Sets layers_ only on success, so a broken settings file is read and reported again at the next
// LayerIndex(). With no file there is one layer, "Default", at index 0.
Result<void> Resources::LoadLayerNames() {
    const char* path = "settings/physics";
    if (!Exists(path)) {
        layers_ = std::vector<std::string>{"Default"};
        return {};
    }
    auto text = ReadText(path);
    if (!text) return text.Error();
    auto doc = ParseContentJson(*text, FileName(path));
    if (!doc) return doc.Error();
    ContentError err{FileName(path), {}, "layers", {}};
    auto it = doc->is_object() ? doc->find("layers") : doc->end();
    if (!doc->is_object() || it == doc->end() || !it->is_array()) {
        err.message = "expected {\"layers\": [\"Default\", ...]} with a layer name per number";
        return err;
    }
    if (it->size() > 32) {
        err.message = "at most 32 layers";
        return err;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string()) {
            err.field = "layers[" + std::to_string(i) + "]";
            err.message = "expected a layer name (\"\" for an unused number)";
            return err;
        }
        names.push_back((*it)[i].get<std::string>());
    }
    layers_ = std::move(names);
    return {};
}

// Falls back where LayerIndex() fails: a broken file is logged once and replaced by "Default",
// which also ends the errors from LayerIndex(). The reference holds until the names are set again
// or the content root changes.
const std::vector<std::string>& Resources::LayerNames() {
    if (!layers_) {
        auto r = LoadLayerNames();
        if (!r) {
            ctx_.GetLog().Error(r.Error().ToString());
            layers_ = std::vector<std::string>{"Default"};
        }
    }
    return *layers_;
}

Result<int> Resources::LayerIndex(std::string_view name) {
    if (!layers_) {
        auto r = LoadLayerNames();
        if (!r) return r.Error();
    }
    const auto& names = *layers_;
    // Blank names are skipped so that asking for "" does not find an unused number; of two equal
    // names the lower index wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    std::string known;
    for (auto& n : names)
        if (!n.empty()) known += (known.empty() ? "" : ", ") + n;
    return ContentError{{}, {}, {}, "unknown layer \"" + std::string(name) + "\" (layers: " + known + ")"};
}

// [SECTION] Templates

bool Resources::IsLoading(std::string_view path) const {
    std::string p = NormalisePath(path);
    return std::find(loading_.begin(), loading_.end(), p) != loading_.end();
}

std::string Resources::LoadingChain() const {
    std::string s;
    for (auto& p : loading_)
        s += (s.empty() ? "" : " -> ") + p;
    return s;
}

// Only successes are cached, so a failed template is read and reported afresh at each request.
// Asking the cache before the cycle check is sound, because a template enters it only once fully
// parsed.
Result<TemplatePtr> Resources::LoadTemplate(std::string_view path) {
    std::string p = NormalisePath(path);
    if (auto it = cache_.find(p); it != cache_.end()) return it->second;
    // If A includes B and B includes A, loading_ holds A and B when A is asked for again, and the
    // message reads "A -> B -> A".
    if (IsLoading(p))
        return ContentError{
            FileName(p), {}, {}, "the template includes itself (" + LoadingChain() + " -> " + p + ")"};
    if (LeavesRoot(p))
        return ContentError{FileName(p), {}, {}, "template paths stay inside the content root"};
    // loading_ holds the templates now open, so with a limit of 3 a fourth nested one is refused.
    // A scene does not push itself and so does not count as a level.
    if (loading_.size() >= static_cast<size_t>(limits::kMaxTemplateNesting))
        return ContentError{FileName(p),
                            {},
                            {},
                            "templates nest deeper than " + std::to_string(limits::kMaxTemplateNesting) +
                                " levels (" + LoadingChain() + " -> " + p + ")"};
    auto r = LoadTemplateFile(p);
    if (r) cache_[p] = *r;
    return r;
}

Result<TemplatePtr> Resources::LoadTemplateFile(const std::string& path) {
    const std::string shown = FileName(path);
    const ComponentRegistry* registry = ctx_.Find<ComponentRegistry>();
    if (!registry) return ContentError{shown, {}, {}, "no ComponentRegistry service in the context"};
    Result<nlohmann::json> doc = ContentError{};
    bool readAhead = false;
    if (auto it = ahead_->byPath.find(path); it != ahead_->byPath.end()) {
        // Blocks until the worker is done. A future gives its value once, so the entry is erased;
        // that must happen before ReadAheadNamed(), which adds to byPath and may invalidate the
        // iterator.
        ReadAheadFiles::Parsed parsed = it->second.get();
        ahead_->byPath.erase(it);
        doc = std::move(parsed.doc);
        ReadAheadNamed(parsed.named);
        readAhead = true;
    } else {
        auto text = ReadText(path);
        if (!text) return text.Error();
        doc = ParseContentJson(*text, shown);
        if (doc) ReadAhead(*doc);
    }
    if (!doc) return doc.Error();

    Result<TemplatePtr> result = ContentError{};
    {
        loading_.push_back(path);
        // Takes the path off on every way out, an exception included; a path left behind would
        // make later loads report a cycle that is not there.
        struct Pop {
            std::vector<std::string>& v;
            ~Pop() { v.pop_back(); }
        } pop{loading_};
        try {
            TemplateParser parser(*this, *registry, ctx_.Find<Assets>(), path, shown, false);
            result = parser.Parse(*doc);
        } catch (const std::exception& e) {
            // A parser bug must not take the game down with it; the file is still named.
            result = ContentError{shown, {}, {}, std::string("internal error while parsing: ") + e.what()};
        }
    }
    // A level's document is thousands of small allocations; a worker gives them back.
    if (readAhead) {
        // If no thread can be started, the document is simply freed on this one. The future is
        // stored because dropping one from std::async would wait for the worker on the spot.
        try {
            ahead_->freeing.push_back(
                std::async(std::launch::async, [d = std::move(*doc)]() mutable { d = {}; }));
        } catch (const std::system_error&) {
        }
    }
    return result;
}

std::vector<TemplatePtr> Resources::LoadAllTemplates(std::string_view folder,
                                                     std::vector<ContentError>* errors) {
    std::vector<TemplatePtr> out;
    for (const std::string& path : ListFolder(folder)) {
        auto r = LoadTemplate(path);
        if (r) {
            out.push_back(*r);
        } else {
            ctx_.GetLog().Error(r.Error().ToString());
            if (errors) errors->push_back(r.Error());
        }
    }
    return out;
}

// A scene is parsed afresh on each call and does not enter cache_, while the templates loaded for
// it do.
Result<TemplatePtr> Resources::LoadScene(std::string_view name) {
    std::string path = "scenes/" + NormalisePath(name);
    const std::string shown = FileName(path);
    const ComponentRegistry* registry = ctx_.Find<ComponentRegistry>();
    if (!registry) return ContentError{shown, {}, {}, "no ComponentRegistry service in the context"};
    auto text = ReadText(path);
    if (!text) return text.Error();
    auto doc = ParseContentJson(*text, shown);
    if (!doc) return doc.Error();
    ReadAhead(*doc);
    // What the scene named and never asked for goes; a later load reads the files afresh.
    struct Drop {
        Resources& r;
        // Runs on failure too, and only after the parser has finished, so the files it may still
        // take are not lost early.
        ~Drop() { r.DropReadAhead(); }
    } drop{*this};
    try {
        TemplateParser parser(*this, *registry, ctx_.Find<Assets>(), path, shown, true);
        return parser.Parse(*doc);
    } catch (const std::exception& e) {
        return ContentError{shown, {}, {}, std::string("internal error while parsing: ") + e.what()};
    }
}

void Resources::ClearCache() {
    DropReadAhead();
    cache_.clear();
}

// [SECTION] Reading ahead

namespace {

// A string that could name a content file: a folder and a name, no spaces, not absurdly long.
bool LooksLikeContentPath(const std::string& s) {
    // The filter may be loose: an object path such as "Arm/Hand" passes, and ReadAheadNamed()
    // drops it when no such file exists. A name without a folder does not pass and is loaded when
    // asked for.
    if (s.size() < 3 || s.size() > 200 || s.find('/') == std::string::npos) return false;
    return std::none_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

void CollectPaths(const nlohmann::json& v, std::vector<std::string>& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (LooksLikeContentPath(s)) out.push_back(s);
    } else if (v.is_object() || v.is_array()) {
        for (const auto& child : v)
            CollectPaths(child, out);
    }
}

} // namespace

std::vector<std::string> Resources::ReadAhead(const nlohmann::json& doc) {
    std::vector<std::string> candidates;
    CollectPaths(doc, candidates);
    return ReadAheadNamed(candidates);
}

std::vector<std::string> Resources::ReadAheadPath(std::string_view contentPath) {
    if (Exists(contentPath)) return ReadAheadNamed({std::string(contentPath)});
    return ReadAheadNamed(ListFolder(contentPath));
}

std::vector<std::string> Resources::ReadAheadNamed(const std::vector<std::string>& candidates) {
    std::vector<std::string> started;
    // A level names the same few prefabs hundreds of times: each string is looked at once.
    std::unordered_set<std::string_view> seen;
    for (const std::string& raw : candidates) {
        if (!seen.insert(raw).second) continue;
        std::string p = NormalisePath(raw);
        if (p == ".." || p.rfind("../", 0) == 0) continue; // leaves the root
        // Scenes are left out because LoadScene() reads its own file and does not look in byPath.
        // The other tests skip what is already built, already started or being parsed now.
        if (p.rfind("scenes/", 0) == 0 || cache_.count(p) || ahead_->byPath.count(p) || IsLoading(p))
            continue;
        const std::string rel = p + ".json";
        std::error_code ec;
        if (!virtualFiles_.count(rel) && !fs::is_regular_file(root_ / rel, ec)) continue;
        auto text = ReadText(p); // on this thread: virtual files are not shared with workers
        if (!text) continue;     // the reference that needs it reports the error
        std::string shown = FileName(p);
        std::future<ReadAheadFiles::Parsed> parsed;
        try {
            // The worker owns its text and name and touches no member, so it needs no lock. It
            // also gathers the names, which spares the calling thread a walk through the document
            // later.
            parsed = std::async(std::launch::async, [text = std::move(*text), shown = std::move(shown)] {
                ReadAheadFiles::Parsed out;
                out.doc = ParseContentJson(text, shown);
                if (out.doc && out.doc->is_object()) {
                    out.looksLikeTemplate = out.doc->contains("components") || out.doc->contains("children");
                    CollectPaths(*out.doc, out.named);
                }
                return out;
            });
        } catch (const std::system_error&) {
            break; // no thread to be had: the files parse when asked for, as without reading ahead
        }
        ahead_->byPath.emplace(p, std::move(parsed));
        ahead_->order.push_back(p);
        started.push_back(std::move(p));
    }
    return started;
}

// Returns true after trying one template, even one that fails, so a caller can spread the work
// over frames; false means the queue is empty. A failure is not cached, so a later reference to
// the template reports it.
bool Resources::BuildOneReadAhead() {
    while (!ahead_->order.empty()) {
        std::string p = std::move(ahead_->order.front());
        ahead_->order.pop_front();
        auto it = ahead_->byPath.find(p);
        if (it == ahead_->byPath.end()) continue; // already built by a reference
        // A data file named by a string (a theme, a table) is not a template: leave it for whoever
        // loads it; only templates are worth building a frame early.
        if (!it->second.valid()) continue;
        it->second.wait();
        ReadAheadFiles::Parsed parsed = it->second.get();
        // Malformed JSON ends up here as well, because its flag stays false; whoever needs the
        // file parses it again and gets the error.
        if (!parsed.looksLikeTemplate) {
            ahead_->byPath.erase(it);
            continue;
        }
        // Put the document back for LoadTemplateFile to take.
        std::promise<ReadAheadFiles::Parsed> ready;
        // get() has used up the old future, so an already fulfilled one takes its place and
        // LoadTemplateFile() gets the value without waiting. The value outlives the promise.
        ready.set_value(std::move(parsed));
        it->second = ready.get_future();
        (void)LoadTemplate(p);
        // Does nothing when LoadTemplate() took the entry; it matters when the load returned
        // before reaching it, for instance with no registry in the context.
        ahead_->byPath.erase(p);
        return true;
    }
    return false;
}

void Resources::DropReadAhead() {
    ahead_->byPath.clear(); // a std::async future waits for its worker when destroyed
    ahead_->order.clear();
    ahead_->freeing.clear();
}

size_t Resources::ReadAheadPending() const {
    // Counts files not yet taken, whether still parsing or done, data files included.
    return ahead_->byPath.size();
}

} // namespace eng
