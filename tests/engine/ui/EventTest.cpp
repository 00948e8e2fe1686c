// Pointer routing through scripted input: which object gets which event, blocking by canvas
// groups, bubbling to parents, drags stealing presses, enter and exit.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Records every event it receives as "Name:Event".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    // The log is borrowed and must outlive the component. Recorders may share one vector, which
    // then keeps the order of events across objects.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(PointerEventData& d) override { Add(d); }
    void OnPointerExit(PointerEventData& d) override { Add(d); }
    void OnPointerDown(PointerEventData& d) override { Add(d); }
    void OnPointerUp(PointerEventData& d) override { Add(d); }
    void OnPointerClick(PointerEventData& d) override { Add(d); }

  private:
    // The event name is taken from the data and not from the handler that was called, so an entry
    // such as "Card:Down" also checks that the event system filled in the right kind.
    void Add(const PointerEventData& d) {
        log_->push_back(GetObject().Name() + ":" + PointerEventName(d.event));
    }
    std::vector<std::string>* log_;
};

// Has drag handlers only, so putting it on a parent leaves presses and clicks to whatever child
// takes them.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& d) override {
        ++drags;
        // Summing the deltas lets a test compare the whole path with the distance the pointer
        // moved, whatever number of drag events it was split into.
        total += d.delta;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    int begins = 0, drags = 0, ends = 0;
    Vec2 total{};
};

// One row of the table: how the covering panel is set up, and whether the button under it should
// still get the click.
struct BlockCase {
    const char* name;
    float panelAlpha;
    bool blocksRaycasts;
    bool buttonClicked;
};

TEST(EventRouting, PanelOverAButtonBlocksUnlessItLetsRaycastsThrough) {
    // Only blocksRaycasts decides the outcome. The third row has alpha 0, so its panel is not
    // drawn at all, yet it still stops the click; the last row is half visible and lets it pass.
    const BlockCase cases[] = {
        {"opaque blocking panel", 1.0f, true, false},
        {"semi-transparent blocking panel", 0.5f, true, false},
        {"invisible blocking panel", 0.0f, true, false},
        {"semi-transparent panel letting raycasts through", 0.5f, false, true},
    };
    for (const BlockCase& c : cases) {
        eng::test::Scene s;
        Image& img = s.ImageAt("Play", {0, 0}, {300, 120});
        auto& button = img.GetObject().AddComponent<Button>();
        int clicks = 0;
        button.AddListener([&] { ++clicks; });
        // Drawn after the button (a later sibling), so on top of it.
        Image& panel = s.ImageAt("Overlay", {0, 0}, {1080, 1920});
        panel.color = {0, 0, 0, 1};
        auto& group = panel.GetObject().AddComponent<CanvasGroup>();
        group.alpha = c.panelAlpha;
        group.blocksRaycasts = c.blocksRaycasts;

        // The point lies within both the 300 by 120 button and the panel that covers the whole
        // screen, so either of them could take the click.
        s.Click(s.At({10, 10}));
        EXPECT_EQ(clicks, c.buttonClicked ? 1 : 0) << c.name;
        EXPECT_EQ(button.ClickCount(), c.buttonClicked ? 1 : 0) << c.name;
    }
}

TEST(EventRouting, PressOnAChildBubblesToTheNearestHandler) {
    eng::test::Scene s;
    std::vector<std::string> log;
    Image& outer = s.ImageAt("Card", {0, 0}, {600, 600});
    outer.GetObject().AddComponent<Recorder>(&log);
    Image& label = s.ImageAt("Label", {0, 0}, {200, 80}, &outer.GetObject());
    (void)label;
    s.Click(s.At({0, 0}));
    // The label has no handler: the card takes down, up and click. Enter came first.
    std::vector<std::string> expected = {"Card:Enter", "Card:Down", "Card:Up", "Card:Click"};
    // Stops the test before begin() + 4 could run past the end of a shorter log. Entries after the
    // first four are not compared.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4), expected);
}

TEST(EventRouting, TopmostSiblingWinsAndMovingToLastSiblingChangesIt) {
    eng::test::Scene s;
    std::vector<std::string> log;
    Image& a = s.ImageAt("A", {0, 0}, {200, 200});
    a.GetObject().AddComponent<Recorder>(&log);
    Image& b = s.ImageAt("B", {50, 0}, {200, 200});
    b.GetObject().AddComponent<Recorder>(&log);
    // A spans x from -100 to 100 and B from -50 to 150, so the centre is inside both and only the
    // sibling order picks the winner.
    s.Click(s.At({0, 0}));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "B:Click");
    a.GetTransform().SetAsLastSibling();
    // Without this, the old "B:Click" could still be the last entry if the second click reached
    // nobody.
    log.clear();
    s.Click(s.At({0, 0}));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "A:Click");
}

TEST(EventRouting, ReleaseAwayFromThePressedObjectIsNoClick) {
    eng::test::Scene s;
    Image& img = s.ImageAt("Buy", {0, 0}, {200, 100});
    auto& button = img.GetObject().AddComponent<Button>();
    // The waits put press, move and release in separate frames, so the button is really pressed
    // before the pointer leaves it. The release point is far outside the 200 by 100 image.
    s.input->Script()
        .MouseDown(s.At({0, 0}))
        .Wait()
        .MouseMove(s.At({400, 400}))
        .Wait()
        .MouseUp(s.At({400, 400}));
    s.Frames(4);
    EXPECT_EQ(button.ClickCount(), 0);
    EXPECT_FALSE(button.IsPressed());
}

TEST(EventRouting, NonInteractableButtonsCatchTouchesButDoNothing) {
    eng::test::Scene s;
    Image& back = s.ImageAt("Back", {0, 0}, {400, 400});
    auto& behind = back.GetObject().AddComponent<Button>();
    Image& front = s.ImageAt("Front", {0, 0}, {200, 200});
    auto& button = front.GetObject().AddComponent<Button>();
    // The front image remains a raycast target, so it still catches the touch. The click must not
    // fall through to the larger button behind it.
    button.interactable = false;
    s.Click(s.At({0, 0}));
    EXPECT_EQ(button.ClickCount(), 0);
    EXPECT_EQ(behind.ClickCount(), 0);
    // A group that turns interaction off does the same.
    button.interactable = true;
    // The button itself is interactable again here, so the group alone has to hold back the click.
    front.GetObject().AddComponent<CanvasGroup>().interactable = false;
    s.Click(s.At({0, 0}));
    EXPECT_EQ(button.ClickCount(), 0);
    EXPECT_EQ(behind.ClickCount(), 0);
}

TEST(EventRouting, RaycasterOffOrRaycastTargetOffLetsTouchesPass) {
    eng::test::Scene s;
    Image& img = s.ImageAt("Play", {0, 0}, {300, 120});
    auto& button = img.GetObject().AddComponent<Button>();
    // Touches find a canvas's graphics through its raycaster. With that off, the system must also
    // report that the pointer is not over any UI.
    s.canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    s.Click(s.At({0, 0}));
    EXPECT_EQ(button.ClickCount(), 0);
    EXPECT_FALSE(s.events->IsPointerOverUi());
    s.canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    img.raycastTarget = false;
    s.Click(s.At({0, 0}));
    EXPECT_EQ(button.ClickCount(), 0);
    // With both switches back on the same click lands, which shows that the two misses came from
    // the switches and not from the position.
    img.raycastTarget = true;
    s.Click(s.At({0, 0}));
    EXPECT_EQ(button.ClickCount(), 1);
}

TEST(EventRouting, HigherSortOrderCanvasIsHitFirst) {
    eng::test::Scene s;
    Image& low = s.ImageAt("Low", {0, 0}, {300, 300});
    auto& lowButton = low.GetObject().AddComponent<Button>();
    Object& popupCanvas = s.ctx.GetWorld().CreateObject("Popup");
    auto& c2 = popupCanvas.AddComponent<Canvas>();
    // The popup is a separate root canvas and needs its own raycaster to be hit; the one on the
    // scene's canvas does not serve it.
    popupCanvas.AddComponent<GraphicRaycaster>();
    Image& high = s.ImageAt("High", {0, 0}, {300, 300}, &popupCanvas);
    auto& highButton = high.GetObject().AddComponent<Button>();
    // At 5 against 10 the popup loses although it was created later. Raising it to 20 below turns
    // the result round.
    c2.sortOrder = 5;
    s.canvas->sortOrder = 10;
    s.Click(s.At({0, 0}));
    EXPECT_EQ(lowButton.ClickCount(), 1);
    EXPECT_EQ(highButton.ClickCount(), 0);
    c2.sortOrder = 20;
    s.Click(s.At({0, 0}));
    EXPECT_EQ(highButton.ClickCount(), 1);
}

TEST(EventRouting, ScaledElementsAreHitWhereTheyAreDrawn) {
    eng::test::Scene s;
    Image& img = s.ImageAt("Icon", {0, 0}, {100, 100});
    auto& button = img.GetObject().AddComponent<Button>();
    // Keeps the button from shrinking while it is held, so the area that is hit depends only on
    // the scale set by the test.
    button.pressedScale = 1.0f;
    // The icon reaches 50 units from its centre, so 80 misses. At scale 2 it reaches 100, and the
    // same point hits.
    s.Click(s.At({80, 0}));
    EXPECT_EQ(button.ClickCount(), 0);
    img.GetTransform().SetLocalScale({2, 2, 1});
    s.Click(s.At({80, 0}));
    EXPECT_EQ(button.ClickCount(), 1);
}

TEST(EventRouting, EnterAndExitFollowTheMouseAcrossNestedObjects) {
    eng::test::Scene s;
    std::vector<std::string> log;
    Image& outer = s.ImageAt("Outer", {0, 0}, {600, 600});
    outer.GetObject().AddComponent<Recorder>(&log);
    Image& inner = s.ImageAt("Inner", {0, 0}, {100, 100}, &outer.GetObject());
    inner.GetObject().AddComponent<Recorder>(&log);
    auto& script = s.input->Script();
    script.MouseMove(s.At({200, 200})).Wait();
    script.MouseMove(s.At({0, 0})).Wait();
    script.MouseMove(s.At({200, 200})).Wait();
    script.MouseMove(s.At({2000, 2000})).Wait();
    s.Frames(5);
    // Moving onto Inner gives no "Outer:Exit", because a parent stays entered while the pointer is
    // over its child. Coming back gives no second "Outer:Enter" for the same reason.
    std::vector<std::string> expected = {"Outer:Enter", "Inner:Enter", "Inner:Exit", "Outer:Exit"};
    EXPECT_EQ(log, expected);
}

TEST(EventRouting, DragBeginsPastTheThresholdAndStealsThePressFromAButton) {
    eng::test::Scene s;
    Image& area = s.ImageAt("Area", {0, 0}, {800, 800});
    auto& drag = area.GetObject().AddComponent<DragRecorder>();
    Image& btnImg = s.ImageAt("Button", {0, 0}, {200, 200}, &area.GetObject());
    // The button handles presses but not drags, so one gesture has two receivers: the button for
    // the press and the area behind it for the drag.
    auto& button = btnImg.GetObject().AddComponent<Button>();
    auto& script = s.input->Script();
    // 6 pixels: under the 10-pixel threshold, still a tap.
    script.MouseDown(s.At({0, 0})).Wait().MouseMove(s.At({6, 0})).Wait().MouseUp(s.At({6, 0})).Wait();
    s.Frames(4);
    EXPECT_EQ(drag.begins, 0);
    EXPECT_EQ(button.ClickCount(), 1);
    // 60 pixels: a drag; the button gets no click and is let go as soon as the drag begins.
    script.MouseDown(s.At({0, 0})).Wait().MouseMove(s.At({30, 0})).Wait();
    // Stops in the middle of the gesture, with the pointer still down at 30, to show that the
    // button is let go when the drag begins and not at the release.
    s.Frames(2);
    EXPECT_EQ(drag.begins, 1);
    EXPECT_FALSE(button.IsPressed());
    script.MouseMove(s.At({60, 0})).Wait().MouseUp(s.At({60, 0})).Wait();
    s.Frames(3);
    EXPECT_EQ(drag.ends, 1);
    EXPECT_EQ(button.ClickCount(), 1);
    // The two moves of 30 add up to 60, so the stretch before the threshold is not lost. The
    // earlier 6-pixel tap added nothing, or this would be 66.
    EXPECT_NEAR(drag.total.x, 60, 1e-3f);
}

TEST(EventRouting, EventTriggerTakesOnlyTheEventsItHasEntriesFor) {
    eng::test::Scene s;
    Image& area = s.ImageAt("Area", {0, 0}, {800, 800});
    auto& drag = area.GetObject().AddComponent<DragRecorder>();
    Image& child = s.ImageAt("Child", {0, 0}, {200, 200}, &area.GetObject());
    auto& trigger = child.GetObject().AddComponent<EventTrigger>();
    int downs = 0, clicks = 0;
    // There are entries for Down and Click only. Drag events must therefore pass the trigger by
    // and bubble to the area, even though the trigger sits on the object that was pressed.
    trigger.Add(PointerEvent::Down, [&](PointerEventData&) { ++downs; });
    trigger.Add(PointerEvent::Click, [&](PointerEventData&) { ++clicks; });
    s.Click(s.At({0, 0}));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    s.input->Script().MouseDrag(s.At({0, 0}), s.At({100, 0}), 4);
    s.Frames(7);
    // The drag starts with a press, so downs goes from 1 to 2. Clicks stays at 1, because the drag
    // took the press over.
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drag.begins, 1);
    EXPECT_EQ(drag.ends, 1);
}

TEST(EventRouting, TouchesRouteLikeTheMouseAndLeaveNoHover) {
    eng::test::Scene s;
    std::vector<std::string> log;
    Image& img = s.ImageAt("Tile", {0, 0}, {200, 200});
    img.GetObject().AddComponent<Recorder>(&log);
    s.input->Script().Tap(7, s.At({0, 0}));
    s.Frames(4);
    // Exit comes last, straight after the click: a lifted finger is over nothing, whereas a mouse
    // would stay inside the tile.
    std::vector<std::string> expected = {"Tile:Enter", "Tile:Down", "Tile:Up", "Tile:Click", "Tile:Exit"};
    EXPECT_EQ(log, expected);
}

TEST(EventRouting, CancelledTouchLetsGoWithoutAClick) {
    eng::test::Scene s;
    Image& img = s.ImageAt("Play", {0, 0}, {300, 120});
    auto& button = img.GetObject().AddComponent<Button>();
    // The cancel comes while the finger is still on the button, where an ordinary release would
    // count as a click.
    s.input->Script().TouchDown(1, s.At({0, 0})).Wait().TouchCancel(1);
    s.Frames(4);
    EXPECT_EQ(button.ClickCount(), 0);
    EXPECT_FALSE(button.IsPressed());
}

TEST(EventRouting, DisabledEventSystemSendsNothing) {
    eng::test::Scene s;
    Image& img = s.ImageAt("Play", {0, 0}, {300, 120});
    auto& button = img.GetObject().AddComponent<Button>();
    s.events->enabled = false;
    s.Click(s.At({0, 0}));
    EXPECT_EQ(button.ClickCount(), 0);
    s.events->enabled = true;
    s.Click(s.At({0, 0}));
    // The count is 1 and not 2: the click made while the system was disabled is lost, not kept and
    // delivered later.
    EXPECT_EQ(button.ClickCount(), 1);
}

TEST(EventRouting, ButtonSquashesWhilePressedAndTintsItsGraphic) {
    eng::test::Scene s;
    Image& img = s.ImageAt("Play", {0, 0}, {300, 120});
    auto& button = img.GetObject().AddComponent<Button>();
    // With no fade the tint is at its final colour within a single frame, so it can be compared
    // exactly.
    button.fadeDuration = 0.0f;
    s.input->Script().MouseDown(s.At({0, 0}));
    s.Frames(1);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_NEAR(img.GetTransform().LocalScale().x, button.pressedScale, 1e-6f);
    EXPECT_EQ(img.stateTint, button.pressedColor);
    s.input->Script().MouseUp(s.At({0, 0}));
    s.Frames(1);
    // The scale is back in the same frame as the release, which also delivers the click.
    EXPECT_NEAR(img.GetTransform().LocalScale().x, 1.0f, 1e-6f);
    EXPECT_EQ(button.ClickCount(), 1);
}

} // namespace

// [SECTION] Content bindings

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiRegistry.h"

namespace {

class ShopScreen : public eng::Component {
  public:
    void Open() { ++opened; }
    void Buy(int item) { bought = item; }
    int opened = 0;
    // Starts at -1 so that a purchase of item 0 could be told from no call at all.
    int bought = -1;
};

TEST(ContentBindings, ButtonsAndScrollViewsCallRegisteredOperationsByName) {
    eng::test::Scene s;
    auto& reg = s.ctx.Add<ComponentRegistry>();
    RegisterUiComponents(reg);
    // Ties the names that content uses to member functions. An operation may take no argument,
    // like Open, or one, like Buy.
    reg.Register<ShopScreen>("ShopScreen")
        .Operation("Open", &ShopScreen::Open)
        .Operation("Buy", &ShopScreen::Buy);
    // Must hold before the next line, which uses the result of the lookup without a check.
    ASSERT_NE(reg.Find("Button"), nullptr);
    EXPECT_NE(reg.Find("Button")->FindField("onClick"), nullptr);
    EXPECT_NE(reg.Find("Image")->FindField("color"), nullptr); // inherited from Graphic

    auto& shop = s.ctx.GetWorld().CreateObject("Shop").AddComponent<ShopScreen>();
    Image& a = s.ImageAt("OpenButton", {-300, 0}, {200, 100});
    auto& open = a.GetObject().AddComponent<Button>();
    // A binding joins one component instance to an operation name, and the button runs it when
    // clicked.
    open.onClick.push_back(reg.BindOperation(shop, "Open"));
    Image& b = s.ImageAt("BuyButton", {300, 0}, {200, 100});
    auto& buy = b.GetObject().AddComponent<Button>();
    // The argument 4 is fixed at binding time; the click itself carries no item number.
    buy.onClick.push_back(reg.BindOperation(shop, "Buy", 4));
    ASSERT_TRUE(open.onClick[0].IsSet());
    // The buttons are 200 wide and their centres 600 apart, so each click can reach only one of
    // them.
    s.Click(s.At({-300, 0}));
    s.Click(s.At({300, 0}));
    EXPECT_EQ(shop.opened, 1);
    EXPECT_EQ(shop.bought, 4);
}

} // namespace
