// A small fixture for UI tests: a context with a 1080 × 1920 screen (canvas scale 1, so UI
// units are screen pixels), a canvas with a raycaster, and helpers to add elements.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/UI.h"

#include <cstdlib>
#include <string>

namespace eng::test {

// The checkout's folders (ctest passes PR_SOURCE_DIR): the UI finds its bundled font there.
inline eng::AssetRoot SourceRoot() {
    const char* dir = std::getenv("PR_SOURCE_DIR");
    return eng::AssetRoot::At(dir && *dir ? dir : ".");
}

struct Scene {
    explicit Scene(int width = 1080, int height = 1920) {
        ctx.Add<eng::Assets>(ctx, SourceRoot());
        screen = &ctx.Add<eng::Screen>(width, height);
        input = &ctx.Add<eng::Input>(ctx);
        ui = &eng::UiSystem::Of(ctx);
        events = &eng::EventSystem::Of(ctx);
        canvasObject = &ctx.GetWorld().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<eng::Canvas>();
        canvasObject->AddComponent<eng::GraphicRaycaster>();
    }

    // A child rect of `size` at `pos` (the pivot, centre anchored to the parent's centre).
    eng::Object& Element(const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                         eng::Object* parent = nullptr) {
        eng::Object& o = ctx.GetWorld().CreateObject(name, &(parent ? parent : canvasObject)->GetTransform());
        auto& rt = o.AddComponent<eng::RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    }
    eng::Image& ImageAt(const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                        eng::Object* parent = nullptr) {
        return Element(name, pos, size, parent).AddComponent<eng::Image>();
    }
    // Screen pixels of a UI-unit point relative to the screen centre (scale 1 here).
    eng::Vec2 Centre() const { return {screen->Width() * 0.5f, screen->Height() * 0.5f}; }
    eng::Vec2 At(eng::Vec2 fromCentre) const { return Centre() + fromCentre; }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            ctx.Frame(1.0f / 60.0f);
    }
    void Click(eng::Vec2 p) {
        input->Script().Click(p);
        Frames(3);
    }

    eng::Context ctx;
    eng::Screen* screen = nullptr;
    eng::Input* input = nullptr;
    eng::UiSystem* ui = nullptr;
    eng::EventSystem* events = nullptr;
    eng::Object* canvasObject = nullptr;
    eng::Canvas* canvas = nullptr;
};

} // namespace eng::test
