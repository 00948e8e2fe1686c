/*
 * Holds the mesh and material of one object and works out its world box on demand. OnEnable and
 * OnDisable add the component to and take it from the renderer, if the context has one. SetMesh
 * only marks the cached bounds stale, and the next WorldBounds call rebuilds them.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Context.h"
#include "engine/render/Renderer.h"

namespace eng {

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material)
    : mesh_(std::move(mesh)), shared_(std::move(material)) {}

void MeshRenderer::SetMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    cache_.mesh = nullptr;
    cache_.transformVersion = 0xFFFFFFFFu;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    shared_ = std::move(material);
    own_.reset();
    cache_.materialSlot = {};
}

const MaterialPtr& MeshRenderer::GetMaterial() {
    if (!own_) {
        own_ = shared_ ? shared_->Clone() : std::make_shared<Material>();
        if (shared_) own_->SetName(shared_->Name() + " (Instance)");
        // The slot may still describe the shared material, so it is emptied when drawing switches
        // to the copy.
        cache_.materialSlot = {};
    }
    return own_;
}

void MeshRenderer::SetMaterial(MaterialPtr material) {
    own_ = std::move(material);
    cache_.materialSlot = {};
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return {GetTransform().Position(), {}};
    if (cache_.mesh != mesh_.get() || cache_.meshVersion != mesh_->Version()) {
        cache_.mesh = mesh_.get();
        cache_.meshVersion = mesh_->Version();
        cache_.meshBounds = Bounds::FromMinMax(mesh_->BoundsMin(), mesh_->BoundsMax());
        // The sentinel forces the world box to be rebuilt for the new mesh even when the transform
        // has not moved.
        cache_.transformVersion = 0xFFFFFFFFu;
    }
    const Transform& t = GetTransform();
    if (cache_.transformVersion != t.Version()) {
        cache_.transformVersion = t.Version();
        cache_.worldBounds = cache_.meshBounds.Transformed(t.LocalToWorldMatrix());
    }
    return cache_.worldBounds;
}

void MeshRenderer::OnEnable() {
    if (Renderer* r = Ctx().Find<Renderer>()) r->Register(*this);
}

void MeshRenderer::OnDisable() {
    if (Renderer* r = Ctx().Find<Renderer>()) r->Unregister(*this);
}

} // namespace eng
