// The UI demo scene: a top bar with coins and the level, a progress bar, a panel with a two-page
// level map (paging scroll view with page dots), and Play / Shop / Keys buttons. Built by
// tools/ui_demo (drawn in a window and captured) and by the UI tests (driven by script), so the
// picture a person looks at and the scene the tests click are the same.
#pragma once

#include "engine/core/Context.h"
#include "engine/ui/UI.h"

#include <functional>
#include <string>
#include <vector>

namespace uidemo {

// Colours shared by the builder and the page dots. Shade has an alpha of 150, so the background
// shows through the bars that use it.
struct Palette {
    static eng::Color Ink() { return eng::Color::FromBytes(58, 62, 92); }
    static eng::Color Green() { return eng::Color::FromBytes(86, 204, 98); }
    static eng::Color Blue() { return eng::Color::FromBytes(66, 153, 255); }
    static eng::Color Pink() { return eng::Color::FromBytes(255, 102, 146); }
    static eng::Color Gold() { return eng::Color::FromBytes(255, 196, 46); }
    static eng::Color Shade() { return eng::Color::FromBytes(30, 40, 80, 150); }
};

// Handles into a built scene. The pointers do not own anything: Build fills them with components
// that belong to the world's objects, so they are good only while those objects live. Call Build
// first and Wire second, since Wire uses the pointers without checking them.
struct DemoScene {
    eng::Canvas* canvas = nullptr;
    eng::Button* play = nullptr;
    eng::Button* shop = nullptr;
    eng::Button* keys = nullptr;
    eng::Text* coinsText = nullptr;
    eng::Text* status = nullptr;
    eng::Slider* progress = nullptr;
    eng::PagingScrollView* pages = nullptr;
    // One dot per page, with the page number as the index.
    std::vector<eng::Image*> dots;
    // In level order from zero, so level 3 is tiles[2]. Locked levels are included.
    std::vector<eng::Button*> tiles;
    // Build writes the matching label "1,250" as fixed text, so a change here needs the same
    // change there.
    int coins = 1250;
    // Page numbers count from 0, unlike levels: "Page 1" is the second page. It may be left empty,
    // or set after Build and Wire, because the listeners look at it when they fire.
    std::function<void(const std::string&)> onEvent; // "Play", "Shop", "Keys", "Level 3", "Page 1"
};

namespace detail {

// Makes a child whose two anchors are the same point, so `size` is its real size and `pos` is the
// distance from that point to the pivot. For example, anchor and pivot {0, 1} with pos {44, -60}
// put the top left corner 44 to the right of and 60 below the parent's.
inline eng::Object& Node(eng::Context& ctx, const std::string& name, eng::Object& parent, eng::Vec2 anchor,
                         eng::Vec2 pos, eng::Vec2 size, eng::Vec2 pivot = {0.5f, 0.5f}) {
    eng::Object& o = ctx.GetWorld().CreateObject(name, &parent.GetTransform());
    auto& rt = o.AddComponent<eng::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

// Uses a sliced sprite, so the rounded corners keep their shape while the middle stretches to any
// size. The image is returned so that callers can turn off its raycast target where it is only
// decoration.
inline eng::Image& Panel(eng::UiSystem& ui, eng::Object& o, eng::Color c, int radius,
                         float borderScale = 1.0f) {
    auto& img = o.AddComponent<eng::Image>();
    img.sprite = ui.Sprites().RoundedPanel(radius);
    img.type = eng::Image::Type::Sliced;
    img.borderScale = borderScale;
    img.color = c;
    return img;
}

inline eng::Text& Label(eng::Object& o, const std::string& s, float size, eng::Color c,
                        eng::HAlign h = eng::HAlign::Center) {
    auto& t = o.AddComponent<eng::Text>();
    t.text = s;
    t.fontSize = size;
    t.color = c;
    t.hAlign = h;
    // Text must not catch the pointer, or a tap on a caption would hit the label instead of the
    // button's image.
    t.raycastTarget = false;
    return t;
}

// A stretched child holding a label, so the button's own image stays the raycast target.
inline eng::Text& ChildLabel(eng::Context& ctx, eng::Object& parent, const std::string& s, float size,
                             eng::Color c) {
    eng::Object& o = ctx.GetWorld().CreateObject(parent.Name() + "Label", &parent.GetTransform());
    o.AddComponent<eng::RectTransform>().Stretch(8);
    return Label(o, s, size, c);
}

// Builds two siblings, the lip and then the face, and puts the button and its caption on the face.
// The lip comes first so that it is drawn behind, and sits 12 lower, leaving a strip of it visible
// under the face.
inline eng::Button& BigButton(eng::Context& ctx, eng::UiSystem& ui, eng::Object& parent,
                              const std::string& name, const std::string& caption, eng::Vec2 pos,
                              eng::Vec2 size, eng::Color c, float textSize) {
    // A darker lip under the face reads as a pressable, chunky button.
    eng::Object& lip = Node(ctx, name + "Lip", parent, {0.5f, 0.5f}, pos + eng::Vec2{0, -12}, size);
    // Blue is reduced less than red and green, which gives the shade a cooler tint.
    eng::Color dark{c.r * 0.72f, c.g * 0.72f, c.b * 0.78f, 1.0f};
    // The visible strip of the lip is not part of the button, so it does not take taps.
    Panel(ui, lip, dark, 48).raycastTarget = false;
    eng::Object& o = Node(ctx, name, parent, {0.5f, 0.5f}, pos, size);
    Panel(ui, o, c, 48);
    auto& b = o.AddComponent<eng::Button>();
    eng::Text& t = ChildLabel(ctx, o, caption, textSize, eng::Color::White());
    t.effect = eng::Text::Effect::Shadow;
    t.effectColor = {0, 0, 0, 0.28f};
    t.effectDistance = {0, -5};
    return b;
}

} // namespace detail

// Repaints every dot, so the one that was on before needs no separate reset. A page number without
// a dot leaves them all off.
inline void SetPageDots(DemoScene& d, int page) {
    for (size_t i = 0; i < d.dots.size(); ++i) {
        bool on = static_cast<int>(i) == page;
        d.dots[i]->color = on ? Palette::Blue() : eng::Color::FromBytes(200, 208, 225);
        d.dots[i]->GetTransform().SetLocalScale(on ? eng::Vec3{1.25f, 1.25f, 1} : eng::Vec3{1, 1, 1});
    }
}

// Builds the scene into `d` under a new canvas (listeners keep &d: it must outlive the scene);
// the font is the UI system's default one.
inline void Build(eng::Context& ctx, DemoScene& d) {
    using namespace eng;
    using detail::Node;
    UiSystem& ui = UiSystem::Of(ctx);
    EventSystem::Of(ctx);
    Object& root = ctx.GetWorld().CreateObject("Canvas");
    d.canvas = &root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();

    // [Top bar] coins on the left, level in the middle, pause on the right.
    Object& coins = Node(ctx, "Coins", root, {0, 1}, {44, -60}, {300, 104}, {0, 1});
    // The radius of 52 is half the height of 104, which makes the ends full half circles.
    detail::Panel(ui, coins, Palette::Shade(), 52);
    // Centred at 54 and 80 wide, the coin ends at 94, and the label that starts at 112 leaves a
    // gap of 18.
    Object& coin = Node(ctx, "CoinIcon", coins, {0, 0.5f}, {54, 0}, {80, 80});
    auto& coinImg = coin.AddComponent<Image>();
    coinImg.sprite = ui.Sprites().Circle();
    coinImg.color = Palette::Gold();
    Object& coinMark = Node(ctx, "CoinMark", coin, {0.5f, 0.5f}, {0, 0}, {36, 36});
    auto& mark = coinMark.AddComponent<Image>();
    mark.sprite = ui.Sprites().Circle();
    mark.color = Color::FromBytes(255, 226, 120);
    Object& coinLabel = Node(ctx, "CoinsLabel", coins, {0, 0.5f}, {112, 0}, {200, 90}, {0, 0.5f});
    d.coinsText = &detail::Label(coinLabel, "1,250", 56, Color::White(), HAlign::Left);

    Object& level = Node(ctx, "Level", root, {0.5f, 1}, {0, -60}, {310, 104}, {0.5f, 1});
    detail::Panel(ui, level, Palette::Shade(), 52);
    Object& levelLabel = Node(ctx, "LevelLabel", level, {0.5f, 0.5f}, {0, 2}, {300, 90});
    detail::Label(levelLabel, "LEVEL 12", 52, Color::White());

    Object& pause = Node(ctx, "Pause", root, {1, 1}, {-48, -60}, {104, 104}, {1, 1});
    auto& pauseImg = pause.AddComponent<Image>();
    pauseImg.sprite = ui.Sprites().Circle();
    pauseImg.color = Palette::Shade();
    pause.AddComponent<Button>();
    for (int i = 0; i < 2; ++i) {
        // Bars 16 wide, centred 14 to either side, leave a gap of 12 between them.
        Object& bar = Node(ctx, "PauseBar", pause, {0.5f, 0.5f}, {i ? 14.0f : -14.0f, 0}, {16, 44});
        detail::Panel(ui, bar, Color::White(), 8).raycastTarget = false;
    }

    // [Progress] a rounded bar with a green fill and a caption.
    Object& track = Node(ctx, "Progress", root, {0.5f, 1}, {0, -230}, {760, 52}, {0.5f, 1});
    detail::Panel(ui, track, Color::FromBytes(255, 255, 255, 110), 26).raycastTarget = false;
    Object& fillArea = Node(ctx, "FillArea", track, {0.5f, 0.5f}, {}, {});
    // Replaces the point anchors that Node has just set, so the area follows the track's size with
    // a thin rim left around it.
    fillArea.GetComponent<RectTransform>()->Stretch(7);
    Object& fill = Node(ctx, "Fill", fillArea, {0, 0}, {}, {});
    // With no size of its own the fill covers exactly the span between its anchors.
    fill.GetComponent<RectTransform>()->sizeDelta = {0, 0};
    detail::Panel(ui, fill, Palette::Green(), 20).raycastTarget = false;
    d.progress = &track.AddComponent<Slider>();
    // The slider only displays progress, so the player must not be able to drag it.
    d.progress->interactable = false;
    d.progress->fillRect = fill.GetComponent<RectTransform>();
    // 0.6 is the "3 / 5" of the caption below. The fill rect is assigned before the value is set.
    d.progress->SetValue(0.6f, false);
    Object& progressLabel = Node(ctx, "ProgressLabel", track, {0.5f, 0.5f}, {0, 0}, {400, 52});
    Text& pl = detail::Label(progressLabel, "3 / 5 baskets", 34, Color::White());
    pl.effect = Text::Effect::Outline;
    pl.effectColor = Color::FromBytes(40, 110, 60, 200);
    pl.effectDistance = {2.5f, 2.5f};

    // [Panel] soft shadow, white card, title, the two-page map and its dots.
    Object& shadow = Node(ctx, "PanelShadow", root, {0.5f, 0.5f}, {0, 60}, {940, 1040});
    auto& sh = shadow.AddComponent<Image>();
    sh.sprite = ui.Sprites().SoftShadow();
    sh.type = Image::Type::Sliced;
    sh.color = Color::FromBytes(20, 40, 90, 200);
    sh.raycastTarget = false;
    Object& card = Node(ctx, "Card", root, {0.5f, 0.5f}, {0, 80}, {880, 980});
    detail::Panel(ui, card, Color::White(), 56);
    Object& title = Node(ctx, "Title", card, {0.5f, 1}, {0, -40}, {800, 90}, {0.5f, 1});
    detail::Label(title, "Choose a world", 60, Palette::Ink());

    Object& viewport = Node(ctx, "Map", card, {0.5f, 0.5f}, {0, -20}, {800, 700});
    auto& vpImg = viewport.AddComponent<Image>();
    vpImg.color = Color::Clear(); // catches drags between the tiles
    // Clips the content to the viewport, so a neighbouring page does not show beside the card.
    viewport.AddComponent<RectMask2D>();
    d.pages = &viewport.AddComponent<PagingScrollView>();
    Object& content = Node(ctx, "Content", viewport, {0, 0.5f}, {}, {});
    d.pages->content = content.GetComponent<RectTransform>();
    const char* worlds[2] = {"Meadow", "Castle"};
    const Color worldColors[2] = {Color::FromBytes(120, 214, 140), Color::FromBytes(170, 150, 255)};
    for (int p = 0; p < 2; ++p) {
        // The page is the frame of reference for what follows: tiles are placed from its middle
        // and the banner from its top edge.
        Object& page = Node(ctx, std::string("Page") + worlds[p], content, {0, 0.5f}, {}, {});
        Object& banner = Node(ctx, "Banner", page, {0.5f, 1}, {0, -10}, {740, 96}, {0.5f, 1});
        detail::Panel(ui, banner, worldColors[p], 40).raycastTarget = false;
        Object& bannerLabel = Node(ctx, "BannerLabel", banner, {0.5f, 0.5f}, {0, 0}, {700, 90});
        Text& bl = detail::Label(bannerLabel, worlds[p], 50, Color::White());
        bl.effect = Text::Effect::Shadow;
        bl.effectColor = {0, 0, 0, 0.22f};
        bl.effectDistance = {0, -4};
        for (int i = 0; i < 6; ++i) {
            // Numbering runs on across the pages: page 1 with i = 2 gives level 9.
            int n = p * 6 + i + 1;
            // The column i % 3 - 1 is -1, 0 or 1, so x is -230, 0 or 230. Tiles 190 wide then
            // stand 40 apart, and the two rows, 250 apart, leave a gap of 60.
            float x = static_cast<float>(i % 3 - 1) * 230.0f;
            float y = i < 3 ? 40.0f : -210.0f;
            Object& tile = Node(ctx, "Level" + std::to_string(n), page, {0.5f, 0.5f}, {x, y}, {190, 190});
            // Locks levels 10 to 12, the bottom row of the second page. They get grey colours and
            // no text shadow, and are made non-interactable below.
            bool locked = n > 9;
            detail::Panel(ui, tile, locked ? Color::FromBytes(214, 220, 234) : worldColors[p], 40);
            auto& b = tile.AddComponent<Button>();
            d.tiles.push_back(&b);
            Object& num = Node(ctx, "Number", tile, {0.5f, 0.5f}, {0, 4}, {180, 120});
            Text& t = detail::Label(num, std::to_string(n), 72,
                                    locked ? Color::FromBytes(160, 168, 190) : Color::White());
            if (!locked) {
                t.effect = Text::Effect::Shadow;
                t.effectColor = {0, 0, 0, 0.25f};
                t.effectDistance = {0, -5};
            }
            b.interactable = !locked;
            // n is captured by value because it ends with this turn of the loop, and d by
            // reference so that the current onEvent is used.
            b.AddListener([&d, n] {
                if (d.onEvent) d.onEvent("Level " + std::to_string(n));
            });
        }
    }
    Object& dotsRow = Node(ctx, "Dots", card, {0.5f, 0}, {0, 50}, {120, 30}, {0.5f, 0});
    for (int i = 0; i < 2; ++i) {
        Object& dot = Node(ctx, "Dot", dotsRow, {0.5f, 0.5f}, {i ? 30.0f : -30.0f, 0}, {26, 26});
        auto& img = dot.AddComponent<Image>();
        img.sprite = ui.Sprites().Circle();
        img.raycastTarget = false;
        d.dots.push_back(&img);
    }
    // Has to follow the loop above, as it only reaches dots already in the list.
    SetPageDots(d, 0);

    // [Buttons]
    d.play = &detail::BigButton(ctx, ui, root, "Play", "PLAY", {0, -600}, {560, 170}, Palette::Green(), 78);
    // Shop and Keys are 260 wide and centred at -150 and 150, so they span -280 to 280, exactly
    // the width of Play above them, with 40 between them.
    d.shop = &detail::BigButton(ctx, ui, root, "Shop", "Shop", {-150, -790}, {260, 120}, Palette::Blue(), 52);
    d.keys =
        &detail::BigButton(ctx, ui, root, "Keys", "+3 Keys", {150, -790}, {260, 120}, Palette::Pink(), 46);
    Object& statusObj = Node(ctx, "Status", root, {0.5f, 0}, {0, 22}, {1000, 56}, {0.5f, 0});
    d.status = &detail::Label(statusObj, "Tap a button", 34, Color::FromBytes(58, 62, 92, 170));
}

// Wires the buttons to visible reactions and to d.onEvent.
inline void Wire(DemoScene& d) {
    // Each listener below holds its own copy of this lambda, and all copies refer to the same d.
    // The status text changes before onEvent runs, so a handler already sees the new line. Level
    // tiles call onEvent directly from Build and leave the status alone.
    auto say = [&d](const std::string& what) {
        d.status->text = "Tapped: " + what;
        if (d.onEvent) d.onEvent(what);
    };
    d.play->AddListener([say] { say("Play"); });
    d.shop->AddListener([say] { say("Shop"); });
    d.keys->AddListener([&d, say] {
        d.coins += 100;
        std::string s = std::to_string(d.coins);
        // Inserts one thousands separator, which is enough below a million: 1350 becomes "1,350",
        // while three digits or fewer stay as they are.
        if (s.size() > 3) s.insert(s.size() - 3, ",");
        d.coinsText->text = s;
        // From 0.6 two taps fill the bar, and the cap holds it at 1 for later ones.
        d.progress->SetValue(std::min(1.0f, d.progress->Value() + 0.2f));
        // Comes last, so a handler for "Keys" finds the coins and the progress already updated.
        say("Keys");
    });
    // Keeps the dots in step with the visible page; p counts from 0, as SetPageDots expects.
    d.pages->AddPageChangedListener([&d, say](int p) {
        SetPageDots(d, p);
        say("Page " + std::to_string(p));
    });
}

} // namespace uidemo
