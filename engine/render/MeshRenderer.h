// Draws a mesh with a material where its object is. Renderers that share a mesh and a material
// state (shader, texture, surface settings: everything but the colour) are drawn together in one
// instanced draw, so per-object recolouring through GetMaterial() stays cheap. The whole mesh
// (every sub-mesh) draws with the one material.
#pragma once

#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"

namespace eng {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);

    // [Mesh]
    const MeshPtr& GetMesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh);

    // [Materials]
    // The shared material: recolouring it recolours every renderer still drawing with it.
    const MaterialPtr& SharedMaterial() const { return shared_; }
    // Draws with `material` from now on, dropping an own copy made by GetMaterial().
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own material: copied from the shared one on the first call, then kept.
    // Changing it changes this renderer only.
    const MaterialPtr& GetMaterial();
    // Gives this renderer its own material (not shared with the others from now on).
    void SetMaterial(MaterialPtr material);
    // What is drawn: the own copy if there is one, else the shared material (may be null).
    const MaterialPtr& ActiveMaterial() const { return own_ ? own_ : shared_; }
    bool HasOwnMaterial() const { return own_ != nullptr; }

    // [Shadows]
    bool castShadows = true;
    bool receiveShadows = true;

    // [Bounds] The mesh's box moved into the world (zero box without a mesh).
    Bounds WorldBounds() const;

    // Renderer-side caches (not for game code).
    struct Cache {
        MaterialCacheSlot materialSlot;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        Bounds meshBounds;
        uint32_t transformVersion = 0xFFFFFFFFu;
        Bounds worldBounds;
        int registryIndex = -1;
    };
    Cache& RenderCache() const { return cache_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    MeshPtr mesh_;
    MaterialPtr shared_;
    MaterialPtr own_;
    mutable Cache cache_;
};

} // namespace eng
