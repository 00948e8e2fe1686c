// The rate-us prompt through scripted taps on its real template, on the desktop and on emulated
// phones: the rate button cannot be used before a star, the elements pop in one after another,
// and only five stars on Android open the store page.
#include "src/screens/RateUsDialog.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/store/Store.h"
#include "engine/ui/UI.h"
#include "sdk/haptics/ScriptedHaptics.h"
#include "sdk/Services.h"
#include "src/dialogs/DialogMgr.h"
#include "src/dialogs/HalvioButton.h"
#include "src/game/GameSetup.h"
#include "src/runner/Controls.h"
#include "tests/harness/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Halvio {
namespace {

// A dialog canvas with its manager on a platform of choice ("" = this desktop), the game's types
// registered, and every address the platform would open recorded instead.
struct RateUsWorld {
    // Members are built in declared order: the engine first, from the options for the platform,
    // then the flag that makes Tap touch rather than click. Any platform name that isn't empty
    // counts as a phone, so "ios" and "android" both send touches.
    explicit RateUsWorld(const char* platform = "") : engine(Options(platform)), phone(*platform != 0) {
        engine.Ctx().Get<sdk::Services>().ReplaceHaptics(std::make_unique<sdk::ScriptedHaptics>());
        RegisterGame(engine.Ctx());
        // The spawner stands in for launching a program: it keeps the last argument, taken as the
        // address, and returns true as if the launch had worked. It captures this world by
        // pointer, so the world has to stay where it was built for as long as the engine may call
        // it.
        engine.Ctx().Get<eng::PlatformInfo>().SetSpawner(
            [this](const std::vector<std::string>& argv, std::string*) {
                opened.push_back(argv.back());
                return true;
            });
        eng::Object& canvasObject = engine.World().CreateObject("Dialog Canvas");
        canvasObject.AddComponent<eng::RectTransform>();
        auto& canvas = canvasObject.AddComponent<eng::Canvas>();
        auto& raycaster = canvasObject.AddComponent<eng::GraphicRaycaster>();
        engine.World().CreateObject("Controls").AddComponent<Controls>();
        auto& mgr = engine.World().CreateObject("DialogMgr").AddComponent<DialogMgr>();
        // The manager is wired by hand, since no scene is loaded here to do it. Both references
        // have to be set before Open asks it for a dialog.
        mgr.currentCanvas = eng::Ref<eng::Canvas>(&canvas);
        mgr.currentGraphicRaycaster = eng::Ref<eng::GraphicRaycaster>(&raycaster);
    }
    static eng::test::HeadlessOptions Options(const char* platform) {
        eng::test::HeadlessOptions o;
        o.platform = platform;
        return o;
    }

    // Returns the dialog with its pop-in over, so the centres Tap works out belong to elements at
    // full size and in their final place.
    RateUsDialog* Open() {
        RateUsDialog* d = DialogMgr::Show<RateUsDialog>();
        EXPECT_NE(d, nullptr);
        engine.RunSeconds(2.5f); // every element has popped in
        return d;
    }
    // The path is looked up from the dialog's own transform, so "Card/Rate" means the Rate child
    // of its Card. A path that finds nothing fails the test and sends no tap.
    void Tap(const RateUsDialog& d, const char* path) {
        eng::Transform* t = d.GetTransform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        const eng::Vec2 at = t->GetObject().GetComponent<eng::RectTransform>()->ScreenRect().Center();
        if (phone)
            engine.Input().Script().Tap(1, at);
        else
            engine.Input().Script().Click(at);
        // Scripted input is only played as frames run, so the press and its release need these
        // before a caller looks at the result.
        engine.RunFrames(4);
    }
    // A key that was never written reads as 0 and so counts as not rated.
    bool Rated() { return engine.Store().GetInt("RateUsCompleted", 0) == 1; }

    eng::test::HeadlessEngine engine;
    bool phone;
    std::vector<std::string> opened;
};

// One flag per star, in the order of the dialog's list; an empty reference counts as unlit.
std::vector<bool> LitStars(const RateUsDialog& d) {
    std::vector<bool> lit;
    for (const auto& star : d.starsActive)
        lit.push_back(star && star->ActiveSelf());
    return lit;
}

TEST(RateUsDialog, TheRateButtonIsOffUntilAStarIsChosen) {
    RateUsWorld w;
    RateUsDialog* d = w.Open();
    ASSERT_NE(d, nullptr);
    // The raw pointer dangles once the dialog is destroyed, while this reference turns false, so
    // the checks after closing go through it.
    eng::Ref<RateUsDialog> ref(d);
    HalvioButton* rate = d->rateButtonBase.Get();
    eng::CanvasGroup* cg = d->rateButtonCG.Get();
    ASSERT_TRUE(rate && cg) << "the template names the rate button and its group";
    EXPECT_FALSE(rate->ButtonEnabled());
    EXPECT_FALSE(cg->interactable);
    EXPECT_FALSE(cg->blocksRaycasts) << "no touch reaches it";
    EXPECT_LT(cg->alpha, 1.0f) << "dim";

    w.Tap(*d, "Card/Rate");
    EXPECT_FALSE(w.Rated()) << "no rating without a star";
    EXPECT_TRUE(ref && ref->IsActive()) << "still asking";
    EXPECT_EQ(d->SelectedStars(), 0);

    struct Row {
        const char* star;
        int selected;
        std::vector<bool> lit;
    };
    // Star names count from zero, so Star3 selects four. The order goes four, two, five: the
    // second row proves that a lower choice puts out stars already lit, and the last one leaves
    // five selected for the rating below.
    for (const Row& r : {Row{"Card/Star3", 4, {true, true, true, true, false}},
                         Row{"Card/Star1", 2, {true, true, false, false, false}},
                         Row{"Card/Star4", 5, {true, true, true, true, true}}}) {
        SCOPED_TRACE(r.star);
        w.Tap(*d, r.star);
        EXPECT_EQ(d->SelectedStars(), r.selected);
        EXPECT_EQ(LitStars(*d), r.lit);
    }
    EXPECT_TRUE(rate->ButtonEnabled());
    EXPECT_TRUE(cg->interactable);
    EXPECT_TRUE(cg->blocksRaycasts);
    EXPECT_FLOAT_EQ(cg->alpha, 1.0f);
    w.Tap(*d, "Card/Rate");
    EXPECT_TRUE(w.Rated());
    EXPECT_TRUE(w.opened.empty()) << "the desktop has no store page";
    // Closing takes a moment, so the reference is only expected to be empty after this wait.
    w.engine.RunSeconds(0.3f);
    EXPECT_FALSE(ref) << "closed";
}

TEST(RateUsDialog, OnlyFiveStarsOnAndroidOpenTheStorePage) {
    struct Row {
        const char* platform;
        const char* star;
        bool opens;
    };
    // Each condition is varied on its own: the same five stars on Android, iOS and the desktop,
    // then four stars and one star on Android. Only the first row meets both.
    for (const Row& r : {Row{"android", "Card/Star4", true}, Row{"android", "Card/Star3", false},
                         Row{"android", "Card/Star0", false}, Row{"ios", "Card/Star4", false},
                         Row{"", "Card/Star4", false}}) {
        SCOPED_TRACE(std::string(r.platform) + " " + r.star);
        // A fresh world for each row, so neither the stored rating nor the recorded addresses
        // carry over to the next.
        RateUsWorld w(r.platform);
        RateUsDialog* d = w.Open();
        ASSERT_NE(d, nullptr);
        w.Tap(*d, r.star);
        w.Tap(*d, "Card/Rate");
        EXPECT_TRUE(w.Rated()) << "rated whatever the count";
        if (r.opens) {
            ASSERT_EQ(w.opened.size(), 1u);
            EXPECT_EQ(w.opened[0], d->storePageAddress + "?id=" + d->appIdentifier);
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test.
            EXPECT_EQ(w.opened[0].rfind("https://", 0), 0u) << "the configured address is a web page";
        } else {
            EXPECT_TRUE(w.opened.empty());
        }
    }
}

TEST(RateUsDialog, LaterClosesWithoutRating) {
    RateUsWorld w("android");
    RateUsDialog* d = w.Open();
    ASSERT_NE(d, nullptr);
    eng::Ref<RateUsDialog> ref(d);
    // Five stars are chosen first, on the platform where rating with them would open the store, so
    // it is Later alone that keeps both from happening.
    w.Tap(*d, "Card/Star4");
    w.Tap(*d, "Card/Later");
    w.engine.RunSeconds(0.3f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(w.Rated()) << "the schedule may ask again";
    EXPECT_TRUE(w.opened.empty());
}

TEST(RateUsDialog, TheElementsPopInOneAfterAnother) {
    RateUsWorld w;
    // Created but not yet shown, which gives the test a chance to see the elements at zero scale
    // before Show starts their animation.
    RateUsDialog* d = DialogMgr::CreateAndWait<RateUsDialog>();
    ASSERT_NE(d, nullptr);
    ASSERT_GE(d->animatedElements.size(), 3u);
    for (const auto& e : d->animatedElements)
        EXPECT_EQ(e->GetTransform().LocalScale(), (eng::Vec3{0, 0, 0})) << e->Name() << " hidden until shown";
    d->Show();
    // Early enough to catch the stagger: the first element is already at full scale and the last
    // has not begun to grow.
    w.engine.RunSeconds(0.35f);
    eng::Transform& first = d->animatedElements.front()->GetTransform();
    eng::Transform& last = d->animatedElements.back()->GetTransform();
    EXPECT_FLOAT_EQ(first.LocalScale().x, 1.0f) << "the first has grown";
    EXPECT_FLOAT_EQ(last.LocalScale().x, 0.0f) << "the last waits its turn";
    // Taken while the last element still waits below its place; the rise measured from here at the
    // end has to match the drop to within half a unit.
    const float lastWaiting = last.LocalPosition().y;

    w.engine.RunSeconds(2.5f);
    for (const auto& e : d->animatedElements)
        EXPECT_FLOAT_EQ(e->GetTransform().LocalScale().x, 1.0f) << e->Name();
    EXPECT_NEAR(last.LocalPosition().y - lastWaiting, RateUsDialog::kPopDrop, 0.5f)
        << "it rose back from below its place";
}

} // namespace
} // namespace Halvio
