// What the renderer needs of the platform window: a current GL context (desktop GL 3.3 core or
// GLES 3.0) to draw into. The platform window implements it; the renderer never calls SDL.
#pragma once

namespace eng {

class GlSurface {
  public:
    virtual ~GlSurface() = default;
    // GL entry point lookup for the loader.
    virtual void* GetProcAddress(const char* name) = 0;
    // True for an OpenGL ES 3.0 context (shaders get "#version 300 es").
    virtual bool IsGles() const = 0;
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    virtual void SwapBuffers() = 0;
};

} // namespace eng
