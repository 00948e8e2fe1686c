/*
 * Derives the safe rectangle from the screen's shape and keeps a UI rectangle anchored to it.
 */
#include "src/util/SafeArea.h"

#include "engine/ui/RectTransform.h"
#include "src/util/TransformUtils.h"

namespace Halvio {

eng::UiRect SafeArea::Of(eng::Vec2 pixels) {
    // The size tests come first so that the ratio never divides by 0. For 1080 x 2400 the ratio is
    // 2.22, giving bottom 84, top 132 and height 2184.
    if (pixels.x <= 0 || pixels.y <= 0 || pixels.y / pixels.x < kTallRatio) return {0, 0, pixels.x, pixels.y};
    const float bottom = pixels.y * kBottomInsetShare;
    const float top = pixels.y * kTopInsetShare;
    return {0, bottom, pixels.x, pixels.y - bottom - top};
}

eng::UiRect SafeArea::Fractions(eng::Vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return {0, 0, 1, 1};
    const eng::UiRect r = Of(pixels);
    return {r.x / pixels.x, r.y / pixels.y, r.w / pixels.x, r.h / pixels.y};
}

void SafeAreaFitter::Fit() {
    eng::RectTransform* rt = GetComponent<eng::RectTransform>();
    if (!rt) return;
    const eng::UiRect f = SafeArea::Fractions(TransformUtils::ScreenPixels());
    // Fit runs every frame, so an unchanged rectangle is left unwritten; altered offsets are reset
    // too.
    if (rt->anchorMin == f.Min() && rt->anchorMax == f.Max() && rt->OffsetMin() == eng::Vec2{} &&
        rt->OffsetMax() == eng::Vec2{})
        return;
    rt->SetAnchors(f.Min(), f.Max());
    rt->SetOffsetMin({});
    rt->SetOffsetMax({});
}

} // namespace Halvio
