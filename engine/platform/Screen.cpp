#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {

void Screen::SetResolution(int width, int height, bool fullscreen) {
    // A zero or negative size would divide by zero in every mapping below; keep the old one.
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    } else if (Context* ctx = Context::CurrentOrNull()) {
        ctx->GetLog().Warning("Screen::SetResolution: ignored size " + std::to_string(width) + "x" +
                              std::to_string(height) + " (both sides must be positive)");
    }
    fullscreen_ = fullscreen;
}

void Screen::ViewportInWindow(int& x, int& y, int& w, int& h) const {
    if (windowWidth_ <= 0 || windowHeight_ <= 0) {
        // Headless: the "window" is the game picture itself.
        x = 0;
        y = 0;
        w = width_;
        h = height_;
        return;
    }
    float scale = std::min(static_cast<float>(windowWidth_) / static_cast<float>(width_),
                           static_cast<float>(windowHeight_) / static_cast<float>(height_));
    w = std::clamp(static_cast<int>(std::lround(static_cast<float>(width_) * scale)), 1, windowWidth_);
    h = std::clamp(static_cast<int>(std::lround(static_cast<float>(height_) * scale)), 1, windowHeight_);
    // Bars split evenly; an odd leftover pixel goes to the right and to the top bar, so x and y
    // (bottom-left origin, as glViewport takes them) both round down.
    x = (windowWidth_ - w) / 2;
    y = (windowHeight_ - h) / 2;
}

bool Screen::WindowToScreen(float wx, float wy, float& sx, float& sy) const {
    int vx, vy, vw, vh;
    ViewportInWindow(vx, vy, vw, vh);
    int wh = windowHeight_ > 0 ? windowHeight_ : height_;
    float fromBottom = static_cast<float>(wh) - wy;
    sx = (wx - static_cast<float>(vx)) * static_cast<float>(width_) / static_cast<float>(vw);
    sy = (fromBottom - static_cast<float>(vy)) * static_cast<float>(height_) / static_cast<float>(vh);
    return sx >= 0.0f && sy >= 0.0f && sx <= static_cast<float>(width_) && sy <= static_cast<float>(height_);
}

} // namespace eng
