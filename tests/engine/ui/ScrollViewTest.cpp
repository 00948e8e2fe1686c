// The paging scroll view driven by scripted drags: snapping, swipes, taps on children, children
// that forward their drags, going to a page.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

// A page element that takes presses itself (it highlights on down) and so would swallow drags;
// it hands them on to the scroll view above it.
class LevelTile : public Component,
                  public IPointerDownHandler,
                  public IPointerClickHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
  public:
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnBeginDrag(PointerEventData& d) override {
        // Above can give null, so a tile outside any paging view just drops the drag. Begin, drag
        // and end are all forwarded, so the view sees the whole gesture.
        if (auto* v = PagingScrollView::Above(GetObject())) v->OnBeginDrag(d);
    }
    void OnDrag(PointerEventData& d) override {
        if (auto* v = PagingScrollView::Above(GetObject())) v->OnDrag(d);
    }
    void OnEndDrag(PointerEventData& d) override {
        if (auto* v = PagingScrollView::Above(GetObject())) v->OnEndDrag(d);
    }
    // Counted apart because a drag that starts on a tile must raise downs but not clicks.
    int downs = 0, clicks = 0;
};

// Builds Viewport > Content > PageN > Tile, with the scroll view on the viewport, and runs one
// frame so that pages are laid out before a test reads them.
struct Pager {
    explicit Pager(eng::test::Scene& s, int pages = 2) {
        Image& vp = s.ImageAt("Viewport", {0, 0}, {1080, 1200});
        // Fully transparent, yet the image still gives the viewport a surface for drags that start
        // between the tiles.
        vp.color = {1, 1, 1, 0};
        vp.GetObject().AddComponent<RectMask2D>();
        view = &vp.GetObject().AddComponent<PagingScrollView>();
        Object& content = s.Element("Content", {}, {}, &vp.GetObject());
        view->content = content.GetComponent<RectTransform>();
        for (int i = 0; i < pages; ++i) {
            // Pages get no position or size here; placing them side by side is the view's work.
            Object& page = s.Element("Page" + std::to_string(i), {}, {}, &content);
            Image& tileImg = s.ImageAt("Tile", {0, 0}, {300, 300}, &page);
            tiles.push_back(&tileImg.GetObject().AddComponent<LevelTile>());
        }
        // The listener keeps a raw this, so a Pager must not be copied or moved, and must be alive
        // whenever the page changes.
        view->AddPageChangedListener([this](int p) { changes.push_back(p); });
        s.Frames(1);
    }
    // Content moves left as pages advance, so at rest on page n this is -1080 * n.
    float ContentX() const { return view->content->anchoredPosition.x; }
    PagingScrollView* view;
    std::vector<LevelTile*> tiles;
    std::vector<int> changes;
};

TEST(PagingScrollViewTest, PagesAreLaidOutSideBySide) {
    eng::test::Scene s;
    Pager p(s, 3);
    EXPECT_EQ(p.view->PageCount(), 3);
    EXPECT_EQ(p.view->CurrentPage(), 0);
    // The second page's tile sits one viewport width to the right of the first's.
    float x0 = p.tiles[0]->GetTransform().Position().x;
    // Each tile is centred in its page, so the distance between tiles is the distance between
    // pages.
    float x1 = p.tiles[1]->GetTransform().Position().x;
    EXPECT_NEAR(x0, s.Centre().x, 1e-3f);
    EXPECT_NEAR(x1 - x0, 1080, 1e-3f);
}

TEST(PagingScrollViewTest, DragStartingOnAForwardingChildTurnsThePage) {
    eng::test::Scene s;
    Pager p(s);
    // Starts inside the tile, which reaches 150 from the centre, and travels 600 left. That is
    // more than half of the 1080 page, so page 1 is nearest whatever the speed.
    s.input->Script().MouseDrag(s.At({100, 0}), s.At({-500, 0}), 10);
    s.Frames(12);
    EXPECT_EQ(p.view->CurrentPage(), 1);
    // One entry only: the snap that follows the release must not report the page again.
    EXPECT_EQ(p.changes, std::vector<int>{1});
    EXPECT_EQ(p.tiles[0]->downs, 1);
    // The press reached the tile, but once it turned into a drag the release no longer counts as a
    // click.
    EXPECT_EQ(p.tiles[0]->clicks, 0);
    s.Frames(40); // the snap settles on real time
    EXPECT_FALSE(p.view->IsSettling());
    EXPECT_NEAR(p.ContentX(), -1080, 1e-2f);
    // The tile of page 1 is now where page 0's was.
    EXPECT_NEAR(p.tiles[1]->GetTransform().Position().x, s.Centre().x, 1e-2f);
}

TEST(PagingScrollViewTest, TapOnAChildClicksItAndDoesNotTurnThePage) {
    eng::test::Scene s;
    Pager p(s);
    // The screen centre is the middle of page 0's tile.
    s.Click(s.At({0, 0}));
    s.Frames(30);
    EXPECT_EQ(p.tiles[0]->clicks, 1);
    EXPECT_EQ(p.view->CurrentPage(), 0);
    EXPECT_TRUE(p.changes.empty());
    EXPECT_NEAR(p.ContentX(), 0, 1e-3f);
}

TEST(PagingScrollViewTest, ChildThatDoesNotForwardKeepsTheDrag) {
    eng::test::Scene s;
    Pager p(s);
    // A drag handler of its own that ignores the view: the page stays.
    class Sticky : public Component, public IDragHandler {
      public:
        void OnDrag(PointerEventData&) override { ++drags; }
        int drags = 0;
    };
    auto& sticky = p.tiles[0]->GetObject().AddComponent<Sticky>();
    // Switches off the forwarding, leaving Sticky as the tile's only active drag handler.
    p.tiles[0]->SetEnabled(false);
    s.input->Script().MouseDrag(s.At({100, 0}), s.At({-500, 0}), 10);
    s.Frames(40);
    // Proves that the drag did reach Sticky; without it the page check would also pass if no drag
    // had happened.
    EXPECT_GT(sticky.drags, 0);
    EXPECT_EQ(p.view->CurrentPage(), 0);
}

// Distance and frames together set the speed: -200 over 40 frames is 5 units a frame, -150 over 3
// is 50.
struct SwipeCase {
    const char* name;
    float distance;   // UI units, negative: finger moving left
    int frames;       // moving frames
    int expectedPage; // starting from page 1 of 3
};

TEST(PagingScrollViewTest, ReleaseSnapsToTheNearestPageOrFollowsAFastSwipe) {
    const SwipeCase cases[] = {
        {"slow short drag left snaps back", -200, 40, 1},
        {"slow long drag left turns the page", -700, 40, 2},
        {"fast short swipe left turns the page", -150, 3, 2},
        {"fast short swipe right turns back", 150, 3, 0},
        {"slow long drag right turns back", 700, 40, 0},
    };
    for (const SwipeCase& c : cases) {
        eng::test::Scene s;
        Pager p(s, 3);
        // Starts on the middle page so that both directions have a page to turn to, and without
        // animation so that the drag begins from rest.
        p.view->GoToPage(1, false);
        p.changes.clear();
        // Start between tiles, on the viewport itself.
        Vec2 from = s.At({-400, 400});
        s.input->Script().MouseDrag(from, from + Vec2{c.distance, 0}, c.frames);
        // The drag's own frames, then 40 more for the snap to finish.
        s.Frames(c.frames + 40);
        // A release past half a page, 540 units, turns it at any speed, as 700 does. Below that
        // only speed counts: 200 done slowly goes back, while 150 done fast turns the page.
        EXPECT_EQ(p.view->CurrentPage(), c.expectedPage) << c.name;
        EXPECT_NEAR(p.ContentX(), -1080.0f * c.expectedPage, 1e-2f) << c.name;
    }
}

TEST(PagingScrollViewTest, PauseBeforeReleaseIsNotASwipe) {
    eng::test::Scene s;
    Pager p(s, 3);
    Vec2 from = s.At({-400, 400});
    auto& script = s.input->Script();
    script.MouseDown(from).Wait();
    script.MouseMove(from + Vec2{-100, 0}).Wait();
    script.MouseMove(from + Vec2{-200, 0}).Wait(20); // fast, then held still
    // Released where it was held, so the release adds no movement. The 200 travelled is less than
    // half a page, so only a speed remembered from before the pause could turn it.
    script.MouseUp(from + Vec2{-200, 0}).Wait();
    // The script waits 23 frames in all; the rest leaves time for the snap.
    s.Frames(60);
    EXPECT_EQ(p.view->CurrentPage(), 0);
}

TEST(PagingScrollViewTest, GoToPageClampsAnimatesAndReports) {
    eng::test::Scene s;
    Pager p(s, 3);
    // Pages run from 0 to 2, so 7 becomes 2. CurrentPage names the target at once, while the
    // content is still on its way.
    p.view->GoToPage(7);
    EXPECT_EQ(p.view->CurrentPage(), 2);
    EXPECT_TRUE(p.view->IsSettling());
    s.Frames(2);
    // Strictly between start and target after two frames, which a jump would not give.
    float mid = p.ContentX();
    EXPECT_LT(mid, 0);
    EXPECT_GT(mid, -2160);
    // Real time: a paused game still settles.
    s.ctx.GetTime().SetTimeScale(0);
    s.Frames(40);
    EXPECT_NEAR(p.ContentX(), -2160, 1e-2f);
    // Clamped to 0 and not animated, so the content is in place without another frame.
    p.view->GoToPage(-3, false);
    EXPECT_NEAR(p.ContentX(), 0, 1e-3f);
    // Listeners hear the clamped pages, not the 7 and -3 asked for.
    EXPECT_EQ(p.changes, (std::vector<int>{2, 0}));
    EXPECT_NEAR(p.view->ScrollPosition(), 0, 1e-5f);
}

TEST(PagingScrollViewTest, DraggingPastTheEndsMeetsResistance) {
    eng::test::Scene s;
    Pager p(s, 2);
    Vec2 from = s.At({-400, 400});
    // Pulls right on page 0, where no page lies to the left, and keeps the button down so that the
    // drag can be read in progress.
    s.input->Script().MouseDown(from).Wait().MouseMove(from + Vec2{300, 0}).Wait(2);
    s.Frames(3);
    EXPECT_TRUE(p.view->IsDragging());
    // Content follows by only a share of the finger's way, counted from the press point.
    EXPECT_NEAR(p.ContentX(), 300 * p.view->edgeResistance, 1e-2f);
    // Queued only after the checks above, as the release starts the snap back.
    s.input->Script().MouseUp(from + Vec2{300, 0});
    s.Frames(40);
    EXPECT_NEAR(p.ContentX(), 0, 1e-2f);
    EXPECT_EQ(p.view->CurrentPage(), 0);
}

} // namespace
