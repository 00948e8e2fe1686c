/*
 * Keeps colours, floats and textures in separate maps and raises version_ on property writes, so a
 * reader that remembers Version() can tell when to refresh. Colour and texture names go through
 * Canonical first, so both spellings of an alias reach one entry; float names are used as given.
 * Getters insert nothing and fall back to a default.
 */
#include "engine/core/Material.h"

namespace eng {

// The result views a literal or the caller's own characters, so setters copy it into a std::string
// before it becomes a key.
std::string_view Material::Canonical(std::string_view p) {
    if (p == "_BaseColor") return "_Color";
    if (p == "_MainTex") return "_BaseMap";
    return p;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(Canonical(property));
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view property, Color c) {
    auto key = Canonical(property);
    auto it = colors_.find(key);
    if (it == colors_.end())
        colors_.emplace(std::string(key), c);
    else
        it->second = c;
    ++version_;
}

bool Material::HasColor(std::string_view property) const {
    return colors_.count(Canonical(property)) > 0;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float v) {
    auto it = floats_.find(property);
    if (it == floats_.end())
        floats_.emplace(std::string(property), v);
    else
        it->second = v;
    ++version_;
}

TexturePtr Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(Canonical(property));
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(std::string_view property, TexturePtr t) {
    auto key = Canonical(property);
    auto it = textures_.find(key);
    if (it == textures_.end())
        textures_.emplace(std::string(key), TextureSlot{std::move(t)});
    else
        it->second.texture = std::move(t);
    ++version_;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
    auto it = textures_.find(Canonical(property));
    return it == textures_.end() ? Vec2{} : it->second.offset;
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
    auto key = Canonical(property);
    auto it = textures_.find(key);
    // The offset may come before the texture: the new slot holds a null texture and scale 1, 1,
    // and a later SetTexture replaces only the texture.
    if (it == textures_.end()) it = textures_.emplace(std::string(key), TextureSlot{}).first;
    it->second.offset = offset;
    ++version_;
}

Vec2 Material::GetTextureScale(std::string_view property) const {
    auto it = textures_.find(Canonical(property));
    return it == textures_.end() ? Vec2{1, 1} : it->second.scale;
}

void Material::SetTextureScale(std::string_view property, Vec2 scale) {
    auto key = Canonical(property);
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.emplace(std::string(key), TextureSlot{}).first;
    it->second.scale = scale;
    ++version_;
}

void Material::CopyPropertiesFrom(const Material& other) {
    if (&other == this) return;
    shader_ = other.shader_;
    colors_ = other.colors_;
    floats_ = other.floats_;
    // Slots are copied but their texture pointers are shared, so editing a texture's pixels shows
    // in both materials.
    textures_ = other.textures_;
    ++version_;
}

// The clone counts versions on its own: it leaves here at 2, whatever this material's version is.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(name_, shader_);
    m->CopyPropertiesFrom(*this);
    return m;
}

} // namespace eng
