// Turns a graphic's geometry, written in its local UI units, into the renderer's 2D quads in
// screen pixels: through the element's local-to-screen matrix and clipped on the CPU to the
// nearest RectMask2D, so the batch needs no scissor changes and keeps batching.
//
// Graphics call SetTexture, then Quad or Polygon, from their Populate. A polygon becomes a fan of
// quads (a triangle is a quad with its last corner doubled). Nothing here allocates once the
// batch's vectors have grown to the UI's size.
#pragma once

#include "engine/core/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class UiMeshBuilder {
  public:
    static constexpr int kMaxPolygon = 8;

    explicit UiMeshBuilder(SpriteBatch& batch) : batch_(&batch) {}
    void SetBatch(SpriteBatch& batch) { batch_ = &batch; }
    SpriteBatch& Batch() { return *batch_; }

    // Set by the UI system before each graphic. clip: a screen rect, or null for none.
    void Begin(const Mat4& localToScreen, const UiRect* clip);
    // Null draws plain colour.
    void SetTexture(const TexturePtr& texture) { texture_ = texture.get() ? &texture : nullptr; }

    // A local rect with a uv rect, one colour.
    void Quad(const UiRect& local, const UiRect& uv, Color color);
    // A convex polygon of up to kMaxPolygon local-unit vertices, counter-clockwise, one colour
    // (the first vertex's).
    void Polygon(const UiVertex* vertices, int count);

  private:
    void Emit(const UiVertex* screen, int count);

    SpriteBatch* batch_;
    Mat4 matrix_{};
    UiRect clip_{};
    bool hasClip_ = false;
    const TexturePtr* texture_ = nullptr;
    TexturePtr none_;
};

} // namespace eng
