// Pictures and materials: the assets that renderers share.
//
// A Material is a shared, mutable bag of named properties. Recolouring a shared material recolours
// every renderer that uses it (the game's themes rely on that); a renderer that needs its own look
// asks for its own copy. Property names follow the usual shader conventions: "_Color" (the main
// colour, also reachable as "_BaseColor"), "_BaseMap"/"_MainTex" textures, "_Metallic", "_Smoothness".
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// [SECTION] Texture: RGBA8 pixels, rows bottom-up as GL expects them.
class Texture {
  public:
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool filterLinear = true;
    bool repeat = true;

    void MarkChanged() { ++version_; }
    uint64_t Version() const { return version_; }

  private:
    uint64_t version_ = 1;
};
using TexturePtr = std::shared_ptr<Texture>;

struct TextureSlot {
    TexturePtr texture;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
};

// [SECTION] Material
class Material {
  public:
    explicit Material(std::string name = "Material", std::string shader = "Lit")
        : name_(std::move(name)), shader_(std::move(shader)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    // "Lit" (soft-lit opaque), "Unlit", "Transparent", "Gradient" (background), "UI".
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string s) {
        shader_ = std::move(s);
        ++version_;
    }

    // Main colour ("_Color"; "_BaseColor" is an alias).
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    bool HasColor(std::string_view property) const;

    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetFloat(std::string_view property, float v);

    TexturePtr GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, TexturePtr t);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vec2 offset);
    Vec2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vec2 scale);

    // Copies every property (not the name) from another material.
    void CopyPropertiesFrom(const Material& other);
    std::shared_ptr<Material> Clone() const;

    const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, TextureSlot, std::less<>>& Textures() const { return textures_; }
    // Bumped on every change; renderers cache uniforms by it.
    uint64_t Version() const { return version_; }

  private:
    static std::string_view Canonical(std::string_view property);
    std::string name_;
    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_{{"_Color", Color::White()}};
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    uint64_t version_ = 1;
};
using MaterialPtr = std::shared_ptr<Material>;

} // namespace eng
