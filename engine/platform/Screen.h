// The screen as game code sees it: the game's own rendering resolution in pixels (the picture is
// scaled to the window), plus the window it is shown in. Exists in every run, headless too.
#pragma once

#include "engine/core/Context.h"

namespace eng {

class Screen : public Subsystem {
  public:
    Screen(int width = 540, int height = 960) : width_(width), height_(height) {}

    // [Game resolution] what Input positions, cameras and UI canvases are measured in.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Lowers or raises the resolution the game renders at ("setting a full-screen resolution").
    void SetResolution(int width, int height, bool fullscreen);
    bool Fullscreen() const { return fullscreen_; }
    float Dpi() const { return dpi_; }
    void SetDpi(float dpi) { dpi_ = dpi; }

    // [Window] size of the drawable area in pixels (0 when headless). Set by the platform window.
    int WindowWidth() const { return windowWidth_; }
    int WindowHeight() const { return windowHeight_; }
    void SetWindowSize(int w, int h) {
        windowWidth_ = w;
        windowHeight_ = h;
    }
    // The rectangle (x, y, w, h) of the window the game picture is scaled into, letterboxed, in
    // window pixels from the bottom-left corner (as glViewport takes it). Headless: the game rect.
    void ViewportInWindow(int& x, int& y, int& w, int& h) const;
    // Window pixel (top-left origin) to game pixel (bottom-left origin); false outside the picture
    // (the bars), though sx, sy are still set, unclamped. Headless: a flip of y only.
    bool WindowToScreen(float wx, float wy, float& sx, float& sy) const;

    // Settings the game may change; the platform window applies them.
    int targetFrameRate = 60;
    bool vSync = true;
    bool neverSleep = false;
    bool multiTouch = false;
    int qualityLevel = 0;

  private:
    int width_, height_;
    int windowWidth_ = 0, windowHeight_ = 0;
    float dpi_ = 160.0f;
    bool fullscreen_ = false;
};

} // namespace eng
