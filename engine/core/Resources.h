// Resources: the content folder and everything loaded from it by content path. A service of the
// Context (ctx.Add<Resources>(ctx, "content")), added after the ComponentRegistry.
//
// A content path is relative to the content root, uses '/', and leaves out ".json":
// "prefabs/Ball" is <root>/prefabs/Ball.json. Loading never throws: a broken file comes back as a
// ContentError naming the file, the object path and the field (Result.h).
//
// Sections: [Content root and files] [Layers] [Templates] [Reading ahead] [Assets by path]
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Result.h"
#include "engine/core/Template.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class ComponentRegistry;
class TemplateParser;

class Resources : public Subsystem {
  public:
    explicit Resources(Context& ctx, std::filesystem::path contentRoot = "content");
    ~Resources() override;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    Context& Ctx() const { return ctx_; }

    // [SECTION] Content root and files
    // The value of "--content DIR" (or "--content=DIR") on a command line, else fallback; an error
    // when the flag has no value.
    static Result<std::string> ContentRootFromArgs(int argc, const char* const* argv,
                                                   std::string fallback = "content");
    const std::filesystem::path& ContentRoot() const { return root_; }
    // Also forgets every cached template (not the assets).
    void SetContentRoot(std::filesystem::path root);
    // "prefabs/Ball" -> "<root>/prefabs/Ball.json", as shown in messages.
    std::string FileName(std::string_view contentPath, std::string_view extension = ".json") const;
    bool Exists(std::string_view contentPath, std::string_view extension = ".json") const;
    Result<std::string> ReadText(std::string_view contentPath, std::string_view extension = ".json") const;
    // Content paths (without the extension) of every file below a folder, sorted, subfolders included.
    std::vector<std::string> ListFolder(std::string_view folder, std::string_view extension = ".json") const;
    // A file that exists only in memory and shadows a file of the same path on disk (tests, tools).
    void AddVirtualFile(std::string_view contentPath, std::string text, std::string_view extension = ".json");
    // "./a//b/../c.json" -> "a/c": one spelling per file. A ".." that climbs above the root stays in
    // front; such a path is refused by every lookup (LeavesRoot), so content cannot reach files
    // outside its folder.
    static std::string NormalisePath(std::string_view contentPath);
    static bool LeavesRoot(std::string_view contentPath);

    // [SECTION] Layers: names of the 32 object layers
    // From content/settings/physics.json ({"layers": ["Default", "TransparentFX", ...]}, index =
    // layer number) on first use, unless given here; without that file only "Default" (0) exists.
    void SetLayerNames(std::vector<std::string> names);
    Result<void> LoadLayerNames();
    // The layer number of a name; an error listing the known names when there is none.
    Result<int> LayerIndex(std::string_view name);
    const std::vector<std::string>& LayerNames();

    // [SECTION] Templates
    // Parsed once and cached by path; every later call returns the same description.
    Result<TemplatePtr> LoadTemplate(std::string_view path);
    // Every template below a folder whose root carries a T (or a class derived from it), in path
    // order. A broken file is skipped; its error goes to the log and, if given, to errors.
    template <class T>
    std::vector<TemplatePtr> LoadAllTemplatesWith(std::string_view folder,
                                                  std::vector<ContentError>* errors = nullptr) {
        std::vector<TemplatePtr> out;
        for (auto& t : LoadAllTemplates(folder, errors))
            if (t->template RootCarries<T>()) out.push_back(t);
        return out;
    }
    std::vector<TemplatePtr> LoadAllTemplates(std::string_view folder,
                                              std::vector<ContentError>* errors = nullptr);
    // content/scenes/<name>.json, parsed (not built; see SceneManager). Not cached.
    Result<TemplatePtr> LoadScene(std::string_view name);
    // Forgets every cached template; the next load reads the files again.
    void ClearCache();

    // [SECTION] Reading ahead
    // A scene names the big templates it needs (levels, castles) as strings. ReadAhead starts
    // parsing the JSON of every file such a string of `doc` names on a worker thread, so the later
    // LoadTemplate of it only builds the description, and the files parse side by side instead of
    // one after the other. Nothing is validated less: a template still counts as loaded only once
    // LoadTemplate built it. Returns the content paths started, in document order.
    std::vector<std::string> ReadAhead(const nlohmann::json& doc);
    // The same for one file, or for every file below a folder (templates looked up by folder or
    // by a default, not named in the document).
    std::vector<std::string> ReadAheadPath(std::string_view contentPath);
    // Builds one read-ahead file that looks like a template into the cache (a step of a load spread
    // over frames); errors stay for the reference that needs it to report. False when none is left.
    bool BuildOneReadAhead();
    // Forgets what was read ahead and not used (waits for the workers still parsing).
    void DropReadAhead();
    size_t ReadAheadPending() const;

    // [SECTION] Assets by path (pictures, clips, data): forwarded to the Assets service.
    template <class T> Result<std::shared_ptr<T>> LoadAsset(std::string_view path) {
        Assets* a = ctx_.Find<Assets>();
        if (!a) return ContentError{{}, {}, {}, "no Assets service in the context (ctx.Add<Assets>(ctx))"};
        return a->Load<T>(NormalisePath(path));
    }

    // Used by the parser: whether a template is being parsed right now (a reference to it from
    // inside itself is resolved on first use instead), and a nested instance's load.
    bool IsLoading(std::string_view path) const;
    // "prefabs/A -> prefabs/B", the chain being parsed, for recursion messages.
    std::string LoadingChain() const;

  private:
    Result<TemplatePtr> LoadTemplateFile(const std::string& path);
    std::vector<std::string> ReadAheadNamed(const std::vector<std::string>& candidates);

    Context& ctx_;
    std::filesystem::path root_;
    std::map<std::string, std::string> virtualFiles_; // "prefabs/Ball.json" -> text
    std::unordered_map<std::string, TemplatePtr> cache_;
    std::vector<std::string> loading_; // the chain of templates being parsed, outermost first
    std::optional<std::vector<std::string>> layers_;
    struct ReadAheadFiles; // the workers' results by content path
    std::unique_ptr<ReadAheadFiles> ahead_;
};

} // namespace eng
