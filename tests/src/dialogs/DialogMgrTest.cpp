/*
 * Takes the dialog manager through whole open and close cycles in a simulated game and checks its
 * queue, the dimmed background, the touch raycaster and the order of the animation hooks. The
 * fixture registers two dialog classes with matching JSON templates, then builds a canvas, a
 * background and a manager wired to both. Tests create dialogs through the manager, show and hide
 * them, and step time by amounts chosen to land inside or beyond an animation, while a shared
 * journal records which hooks ran.
 */
#include "src/dialogs/DialogMgr.h"
#include "engine/ui/UI.h"
#include "src/dialogs/BaseDialog.h"
#include "src/dialogs/DialogBackground.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameFixture;

// Writes its hooks into a shared journal, so the order across dialogs shows.
class JournalDialog : public BaseDialog {
  public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void OnCreate() override { ++created; }
    int created = 0;
    void InAnimationStarted() override {
        BaseDialog::InAnimationStarted();
        Note("in-start");
    }
    void InAnimationEnded() override {
        BaseDialog::InAnimationEnded();
        Note("in-end");
    }
    void OutAnimationEnded() override {
        // Noted before the base call, which hands the dialog to the manager, so the close stands
        // in the journal ahead of anything the next dialog writes.
        Note("out-end");
        BaseDialog::OutAnimationEnded();
    }
    // The tests' timing rests on this: 0.05 s after a hide the dialog is still leaving, 0.15 s
    // after it is gone.
    float AnimationOutTime() const override { return 0.1f; }

  private:
    void Note(const std::string& what) {
        // The journal is attached only after creation, so a hook that ran earlier would write
        // nothing.
        if (journal) journal->push_back(label + ":" + what);
    }
};

class FadingDialog : public BaseDialog {
  public:
    void OnCreate() override {}
    DialogAnimationType GetAnimationType() const override { return DialogAnimationType::FADE; }
};

class DialogMgrTest : public GameFixture {
  protected:
    DialogMgrTest() {
        auto& reg = game.registry;
        reg.Register<JournalDialog>("JournalDialog").Inherits<BaseDialog>();
        reg.Register<FadingDialog>("FadingDialog").Inherits<BaseDialog>();
        const std::string root =
            R"({"name": "%", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                                     {"type": "%"}]})";
        for (const char* type : {"JournalDialog", "FadingDialog"}) {
            std::string json = root;
            // Each replace uses up one placeholder: the first pass fills the object's name, the
            // second finds the remaining one and fills the component type, which must match the
            // registered name.
            json.replace(json.find('%'), 1, type);
            json.replace(json.find('%'), 1, type);
            game.AddFile(std::string(DialogMgr::kTemplateFolder) + "/" + type, json);
        }

        eng::World& world = game.World();
        eng::Object& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<eng::RectTransform>();
        canvas = &canvasObject.AddComponent<eng::Canvas>();
        raycaster = &canvasObject.AddComponent<eng::GraphicRaycaster>();
        // Starts off, so finding it enabled later proves that showing a dialog turned it on.
        raycaster->SetEnabled(false);
        eng::Object& bgObject = world.CreateObject("Background", &canvasObject.GetTransform());
        bgObject.AddComponent<eng::RectTransform>();
        image = &bgObject.AddComponent<eng::Image>();
        image->color = eng::Color::Clear();
        background = &bgObject.AddComponent<DialogBackground>();
        background->background = eng::Ref<eng::Image>(image);
        // Made last, because the manager loads the templates when it starts: classes and files
        // added after this would be missed.
        mgr = &world.CreateObject("DialogMgr").AddComponent<DialogMgr>();
        mgr->currentCanvas = eng::Ref<eng::Canvas>(canvas);
        mgr->currentGraphicRaycaster = eng::Ref<eng::GraphicRaycaster>(raycaster);
        mgr->dialogBackground = eng::Ref<DialogBackground>(background);
    }

    // Creates a dialog without showing it and ties it to the journal; the label tells its entries
    // from those of other dialogs.
    JournalDialog* Make(const std::string& label) {
        JournalDialog* d = DialogMgr::CreateAndWait<JournalDialog>();
        EXPECT_NE(d, nullptr);
        if (d) {
            d->journal = &journal;
            d->label = label;
        }
        return d;
    }

    std::vector<std::string> journal;
    eng::Canvas* canvas = nullptr;
    eng::GraphicRaycaster* raycaster = nullptr;
    eng::Image* image = nullptr;
    DialogBackground* background = nullptr;
    DialogMgr* mgr = nullptr;
};

TEST_F(DialogMgrTest, DialogsShowOneAtATimeFirstInFirstOut) {
    JournalDialog* a = Make("a");
    JournalDialog* b = Make("b");
    // These references turn false once their dialog is destroyed, so the test can ask about a
    // closed dialog without touching its raw pointer.
    eng::Ref<JournalDialog> aRef(a), bRef(b);
    EXPECT_EQ(a->created, 1);
    EXPECT_FALSE(a->GetObject().ActiveSelf()) << "made, not shown";
    EXPECT_EQ(a->GetTransform().Parent(), &canvas->GetTransform());
    a->Show();
    b->Show();
    EXPECT_TRUE(mgr->AreThereActiveDialogs);
    EXPECT_TRUE(raycaster->Enabled());
    EXPECT_TRUE(a->GetObject().ActiveSelf());
    EXPECT_FALSE(b->GetObject().ActiveSelf());
    // Only b counts as queued; a has already left the queue to be shown.
    EXPECT_EQ(mgr->QueuedCount(), 1);
    EXPECT_TRUE(image->raycastTarget) << "the dimmed background swallows touches";

    // Long enough for the in animation to end, which is what makes the dialog interactable.
    game.RunSeconds(0.3f);
    EXPECT_TRUE(a->IsActive());
    EXPECT_TRUE(a->Group()->interactable);
    a->Hide(false);
    game.RunSeconds(0.05f);
    EXPECT_TRUE(mgr->AreThereActiveDialogs) << "still set during the out animation";
    EXPECT_FALSE(b->GetObject().ActiveSelf());
    // 0.15 s after the hide, past the 0.1 s out animation: a is gone and b has taken its place.
    game.RunSeconds(0.1f);
    EXPECT_FALSE(aRef) << "a closed dialog is destroyed";
    ASSERT_TRUE(bRef);
    EXPECT_TRUE(b->GetObject().ActiveSelf());
    EXPECT_EQ(image->color.a, background->targetColor.a) << "the background stays dimmed between them";

    game.RunSeconds(0.3f);
    b->Hide(false);
    game.RunSeconds(0.15f);
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
    EXPECT_FALSE(image->raycastTarget);
    game.RunSeconds(0.4f);
    EXPECT_NEAR(image->color.a, 0.0f, 1e-4f) << "faded out after the last one closed";
    EXPECT_EQ(journal, (std::vector<std::string>{"a:in-start", "a:in-end", "a:out-end", "b:in-start",
                                                 "b:in-end", "b:out-end"}));
}

TEST_F(DialogMgrTest, HideImmediatelyClosesBeforeItReturnsAndShowsTheNext) {
    JournalDialog* a = Make("a");
    JournalDialog* b = Make("b");
    a->Show();
    b->Show();
    game.RunSeconds(0.3f);
    // No frame runs between this call and the checks, so the close and the hand-over to b must
    // both happen inside it.
    a->Hide(true);
    EXPECT_FALSE(a->IsActive());
    EXPECT_TRUE(b->GetObject().ActiveSelf()) << "the next one is already up";
    EXPECT_EQ(mgr->CurrentDialog(), b);
}

TEST_F(DialogMgrTest, HidingWhileOpeningSkipsTheRestOfTheInAnimation) {
    JournalDialog* a = Make("a");
    a->Show();
    // Stops partway through the in animation.
    game.RunSeconds(0.05f);
    a->Hide(false);
    // Time enough for both animations to finish, so the missing "in-end" entry shows that the rest
    // of the opening was dropped, not just late.
    game.RunSeconds(0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:in-start", "a:out-end"}));
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
}

TEST_F(DialogMgrTest, ScaleDialogsAreOpaqueAtOnceAndFadeDialogsFadeIn) {
    JournalDialog* scale = Make("s");
    scale->Show();
    game.Frame();
    EXPECT_FLOAT_EQ(scale->Group()->alpha, 1.0f);
    EXPECT_FALSE(scale->Group()->interactable) << "not before the in animation ends";
    // Closed at once, so the fading dialog below does not have to queue behind it.
    scale->Hide(true);

    FadingDialog* fade = DialogMgr::CreateAndWait<FadingDialog>();
    ASSERT_NE(fade, nullptr);
    // Already transparent after creation, before it is shown, so it cannot flash up at full
    // opacity.
    EXPECT_FLOAT_EQ(fade->Group()->alpha, 0.0f);
    fade->Show();
    game.RunSeconds(0.1f);
    const float midway = fade->Group()->alpha;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    // 0.3 s after the show in total, by when the fade has reached its end.
    game.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(fade->Group()->alpha, 1.0f);
}

TEST_F(DialogMgrTest, AClassWithoutATemplateGivesNothing) {
    // Neither registered nor given a template file, so the manager has nothing to build it from;
    // the failed show must not leave the manager marked as having an active dialog.
    class Unlisted : public BaseDialog {
      public:
        void OnCreate() override {}
    };
    EXPECT_EQ(DialogMgr::Show<Unlisted>(), nullptr);
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
}

} // namespace
} // namespace Halvio
