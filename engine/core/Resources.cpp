#include "engine/core/Resources.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentJson.h"
#include "engine/core/ContentLimits.h"
#include "engine/core/TemplateParser.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

Resources::Resources(Context& ctx, fs::path contentRoot) : ctx_(ctx), root_(std::move(contentRoot)) {}

Resources::~Resources() = default;

// [SECTION] Content root and files

Result<std::string> Resources::ContentRootFromArgs(int argc, const char* const* argv, std::string fallback) {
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

void Resources::SetContentRoot(fs::path root) {
    root_ = std::move(root);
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
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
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
    cache_.erase(NormalisePath(contentPath));
}

// [SECTION] Layers

void Resources::SetLayerNames(std::vector<std::string> names) {
    names.resize(std::min<size_t>(names.size(), 32));
    layers_ = std::move(names);
}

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

Result<TemplatePtr> Resources::LoadTemplate(std::string_view path) {
    std::string p = NormalisePath(path);
    if (auto it = cache_.find(p); it != cache_.end()) return it->second;
    if (IsLoading(p))
        return ContentError{
            FileName(p), {}, {}, "the template includes itself (" + LoadingChain() + " -> " + p + ")"};
    if (LeavesRoot(p))
        return ContentError{FileName(p), {}, {}, "template paths stay inside the content root"};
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
    auto text = ReadText(path);
    if (!text) return text.Error();
    auto doc = ParseContentJson(*text, shown);
    if (!doc) return doc.Error();

    loading_.push_back(path);
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading_};
    try {
        TemplateParser parser(*this, *registry, ctx_.Find<Assets>(), path, shown, false);
        return parser.Parse(*doc);
    } catch (const std::exception& e) {
        // A parser bug must not take the game down with it; the file is still named.
        return ContentError{shown, {}, {}, std::string("internal error while parsing: ") + e.what()};
    }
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

Result<TemplatePtr> Resources::LoadScene(std::string_view name) {
    std::string path = "scenes/" + NormalisePath(name);
    const std::string shown = FileName(path);
    const ComponentRegistry* registry = ctx_.Find<ComponentRegistry>();
    if (!registry) return ContentError{shown, {}, {}, "no ComponentRegistry service in the context"};
    auto text = ReadText(path);
    if (!text) return text.Error();
    auto doc = ParseContentJson(*text, shown);
    if (!doc) return doc.Error();
    try {
        TemplateParser parser(*this, *registry, ctx_.Find<Assets>(), path, shown, true);
        return parser.Parse(*doc);
    } catch (const std::exception& e) {
        return ContentError{shown, {}, {}, std::string("internal error while parsing: ") + e.what()};
    }
}

void Resources::ClearCache() {
    cache_.clear();
}

} // namespace eng
