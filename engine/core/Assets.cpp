/*
 * Finds the content and assets folders, then loads assets by name and keeps one table per asset
 * kind. Resolve is the centre: it answers from the table when it can, otherwise runs the kind's
 * loader, or LoadData for registered data types, and makes sure the result is in the table under
 * the requested name. The material and data loaders put a pointer to this object in their
 * DecodeContext, so that decoding a field can reach further assets; resolving_ stops such requests
 * from going round in circles. Failures travel back as ContentError values.
 */
#include "engine/core/Assets.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentJson.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <optional>

namespace eng {

// [SECTION] Asset root

AssetRoot AssetRoot::At(const std::filesystem::path& folder) {
    return {folder / "content", folder / "assets"};
}

AssetRoot AssetRoot::ForContent(const std::filesystem::path& contentDir) {
    // "content/" and "content" name one folder; its parent holds the assets.
    std::filesystem::path dir = contentDir.lexically_normal();
    // A trailing slash survives normalising as an empty last part; parent_path drops just that, so
    // "game/content/" gives "game/content" and then "game/assets".
    if (!dir.has_filename()) dir = dir.parent_path();
    return {dir, dir.parent_path() / "assets"};
}

// Tries an installed layout first, then the source tree, and takes the first whose content folder
// exists: with exeDir "/usr/bin" and appName "demo" the first try is "/usr/share/demo/content".
// The assets folder is not checked here. An empty path adds no candidate.
Result<AssetRoot> AssetRoot::Locate(const std::filesystem::path& exeDir, std::string_view appName,
                                    const std::filesystem::path& sourceTree) {
    std::vector<std::filesystem::path> candidates;
    if (!exeDir.empty())
        candidates.push_back((exeDir / ".." / "share" / std::string(appName)).lexically_normal());
    if (!sourceTree.empty()) candidates.push_back(sourceTree);
    std::string tried;
    for (const auto& folder : candidates) {
        AssetRoot root = At(folder);
        std::error_code ec;
        if (std::filesystem::is_directory(root.content, ec)) return root;
        tried += (tried.empty() ? "" : ", ") + root.content.generic_string();
    }
    return ContentError{"command line",
                        {},
                        "--content",
                        "no content folder found (looked in " + (tried.empty() ? "nothing" : tried) +
                            "); pass --content DIR"};
}

Result<std::filesystem::path> Assets::FilePath(std::string_view relative) const {
    const std::string shown = (root_.files / std::string(relative)).generic_string();
    std::filesystem::path rel = std::filesystem::path(std::string(relative)).lexically_normal();
    // The empty test has to come first: an empty path has no first part to dereference.
    // Normalising has already folded inner ".." parts, so "a/../b.png" passes as "b.png", while
    // "a/../../b.png" begins with ".." and is refused.
    if (relative.empty() || rel.is_absolute() || rel.has_root_name() || *rel.begin() == "..")
        return ContentError{std::string(relative),
                            {},
                            {},
                            "asset paths are relative to the assets folder and stay inside it (" +
                                root_.files.generic_string() + ")"};
    std::filesystem::path full = root_.files / rel;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec))
        return ContentError{
            shown, {}, {}, "no such file (assets folder: " + root_.files.generic_string() + ")"};
    return full;
}

// Texture and Mesh get a name only; resolving one that is not in the table fails until
// SetLoaderErased gives the kind a loader. The two loaders set here capture this, so they must not
// outlive the object.
Assets::Assets(Context& ctx, AssetRoot root) : ctx_(ctx), root_(std::move(root)) {
    KindOf(typeid(Material)).name = "Material";
    KindOf(typeid(Texture)).name = "Texture";
    KindOf(typeid(Mesh)).name = "Mesh";
    KindOf(typeid(AnimationCurve)).name = "AnimationCurve";
    KindOf(typeid(Material)).loader = [this](std::string_view name) { return LoadMaterial(name); };
    KindOf(typeid(AnimationCurve)).loader = [this](std::string_view name) { return LoadCurve(name); };
}

Assets::~Assets() = default;

Assets::Kind& Assets::KindOf(std::type_index kind) {
    return kinds_[kind];
}

// Prefers the name set for the kind, then the registered type's name; the last resort is typeid's
// own name, which may be hard to read.
std::string Assets::KindName(std::type_index kind) const {
    if (auto it = kinds_.find(kind); it != kinds_.end() && !it->second.name.empty()) return it->second.name;
    if (const auto* reg = ctx_.Find<ComponentRegistry>())
        if (const TypeInfo* t = reg->Find(kind)) return t->Name();
    return kind.name();
}

void Assets::LogError(const ContentError& e) const {
    ctx_.GetLog().Error(e.ToString());
}

// [SECTION] Named assets

void Assets::AddErased(std::type_index kind, std::string name, std::shared_ptr<void> asset, DataAsset* data) {
    // byName maps a name to an index in entries, so entries must keep their places. Replacing one
    // in place also keeps the order that FirstOf and AllOf see, whereas in dataInLoadOrder_ a
    // replacing data asset goes to the end.
    Kind& k = KindOf(kind);
    if (data) {
        data->assetName_ = name;
        dataInLoadOrder_.push_back(data);
    }
    if (auto it = k.byName.find(name); it != k.byName.end()) {
        Entry& old = k.entries[it->second];
        // The list holds raw pointers, so the old one leaves it before the assignment below can
        // destroy its object. The find relies on the entry's data pointer having been put in the
        // list when the entry was added.
        if (old.data)
            dataInLoadOrder_.erase(std::find(dataInLoadOrder_.begin(), dataInLoadOrder_.end(), old.data));
        old.asset = std::move(asset);
        old.data = data;
        return;
    }
    // The size before the push is the index the new entry gets. The name is copied here and moved
    // on the next line, so the order matters.
    k.byName.emplace(name, k.entries.size());
    k.entries.push_back({std::move(name), std::move(asset), data});
}

bool Assets::IsLoaded(std::type_index kind, std::string_view name) const {
    auto it = kinds_.find(kind);
    return it != kinds_.end() && it->second.byName.count(std::string(name)) > 0;
}

std::shared_ptr<void> Assets::FirstOf(std::type_index kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() || it->second.entries.empty() ? nullptr : it->second.entries.front().asset;
}

std::vector<std::shared_ptr<void>> Assets::AllOf(std::type_index kind) const {
    std::vector<std::shared_ptr<void>> out;
    if (auto it = kinds_.find(kind); it != kinds_.end())
        for (auto& e : it->second.entries)
            out.push_back(e.asset);
    return out;
}

// Matches by address, so it needs the pointer as stored; for a data asset that is the registered
// type's address, not necessarily that of its DataAsset base. An asset held under two names gives
// the one added first, an unknown one an empty string.
std::string Assets::NameOf(std::type_index kind, const void* asset) const {
    if (auto it = kinds_.find(kind); it != kinds_.end())
        for (auto& e : it->second.entries)
            if (e.asset.get() == asset) return e.name;
    return {};
}

// Replaces any loader the kind had. Assets already in the table stay and are still returned; an
// empty kindName keeps the present name.
void Assets::SetLoaderErased(std::type_index kind,
                             std::function<Result<std::shared_ptr<void>>(std::string_view)> loader,
                             std::string kindName) {
    Kind& k = KindOf(kind);
    k.loader = std::move(loader);
    if (!kindName.empty()) k.name = std::move(kindName);
}

// Loaders and kind names stay, so assets can be loaded again afterwards. materialFilesRead_ has to
// go too: it would keep old materials alive and make LoadMaterial skip their files.
void Assets::Clear() {
    for (auto& [type, k] : kinds_) {
        k.entries.clear();
        k.byName.clear();
    }
    dataInLoadOrder_.clear();
    materialFilesRead_.clear();
}

Result<std::shared_ptr<void>> Assets::Resolve(std::type_index kind, std::string_view requested) {
    const ComponentRegistry* reg = ctx_.Find<ComponentRegistry>();
    const TypeInfo* dataType = reg ? reg->Find(kind) : nullptr;
    if (dataType && dataType->GetKind() != TypeInfo::Kind::Data) dataType = nullptr;
    // Data assets are named by content path, so "data/X.json" and "data/X" are one asset.
    const std::string name = dataType ? Resources::NormalisePath(requested) : std::string(requested);
    Kind& k = KindOf(kind);
    if (auto it = k.byName.find(name); it != k.byName.end()) return k.entries[it->second].asset;

    // Guards against circles: if loading A asks for B and B asks for A, the second request for A
    // finds its key here and fails instead of recursing without end. The kind is part of the key,
    // so a curve and a material may share a name.
    std::string key = std::string(kind.name()) + ":" + std::string(name);
    if (resolving_.count(key))
        return ContentError{
            {}, {}, {}, "the " + KindName(kind) + " \"" + std::string(name) + "\" refers to itself"};
    resolving_.insert(key);
    // Removes the key on each way out, failures included; otherwise one failed load would make
    // later tries report a circle.
    struct Done {
        std::unordered_set<std::string>& set;
        const std::string& key;
        ~Done() { set.erase(key); }
    } done{resolving_, key};

    Result<std::shared_ptr<void>> r = ContentError{};
    if (k.loader) {
        r = k.loader(name);
    } else if (dataType) {
        r = LoadData(kind, name);
    } else {
        return ContentError{{},
                            {},
                            {},
                            "no " + KindName(kind) + " named \"" + std::string(name) + "\" (nothing loads " +
                                KindName(kind) + " assets by name: the module that owns them adds a loader)"};
    }
    if (!r) return r;
    if (!*r) return ContentError{{}, {}, {}, "no " + KindName(kind) + " named \"" + std::string(name) + "\""};
    // Loaders may register what they load themselves (materials register every file they read,
    // data assets register with their DataAsset base).
    if (!IsLoaded(kind, name)) AddErased(kind, name, *r, nullptr);
    return KindOf(kind).entries[KindOf(kind).byName.at(name)].asset;
}

// [SECTION] Materials

Result<void> Assets::LoadAllMaterials(std::string_view folder) {
    Resources* res = ctx_.Find<Resources>();
    if (!res) return ContentError{{}, {}, {}, "no Resources service in the context"};
    for (const std::string& path : res->ListFolder(folder)) {
        auto r = LoadMaterialFile(path);
        if (!r) return r.Error();
    }
    return {};
}

Result<std::shared_ptr<void>> Assets::LoadMaterial(std::string_view name) {
    Resources* res = ctx_.Find<Resources>();
    if (!res) return ContentError{{}, {}, {}, "no Resources service in the context"};
    std::string direct = "materials/" + std::string(name);
    if (Resources::LeavesRoot(direct))
        return ContentError{{}, {}, {}, "the material \"" + std::string(name) + "\" leaves the content root"};
    if (res->Exists(direct)) {
        auto r = LoadMaterialFile(direct);
        if (!r) return r;
        // The file may name its material otherwise: if "materials/Wood" holds "Oak", the same
        // object is entered under both names.
        if (!IsLoaded(typeid(Material), name)) AddErased(typeid(Material), std::string(name), *r, nullptr);
        return r;
    }
    // The file may be named differently from the material it holds. A broken file of some other
    // material must not hide this one, so failures only count when the name is found nowhere.
    std::optional<ContentError> firstFailure;
    for (const std::string& path : res->ListFolder("materials")) {
        // Skips files read earlier: their material is already registered, or decoding failed, or
        // they are being loaded right now further up the call chain.
        if (materialFilesRead_.count(path)) continue;
        auto r = LoadMaterialFile(path);
        if (!r && !firstFailure) firstFailure = r.Error();
        if (IsLoaded(typeid(Material), name)) break;
    }
    // This gives no circle error although the name may be in the middle of being resolved, because
    // Resolve looks in the table first.
    if (IsLoaded(typeid(Material), name)) return Resolve(typeid(Material), name);
    std::string failed =
        firstFailure ? "; a material file that could not be read: " + firstFailure->ToString() : "";
    return ContentError{{},
                        {},
                        {},
                        "no Material named \"" + std::string(name) + "\" (looked in " +
                            res->FileName("materials", "") + ")" + failed};
}

// Reads one file and registers its material under the name the file gives. Resources is used
// unchecked, so callers must have made sure it exists.
Result<std::shared_ptr<void>> Assets::LoadMaterialFile(std::string_view contentPath) {
    Resources& res = *ctx_.Find<Resources>();
    std::string path = Resources::NormalisePath(contentPath);
    if (auto seen = materialFilesRead_.find(path); seen != materialFilesRead_.end() && seen->second)
        return seen->second;
    const std::string shown = res.FileName(path);
    auto text = res.ReadText(path);
    if (!text) return text.Error();
    auto doc = ParseContentJson(*text, shown);
    if (!doc) return doc.Error();
    // Marked before decoding, so that the scan in LoadMaterial passes over this file while it is
    // in progress or after its decoding failed. A direct request still reads it again, since a
    // null mark is no result. Files that cannot be read or parsed stay unmarked, and the next scan
    // tries them again.
    materialFilesRead_.emplace(path, nullptr);

    DecodeContext dc;
    dc.registry = ctx_.Find<ComponentRegistry>();
    dc.assets = this;
    dc.resources = &res;
    dc.file = shown;
    FieldReader in(*doc, dc, {});
    if (!in.IsObject())
        return ContentError{
            shown, {}, {}, "a material file holds {\"name\": ..., \"shader\": ..., \"color\": ...}"};

    // The default name is the last path part: "materials/props/Wood" gives "Wood". Without a
    // slash, rfind returns npos, and adding 1 wraps to 0, which keeps the whole path.
    std::string name = path.substr(path.rfind('/') + 1);
    std::string shader = "Lit";
    // Name and shader are read ahead of the loop, whatever their place in the file, because the
    // Material is constructed from them; the loop then skips both.
    if (in.Has("name") && !in.Member("name").ReadString(name)) return *dc.error;
    if (in.Has("shader") && !in.Member("shader").ReadString(shader)) return *dc.error;
    dc.objectPath = name;
    auto m = std::make_shared<Material>(name, shader);

    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const std::string& key = it.key();
        FieldReader v = in.Member(key);
        if (key == "name" || key == "shader") continue;
        if (key == "color") {
            Color c;
            if (!FieldTraits<Color>::Decode(v, c)) return *dc.error;
            m->SetColor(c);
        } else if (key == "colors" || key == "floats" || key == "textures") {
            if (!v.IsObject()) {
                v.Expected("an object of property names to values");
                return *dc.error;
            }
            for (auto p = it.value().begin(); p != it.value().end(); ++p) {
                FieldReader pv = v.Member(p.key());
                if (key == "colors") {
                    Color c;
                    if (!FieldTraits<Color>::Decode(pv, c)) return *dc.error;
                    m->SetColor(p.key(), c);
                } else if (key == "floats") {
                    float f = 0;
                    if (!FieldTraits<float>::Decode(pv, f)) return *dc.error;
                    m->SetFloat(p.key(), f);
                } else {
                    // A slot is either the texture itself or an object with "texture" and optional
                    // "offset" and "scale"; tex is the texture part in both forms.
                    FieldReader tex = pv.IsObject() && pv.Has("texture") ? pv.Member("texture") : pv;
                    if (pv.IsObject()) {
                        // Unknown keys are reported before a missing "texture", so a misspelt
                        // "textur" is named in the error.
                        for (auto t = p.value().begin(); t != p.value().end(); ++t)
                            if (t.key() != "texture" && t.key() != "offset" && t.key() != "scale") {
                                pv.Member(t.key()).Fail("unknown key (expected texture, offset, scale)");
                                return *dc.error;
                            }
                        if (!pv.Has("texture")) {
                            pv.Fail("a texture slot needs \"texture\"");
                            return *dc.error;
                        }
                    }
                    TexturePtr t;
                    if (!FieldTraits<TexturePtr>::Decode(tex, t)) return *dc.error;
                    m->SetTexture(p.key(), t);
                    Vec2 offset{0, 0}, scale{1, 1};
                    if (pv.IsObject() && pv.Has("offset")) {
                        FieldReader o = pv.Member("offset");
                        if (!FieldTraits<Vec2>::Decode(o, offset)) return *dc.error;
                        m->SetTextureOffset(p.key(), offset);
                    }
                    if (pv.IsObject() && pv.Has("scale")) {
                        FieldReader s = pv.Member("scale");
                        if (!FieldTraits<Vec2>::Decode(s, scale)) return *dc.error;
                        m->SetTextureScale(p.key(), scale);
                    }
                }
            }
        } else {
            v.Fail("unknown key (expected name, shader, color, colors, floats, textures)");
            return *dc.error;
        }
    }
    // Registration waits until the whole file has decoded, so a file with an error leaves no
    // half-filled material in the table.
    std::shared_ptr<void> p = m;
    // Registered under its own name; a second file with the same name is a content mistake.
    if (IsLoaded(typeid(Material), name))
        return ContentError{shown, name, "name", "another material file already defines \"" + name + "\""};
    AddErased(typeid(Material), name, p, nullptr);
    materialFilesRead_[path] = p;
    return p;
}

// [SECTION] Curves and data assets

Result<std::shared_ptr<void>> Assets::LoadCurve(std::string_view name) {
    Resources* res = ctx_.Find<Resources>();
    if (!res) return ContentError{{}, {}, {}, "no Resources service in the context"};
    std::string path = "curves/" + std::string(name);
    if (!res->Exists(path))
        return ContentError{{},
                            {},
                            {},
                            "no AnimationCurve named \"" + std::string(name) + "\" (no file " +
                                res->FileName(path) + ")"};
    const std::string shown = res->FileName(path);
    auto text = res->ReadText(path);
    if (!text) return text.Error();
    auto doc = ParseContentJson(*text, shown);
    if (!doc) return doc.Error();
    DecodeContext dc;
    dc.file = shown;
    dc.objectPath = std::string(name);
    FieldReader in(*doc, dc, {});
    auto curve = std::make_shared<AnimationCurve>();
    if (!detail::DecodeCurve(in, *curve)) return *dc.error;
    return std::shared_ptr<void>(curve);
}

// Builds one data asset from a file whose "type" must be exactly the requested type; a type
// derived from it is refused. Resolve calls this only for registered data types, which is why the
// result of reg->Find is dereferenced unchecked. Fields the file leaves out keep what CreateData
// gave them.
Result<std::shared_ptr<void>> Assets::LoadData(std::type_index kind, std::string_view contentPath) {
    Resources* res = ctx_.Find<Resources>();
    const ComponentRegistry* reg = ctx_.Find<ComponentRegistry>();
    if (!res || !reg)
        return ContentError{{}, {}, {}, "data assets need the Resources and ComponentRegistry services"};
    const TypeInfo& type = *reg->Find(kind);
    std::string path = Resources::NormalisePath(contentPath);
    const std::string shown = res->FileName(path);
    if (Resources::LeavesRoot(path))
        return ContentError{
            {}, {}, {}, "the " + type.Name() + " asset \"" + path + "\" leaves the content root"};
    if (!res->Exists(path))
        return ContentError{
            {}, {}, {}, "no " + type.Name() + " asset \"" + path + "\" (no file " + shown + ")"};
    auto text = res->ReadText(path);
    if (!text) return text.Error();
    auto doc = ParseContentJson(*text, shown);
    if (!doc) return doc.Error();

    DecodeContext dc;
    dc.registry = reg;
    dc.assets = this;
    dc.resources = res;
    dc.file = shown;
    FieldReader in(*doc, dc, {});
    if (!in.IsObject() || !in.Has("type"))
        return ContentError{
            shown, {}, {}, "a data asset file holds {\"type\": \"" + type.Name() + "\", \"fields\": {...}}"};
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "type" && it.key() != "fields") {
            in.Member(it.key()).Fail("unknown key (expected type, fields)");
            return *dc.error;
        }
    FieldReader typeIn = in.Member("type");
    std::string_view typeName;
    if (!typeIn.ReadStringView(typeName)) return *dc.error;
    if (typeName != type.Name()) {
        typeIn.Fail("this file holds a " + std::string(typeName) + ", but a " + type.Name() +
                    " was asked for");
        return *dc.error;
    }
    if (!type.CreatesData()) return ContentError{shown, {}, "type", type.Name() + " is abstract"};
    std::shared_ptr<DataAsset> data = type.CreateData();
    data->assetName_ = path;
    if (in.Has("fields")) {
        FieldReader fields = in.Member("fields");
        if (!fields.IsObject()) {
            fields.Expected("an object of field values");
            return *dc.error;
        }
        dc.fieldPrefix = type.Name();
        void* owner = type.OwnerOf(*data);
        BuildScope none;
        for (auto it = fields.Json().begin(); it != fields.Json().end(); ++it) {
            const FieldInfo* f = type.FindField(it.key());
            if (!f) {
                dc.Fail(type.Name() + "." + it.key(), "unknown field \"" + it.key() + "\" of " + type.Name() +
                                                          " (fields: " + type.FieldNames() + ")");
                return *dc.error;
            }
            // A value is applied only once it has decoded. The first failure drops the whole
            // object, since nothing has registered it yet.
            FieldReader fin(it.value(), dc, f->name);
            auto v = f->Decode(fin);
            if (!v) return *dc.error;
            v->Apply(owner, none);
        }
    }
    // Stored at the registered type's address, which is what Load<T> casts back from.
    std::shared_ptr<void> asset(data, type.OwnerOf(*data));
    // asset shares ownership with data, so the raw pointer in dataInLoadOrder_ stays valid as long
    // as the entry holds it. Registering here matters: Resolve's own AddErased passes no data
    // pointer, which would leave the asset out of that list.
    AddErased(kind, path, asset, data.get());
    return asset;
}

} // namespace eng
