// The asset registry: named, shared assets of any kind, loaded once and handed out to every user.
// A service of the Context (ctx.Add<Assets>(ctx)), after Resources and the ComponentRegistry.
//
// Kinds that core loads itself, by name:
//   Material         content/materials/<name>.json, else the file of that folder whose "name" it is:
//                    {"name": "Ball_Red", "shader": "Lit", "color": [1, 0, 0, 1],
//                     "colors": {"_EmissionColor": "#FF8800"}, "floats": {"_Smoothness": 0.4},
//                     "textures": {"_BaseMap": "textures/ball"}} or
//                     {"_BaseMap": {"texture": "textures/ball", "offset": [0, 0], "scale": [2, 1]}}
//   AnimationCurve   content/curves/<name>.json (AnimationCurve.h)
//   data assets      content/<path>.json, {"type": "<registered data type>", "fields": {...}}
// Other kinds (pictures, meshes, audio clips) come from the module that can decode them, which
// installs a loader: assets.SetLoader<Texture>([&](std::string_view path) { ... }). Without one, an
// asset of that kind can only be Add()-ed by code.
//
// Every lookup of content, pictures, fonts and sounds starts from one AssetRoot, given when the
// service is made (start-up: --content or the installed layout; tests: an explicit folder).
//
// Sections: [Asset root] [Named assets] [Loaders] [Search] [Built-in kinds] [Type-erased access]
#pragma once

#include "engine/core/Context.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

// Where the game's data lives: `content` holds the JSON (scenes, templates, levels, materials,
// curves, settings), `files` the bundled sounds, fonts and pictures.
struct AssetRoot {
    std::filesystem::path content = "content";
    std::filesystem::path files = "assets";

    // <folder>/content and <folder>/assets: a source checkout, or an installed share folder.
    static AssetRoot At(const std::filesystem::path& folder);
    // --content DIR: that folder, and the assets folder beside it.
    static AssetRoot ForContent(const std::filesystem::path& contentDir);
    // The first layout that has a content folder: <exeDir>/../share/<appName> (installed), then
    // sourceTree (the checkout a build tree was built from; empty to skip). The error names every
    // place that was tried and how to choose one.
    static Result<AssetRoot> Locate(const std::filesystem::path& exeDir, std::string_view appName,
                                    const std::filesystem::path& sourceTree);
};

class Assets : public Subsystem {
  public:
    explicit Assets(Context& ctx, AssetRoot root = {});
    ~Assets() override;
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // [SECTION] Asset root
    // Fixed for the service's life: content loaded from two roots would mix two games' data.
    const AssetRoot& Root() const { return root_; }
    // A bundled file by its path below Root().files ("fonts/Comfortaa-Bold.ttf", "sounds/fx.wav").
    // An error names the file and the folder when it is missing, or when the path is absolute or
    // climbs out of the folder (names come from content, which is outside input).
    Result<std::filesystem::path> FilePath(std::string_view relative) const;

    // [SECTION] Named assets
    // Registers (or replaces) an asset under a name; later loads by that name return it.
    template <class T> void Add(std::string name, std::shared_ptr<T> asset) {
        DataAsset* data = nullptr;
        if constexpr (std::is_base_of_v<DataAsset, T>) data = asset.get();
        AddErased(typeid(T), std::move(name), std::move(asset), data);
    }
    // The asset of that name, loading it on first use; the same object for every caller.
    template <class T> Result<std::shared_ptr<T>> Load(std::string_view name) {
        auto r = Resolve(typeid(T), name);
        if (!r) return r.Error();
        return std::static_pointer_cast<T>(*r);
    }
    // As Load, but a failure is logged and gives null.
    template <class T> std::shared_ptr<T> Get(std::string_view name) {
        auto r = Load<T>(name);
        if (!r) {
            LogError(r.Error());
            return nullptr;
        }
        return *r;
    }
    // The first loaded asset of exactly kind T, or null (data assets: "the" asset of a type).
    template <class T> std::shared_ptr<T> Find() const {
        return std::static_pointer_cast<T>(FirstOf(typeid(T)));
    }
    // Every loaded asset of kind T, in load order.
    template <class T> std::vector<std::shared_ptr<T>> FindAll() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : AllOf(typeid(T)))
            out.push_back(std::static_pointer_cast<T>(p));
        return out;
    }
    bool IsLoaded(std::type_index kind, std::string_view name) const;

    // [SECTION] Loaders: how a kind loads by name (a content path for file-backed kinds)
    template <class T> using LoaderFn = std::function<Result<std::shared_ptr<T>>(std::string_view name)>;
    // kindName is used in messages ("no Texture named ..."); it defaults to a readable built-in name
    // or the C++ type name.
    template <class T> void SetLoader(LoaderFn<T> loader, std::string kindName = {}) {
        SetLoaderErased(
            typeid(T),
            [loader = std::move(loader)](std::string_view name) -> Result<std::shared_ptr<void>> {
                auto r = loader(name);
                if (!r) return r.Error();
                return std::shared_ptr<void>(*r);
            },
            std::move(kindName));
    }

    // [SECTION] Search all loaded objects of a type
    // Components: every T in the scene (World::FindObjectsOfType). Data assets: every loaded one that
    // is a T (derived types included). Other kinds: every loaded asset of kind T.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if constexpr (std::is_base_of_v<Component, T>) {
            out = ctx_.GetWorld().FindObjectsOfType<T>(includeInactive);
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            for (DataAsset* d : dataInLoadOrder_)
                if (auto* t = dynamic_cast<T*>(d)) out.push_back(t);
        } else {
            for (auto& p : AllOf(typeid(T)))
                out.push_back(static_cast<T*>(p.get()));
        }
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // [SECTION] Built-in kinds
    // Loads every material file of a content folder (each registered by its "name").
    Result<void> LoadAllMaterials(std::string_view folder = "materials");

    // [SECTION] Type-erased access (field decoding, tools)
    Result<std::shared_ptr<void>> Resolve(std::type_index kind, std::string_view name);
    // The name an asset was loaded or added under, or empty.
    std::string NameOf(std::type_index kind, const void* asset) const;
    std::string KindName(std::type_index kind) const;
    // Forgets every loaded asset (loaders stay): the next load reads the files again.
    void Clear();

  private:
    struct Entry {
        std::string name;
        std::shared_ptr<void> asset;
        DataAsset* data = nullptr;
    };
    struct Kind {
        std::string name;
        std::vector<Entry> entries; // load order
        std::unordered_map<std::string, size_t> byName;
        std::function<Result<std::shared_ptr<void>>(std::string_view)> loader;
    };

    void AddErased(std::type_index kind, std::string name, std::shared_ptr<void> asset, DataAsset* data);
    void SetLoaderErased(std::type_index kind,
                         std::function<Result<std::shared_ptr<void>>(std::string_view)> loader,
                         std::string kindName);
    std::shared_ptr<void> FirstOf(std::type_index kind) const;
    std::vector<std::shared_ptr<void>> AllOf(std::type_index kind) const;
    void LogError(const ContentError& e) const;
    Kind& KindOf(std::type_index kind);

    Result<std::shared_ptr<void>> LoadMaterial(std::string_view name);
    Result<std::shared_ptr<void>> LoadMaterialFile(std::string_view contentPath);
    Result<std::shared_ptr<void>> LoadCurve(std::string_view name);
    Result<std::shared_ptr<void>> LoadData(std::type_index kind, std::string_view path);

    Context& ctx_;
    AssetRoot root_;
    std::unordered_map<std::type_index, Kind> kinds_;
    std::vector<DataAsset*> dataInLoadOrder_;
    // Each material file read so far, with what it defined (null while or after it failed): a file
    // the folder scan read is not read again when later asked for by its path.
    std::unordered_map<std::string, std::shared_ptr<void>> materialFilesRead_;
    std::unordered_set<std::string> resolving_; // "kind:name" being loaded, to refuse cycles
};

} // namespace eng
