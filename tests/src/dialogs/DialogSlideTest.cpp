#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "src/dialogs/BaseDialog.h"
#include "src/dialogs/DialogBackground.h"
#include "src/dialogs/DialogMgr.h"
#include "src/util/ScreenUtils.h"
#include "src/util/TransformUtils.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Halvio {
namespace {

using test::GameWorld;

// A dialog of any animation type that notes where it stands when its in animation starts, and
// that holds its close back (it does not hand itself to the manager) until the test lets it go,
// so that its exit tween runs to its end and the end point can be read.
class SlideDialog : public BaseDialog {
  public:
    eng::Vec3 startedAt{};
    bool outEnded = false;

    void OnCreate() override {}
    void InAnimationStarted() override {
        BaseDialog::InAnimationStarted();
        startedAt = GetTransform().Position();
    }
    void OutAnimationEnded() override { outEnded = true; }
    void Release() { BaseDialog::OutAnimationEnded(); }
};

// Creation reads the type before any field could be set, so each type is its own class.
template <DialogAnimationType T> class SlideDialogOf : public SlideDialog {
  public:
    DialogAnimationType GetAnimationType() const override { return T; }
};

template <DialogAnimationType T> void AddSlide(GameWorld& game) {
    const std::string name = "SlideDialog" + std::to_string(static_cast<int>(T));
    game.registry.Register<SlideDialogOf<T>>(name).template Inherits<BaseDialog>();
    game.AddFile(std::string(DialogMgr::kTemplateFolder) + "/" + name,
                 R"({"name": "Slide", "components": [
                      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                          "sizeDelta": [0, 0]}},
                      {"type": "CanvasGroup"}, {"type": ")" +
                     name + R"("}]})");
}

// Before the manager is made: it loads the templates when it starts.
void AddSlides(GameWorld& game) {
    AddSlide<DialogAnimationType::MOVE_BOT>(game);
    AddSlide<DialogAnimationType::MOVE_FROM_LEFT>(game);
    AddSlide<DialogAnimationType::MOVE_FROM_TOP>(game);
}

SlideDialog* ShowSlide(DialogAnimationType type) {
    switch (type) {
    case DialogAnimationType::MOVE_FROM_LEFT:
        return DialogMgr::Show<SlideDialogOf<DialogAnimationType::MOVE_FROM_LEFT>>();
    case DialogAnimationType::MOVE_FROM_TOP:
        return DialogMgr::Show<SlideDialogOf<DialogAnimationType::MOVE_FROM_TOP>>();
    default:
        return DialogMgr::Show<SlideDialogOf<DialogAnimationType::MOVE_BOT>>();
    }
}

struct Shape {
    const char* name;
    int width, height;
};
struct Slide {
    DialogAnimationType type;
    const char* name;
    eng::Vec2 hidden, exit; // screen percent
};

// Each slide-in type waits one full screen outside the edge it enters from, stands in the centre
// once shown, and leaves past the edge it names, on every phone shape.
TEST(DialogSlide, SlidingDialogsEnterAndLeaveOneScreenBeyondTheirEdges) {
    const Shape shapes[] = {{"9:16", 540, 960}, {"9:19.5", 1080, 2340}, {"3:4", 768, 1024}};
    const Slide slides[] = {
        {DialogAnimationType::MOVE_BOT, "MOVE_BOT", {50, -50}, {50, -50}},
        {DialogAnimationType::MOVE_FROM_LEFT, "MOVE_FROM_LEFT", {-50, 50}, {150, 50}},
        {DialogAnimationType::MOVE_FROM_TOP, "MOVE_FROM_TOP", {50, 150}, {50, -50}},
    };
    for (const Shape& shape : shapes)
        for (const Slide& slide : slides) {
            SCOPED_TRACE(std::string(shape.name) + " " + slide.name);
            GameWorld game;
            game.ctx.Get<eng::Screen>().SetResolution(shape.width, shape.height, false);
            AddSlides(game);
            eng::World& world = game.World();
            eng::Object& canvasObject = world.CreateObject("Canvas");
            canvasObject.AddComponent<eng::RectTransform>();
            auto& canvas = canvasObject.AddComponent<eng::Canvas>();
            canvas.Refresh();
            auto& mgr = world.CreateObject("DialogMgr").AddComponent<DialogMgr>();
            mgr.currentCanvas = eng::Ref<eng::Canvas>(&canvas);

            SlideDialog* d = ShowSlide(slide.type);
            ASSERT_NE(d, nullptr);
            const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
            auto pixels = [&](eng::Vec2 percent) {
                return eng::Vec2{w * percent.x / 100, h * percent.y / 100};
            };
            const eng::Vec2 hidden = pixels(slide.hidden);
            game.Frame();
            EXPECT_NEAR(d->startedAt.x, hidden.x, 0.5f);
            EXPECT_NEAR(d->startedAt.y, hidden.y, 0.5f);

            game.RunSeconds(0.1f);
            const eng::Vec3 midway = d->GetTransform().Position();
            EXPECT_TRUE(midway.x != hidden.x || midway.y != hidden.y) << "on its way in";
            game.RunSeconds(0.2f);
            EXPECT_NEAR(d->GetTransform().Position().x, w / 2, 0.5f) << "shown in the centre";
            EXPECT_NEAR(d->GetTransform().Position().y, h / 2, 0.5f);
            EXPECT_TRUE(d->Group()->interactable);
            const eng::UiRect shown = d->thisRectTransform->ScreenRect();
            EXPECT_NEAR(shown.w, w, 0.5f) << "the dialog covers the screen";
            EXPECT_NEAR(shown.h, h, 0.5f);

            d->Hide(false);
            game.RunSeconds(0.5f);
            ASSERT_TRUE(d->outEnded);
            const eng::Vec2 exit = pixels(slide.exit);
            EXPECT_NEAR(d->GetTransform().Position().x, exit.x, 0.5f) << "left past its edge";
            EXPECT_NEAR(d->GetTransform().Position().y, exit.y, 0.5f);
            const eng::UiRect gone = d->thisRectTransform->ScreenRect();
            EXPECT_TRUE(gone.x >= w || gone.x + gone.w <= 0 || gone.y >= h || gone.y + gone.h <= 0)
                << "wholly off the screen";
            d->Release();
            EXPECT_FALSE(mgr.AreThereActiveDialogs);
        }
}

// The layout helpers answer in the game itself, not only in tests that build their own camera.
TEST(DialogSlide, TheMainSceneMeasuresItsCameraForTheLayoutHelpers) {
    GameWorld game;
    game.Store().SetInt("tutorial_done", 1);
    game.LoadMainScene();
    game.Frame();
    ASSERT_NE(ScreenUtils::MainCamera(), nullptr);
    EXPECT_EQ(ScreenUtils::MainCamera(), eng::Camera::Main(game.ctx));
    EXPECT_FLOAT_EQ(ScreenUtils::aspect(), 540.0f / 960.0f);
    EXPECT_FLOAT_EQ(TransformUtils::PercentToX(50), 0.0f);
    EXPECT_GT(TransformUtils::ScreenWidth(), 0.0f);
}

} // namespace
} // namespace Halvio
