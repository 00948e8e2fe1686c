/*
 * Shows simulated adverts and a banner as engine UI objects and reports the player's taps back to
 * the mediation. InstallAdOverlay registers the overlay as the mediation's presenter; ShowAdvert
 * then builds a tree under one canvas made on first use. A component in that tree reads the
 * unscaled clock on each update, rewrites the countdown line and reveals the close button. The tap
 * on that button only tells the mediation: the advert stays up until HideAdvert or another
 * ShowAdvert runs.
 */
#include "app/AdOverlay.h"

#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "engine/ui/UI.h"
#include "sdk/mediation/SimulatedAdMediation.h"
#include "sdk/Services.h"

#include <cmath>
#include <memory>
#include <string>

namespace app {
namespace {

// Counts the advert down on real time (the game's time stands at 0 while it is open) and shows
// the close button when it is up.
class AdvertCountdown : public eng::Component {
  public:
    double endsAt = 0.0; // unscaled seconds
    std::string kind;
    eng::Ref<eng::Component> label;
    eng::Ref<eng::Object> closeButton;

  protected:
    void Update() override {
        const double left = endsAt - Ctx().GetTime().UnscaledTime();
        // The cast is unchecked, so label must refer to a Text; ShowAdvert stores the countdown
        // line there.
        auto* text = static_cast<eng::Text*>(label.Get());
        if (text) text->SetText(AdvertCountdownText(kind, left));
        const bool closable = left <= 0;
        // SetActive runs only when the state differs, so the button is switched once, on the first
        // update with no time left.
        if (closeButton && closeButton->ActiveSelf() != closable) closeButton->SetActive(closable);
    }
};

// Anchors on opposite corners with a zero sizeDelta make the rectangle match its parent's. It adds
// the RectTransform itself, so pass an object that has none yet.
eng::RectTransform& Stretch(eng::Object& o) {
    auto& r = o.AddComponent<eng::RectTransform>();
    r.SetAnchors({0, 0}, {1, 1});
    r.sizeDelta = {0, 0};
    return r;
}

// Places a horizontally centred line; at.y is the height as a fraction of the parent, so 0.86 sits
// near the top. The box is 1.6 times the font size high, 96 units for size 60.
eng::Text& Label(eng::World& world, eng::Object& parent, const char* name, std::string text, float size,
                 eng::Vec2 at, eng::Color color = eng::Color{1, 1, 1, 1}) {
    eng::Object& o = world.CreateObject(name, &parent.GetTransform());
    auto& r = o.AddComponent<eng::RectTransform>();
    r.SetAnchors({0.5f, at.y}, {0.5f, at.y});
    r.sizeDelta = {1000, size * 1.6f};
    auto& t = o.AddComponent<eng::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    // Text must not catch the touch, or a tap on the words would miss the button they are drawn
    // over.
    t.raycastTarget = false;
    return t;
}

// Ties the overlay's life to the context and owns it; ads is only borrowed. The destructor body
// runs before the members go, so the mediation drops its presenter while the overlay still exists.
struct OverlayHolder : eng::Subsystem {
    std::unique_ptr<AdOverlay> overlay;
    sdk::SimulatedAdMediation* ads = nullptr;
    ~OverlayHolder() override {
        if (ads && overlay) ads->SetPresenter(nullptr);
    }
};

} // namespace

std::string AdvertCountdownText(const std::string& kind, double secondsLeft) {
    const bool rewarded = kind == "Rewarded video";
    if (secondsLeft <= 0) return rewarded ? "Thanks for watching!" : "Tap X to go back to the game";
    // Rounding up means a running wait never reads 0: 4.2 gives "5 s" and 0.1 still gives "1 s".
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    return (rewarded ? "Reward in " : "Close in ") + seconds + " s";
}

AdOverlay::AdOverlay(eng::Context& ctx, sdk::SimulatedAdMediation& ads) : ctx_(ctx), ads_(ads) {}

AdOverlay::~AdOverlay() = default;

// Adverts and the banner share this canvas as children. It is built again if the reference has
// become empty.
eng::Object& AdOverlay::Canvas() {
    if (canvas_) return *canvas_;
    eng::World& world = ctx_.GetWorld();
    eng::Object& o = world.CreateObject("AdvertOverlayCanvas");
    o.KeepAliveAcrossScenes();
    o.AddComponent<eng::RectTransform>();
    auto& canvas = o.AddComponent<eng::Canvas>();
    canvas.sortOrder = 30000; // above every dialog and the loading cover
    o.AddComponent<eng::GraphicRaycaster>();
    canvas_ = eng::Ref<eng::Object>(&o);
    return o;
}

void AdOverlay::ShowAdvert(const sdk::AdvertView& view) {
    // Without this, a second advert would overwrite the reference and leave the first on screen
    // with nothing to remove it.
    HideAdvert();
    eng::World& world = ctx_.GetWorld();
    eng::UiSystem& ui = eng::UiSystem::Of(ctx_);
    eng::Object& advert = world.CreateObject("Advert", &Canvas().GetTransform());
    Stretch(advert);
    auto& back = advert.AddComponent<eng::Image>();
    back.sprite = ui.Sprites().White();
    back.color = eng::Color{0.16f, 0.09f, 0.32f, 1.0f};
    back.raycastTarget = true; // the game under it takes no touches

    // A tap on the advert itself is a click, as on a phone.
    advert.AddComponent<eng::Button>().AddListener([this] { ads_.PlayerClickedAdvert(); });

    Label(world, advert, "Kind", view.kind, 56, {0.5f, 0.86f}, eng::Color{1, 0.85f, 0.3f, 1});
    Label(world, advert, "Title", "PLATE RUNNER DELUXE", 96, {0.5f, 0.62f});
    Label(world, advert, "Pitch", "Push every ball home. Tap to learn more!", 52, {0.5f, 0.52f});
    Label(world, advert, "Network", "House advert served by " + view.network, 40, {0.5f, 0.12f},
          eng::Color{1, 1, 1, 0.7f});
    // Left empty here because AdvertCountdown writes the text on its update.
    eng::Text& countdown = Label(world, advert, "Countdown", "", 60, {0.5f, 0.36f});

    eng::Object& close = world.CreateObject("Close", &advert.GetTransform());
    auto& cr = close.AddComponent<eng::RectTransform>();
    // Anchor and pivot are both the top right corner, so the offset of -40, -40 moves the button
    // inwards and its 140 units extend left and down.
    cr.SetAnchors({1, 1}, {1, 1});
    cr.pivot = {1, 1};
    cr.anchoredPosition = {-40, -40};
    cr.sizeDelta = {140, 140};
    auto& ci = close.AddComponent<eng::Image>();
    ci.sprite = ui.Sprites().Circle();
    ci.color = eng::Color{1, 1, 1, 0.95f};
    close.AddComponent<eng::Button>().AddListener([this] { ads_.PlayerClosedAdvert(); });
    Label(world, close, "X", "X", 72, {0.5f, 0.5f}, eng::Color{0.16f, 0.09f, 0.32f, 1});
    // Hidden until AdvertCountdown finds the time is up; this is what makes the player wait.
    close.SetActive(false);

    auto& timer = advert.AddComponent<AdvertCountdown>();
    // Must use the same unscaled clock that Update reads: shown at 100 s for 5 s, it ends at 105
    // even while game time stands still.
    timer.endsAt = ctx_.GetTime().UnscaledTime() + view.seconds;
    timer.kind = view.kind;
    timer.label = eng::Ref<eng::Component>(&countdown);
    timer.closeButton = eng::Ref<eng::Object>(&close);
    advert_ = eng::Ref<eng::Object>(&advert);
}

// May be called with no advert up. Clearing the reference makes a repeated call do nothing.
void AdOverlay::HideAdvert() {
    if (advert_) ctx_.GetWorld().Destroy(*advert_);
    advert_ = nullptr;
}

void AdOverlay::SetBanner(bool shown, float heightPoints) {
    if (!shown) {
        if (banner_) ctx_.GetWorld().Destroy(*banner_);
        banner_ = nullptr;
        return;
    }
    // A banner already up is kept as it is, so a different height takes effect only after hiding
    // it first.
    if (banner_) return;
    eng::World& world = ctx_.GetWorld();
    eng::UiSystem& ui = eng::UiSystem::Of(ctx_);
    eng::Object& banner = world.CreateObject("Banner", &Canvas().GetTransform());
    auto& r = banner.AddComponent<eng::RectTransform>();
    r.SetAnchors({0, 0}, {1, 0});
    r.pivot = {0.5f, 0};
    // The anchors already span the full width, so x adds nothing; a height of 50 points becomes
    // 150 units.
    r.sizeDelta = {0, heightPoints * kBannerUnitsPerPoint};
    auto& img = banner.AddComponent<eng::Image>();
    img.sprite = ui.Sprites().White();
    img.color = eng::Color{0.93f, 0.93f, 0.96f, 1};
    img.raycastTarget = true;
    eng::Object& text = world.CreateObject("BannerText", &banner.GetTransform());
    Stretch(text);
    auto& t = text.AddComponent<eng::Text>();
    t.text = "Ad  |  Plate Runner Deluxe - play free now";
    t.fontSize = 44;
    t.color = eng::Color{0.2f, 0.2f, 0.3f, 1};
    t.raycastTarget = false;
    banner_ = eng::Ref<eng::Object>(&banner);
}

AdOverlay* InstallAdOverlay(eng::Context& ctx) {
    sdk::Services* services = ctx.Find<sdk::Services>();
    // The pointer form of dynamic_cast yields null for any other mediation, which ends in the null
    // return below.
    auto* ads = services ? dynamic_cast<sdk::SimulatedAdMediation*>(&services->AdMediation()) : nullptr;
    if (!ads) return nullptr;
    auto& holder = ctx.Add<OverlayHolder>();
    holder.overlay = std::make_unique<AdOverlay>(ctx, *ads);
    holder.ads = ads;
    // Registered last, when the holder has both pointers and can undo it. The caller gets a
    // borrowed pointer.
    ads->SetPresenter(holder.overlay.get());
    return holder.overlay.get();
}

} // namespace app
