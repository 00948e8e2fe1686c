// A GL context without any display for tests and the benchmark: EGL on Mesa's surfaceless
// platform (llvmpipe), with a small pbuffer standing in for the window's drawable.
#pragma once

#include "engine/platform/GlSurface.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class EglTestSurface : public GlSurface {
  public:
    // gles: an OpenGL ES 3.0 context, else desktop OpenGL 3.3 core. Null with the reason in `why`
    // when this machine cannot make one (no EGL, no Mesa).
    static std::unique_ptr<EglTestSurface> Create(bool gles, int drawableWidth, int drawableHeight,
                                                  std::string& why);
    ~EglTestSurface() override;

    void* GetProcAddress(const char* name) override;
    bool IsGles() const override { return gles_; }
    int DrawableWidth() const override { return width_; }
    int DrawableHeight() const override { return height_; }
    // A pbuffer has nothing to present; finishing here makes a frame cost what a real present
    // would (Mesa rasterises lazily), which is what the benchmark measures.
    void SwapBuffers() override;
    void SetFinishOnSwap(bool on) { finishOnSwap_ = on; }
    int Swaps() const { return swaps_; }
    // What was presented: the drawable's pixels, bottom row first.
    std::vector<uint8_t> ReadDrawable();

  private:
    EglTestSurface() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    bool gles_ = false;
    int width_ = 0, height_ = 0;
    int swaps_ = 0;
    bool finishOnSwap_ = false;
    void (*finish_)() = nullptr;
};

} // namespace eng
