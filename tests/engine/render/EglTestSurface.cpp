/*
 * Builds an offscreen EGL context with a pbuffer as its drawable and reads the pixels back. Create
 * goes through display, API, config, context and surface in that order, since each step needs the
 * one before, and fills the object only once the context is current. SwapBuffers and ReadDrawable
 * then work on whatever context is current on the calling thread, so they belong on the thread
 * that called Create while this context is still current there.
 */
#include "EglTestSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

// Mesa's llvmpipe keeps a few compiler caches alive until exit; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this hook by name and drops leaks whose stack matches one of these
    // patterns. In a build without it, nothing calls the function.
    return "leak:libLLVM\nleak:libgallium\nleak:libEGL_mesa\nleak:libglapi\nleak:swrast_dri\nleak:libdrm\n";
}

namespace eng {

std::unique_ptr<EglTestSurface> EglTestSurface::Create(bool gles, int w, int h, std::string& why) {
    // An extension entry point has to be looked up at run time. A non-null pointer does not prove
    // the platform is supported, so the display it returns is tested as well before falling back
    // to the default one.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay dpy = EGL_NO_DISPLAY;
    if (getPlatformDisplay)
        dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr)) {
        why = "no EGL display (needs Mesa's surfaceless platform)";
        return nullptr;
    }
    // The bound API decides what kind of context eglCreateContext makes, so this must come before
    // that call.
    if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        why = gles ? "EGL cannot bind OpenGL ES" : "EGL cannot bind desktop OpenGL";
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_RED_SIZE, 8,
                                    EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    // Like the game's window: the renderer may draw straight into it.
                                    EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success even when no config matches, with count at 0, so both results are
    // tested.
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) {
        why = "no EGL pbuffer config";
        return nullptr;
    }
    const EGLint glAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                3,
                                EGL_CONTEXT_MINOR_VERSION,
                                3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                EGL_NONE};
    // No profile mask here: profiles exist for desktop OpenGL only.
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, gles ? esAttribs : glAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        why = gles ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context";
        return nullptr;
    }
    const EGLint pbufferAttribs[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
    EGLSurface surf = eglCreatePbufferSurface(dpy, config, pbufferAttribs);
    if (surf == EGL_NO_SURFACE || !eglMakeCurrent(dpy, surf, surf, ctx)) {
        eglDestroyContext(dpy, ctx);
        why = "cannot make the EGL context current";
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<EglTestSurface> s(new EglTestSurface());
    s->display_ = dpy;
    s->context_ = ctx;
    s->surface_ = surf;
    s->gles_ = gles;
    s->width_ = w;
    s->height_ = h;
    s->finish_ = reinterpret_cast<void (*)()>(eglGetProcAddress("glFinish"));
    return s;
}

EglTestSurface::~EglTestSurface() {
    // EGL puts off destroying a context or surface that is still current, so it is released first.
    // The display is not terminated, because EGL returns the same one for the same request and
    // another surface may be using it.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display_, surface_);
    eglDestroyContext(display_, context_);
}

void EglTestSurface::SwapBuffers() {
    // Counts every call, whether or not it goes on to finish.
    ++swaps_;
    if (finishOnSwap_ && finish_) finish_();
}

std::vector<uint8_t> EglTestSurface::ReadDrawable() {
    using BindFramebuffer = void (*)(unsigned, unsigned);
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    auto bind = reinterpret_cast<BindFramebuffer>(eglGetProcAddress("glBindFramebuffer"));
    auto read = reinterpret_cast<ReadPixels>(eglGetProcAddress("glReadPixels"));
    // Four bytes per pixel: 180 x 320 takes 230400 bytes. RGBA rows are multiples of 4 bytes, so
    // GL's default pack alignment adds no padding.
    std::vector<uint8_t> px(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    const unsigned kFramebuffer = 0x8D40, kRgba = 0x1908, kUnsignedByte = 0x1401;
    // Framebuffer 0 is the pbuffer itself. It stays bound afterwards, so a caller that was drawing
    // elsewhere must bind its own target again.
    bind(kFramebuffer, 0);
    read(0, 0, width_, height_, kRgba, kUnsignedByte, px.data());
    return px;
}

void* EglTestSurface::GetProcAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

} // namespace eng
