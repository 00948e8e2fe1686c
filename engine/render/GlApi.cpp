/*
 * Fills the GlApi pointer table from the surface, collecting absent names instead of stopping at
 * the first.
 */
#include "engine/render/GlApi.h"

#include "engine/platform/GlSurface.h"

namespace eng {

bool GlApi::Load(GlSurface& surface, std::string& missing) {
    missing.clear();
// #name turns the row's name into text: Clear becomes glClear.
#define ENG_GL_LOAD(type, name)                                                                              \
    name = reinterpret_cast<type>(surface.GetProcAddress("gl" #name));                                       \
    if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    ENG_GL_FUNCTIONS(ENG_GL_LOAD)
#undef ENG_GL_LOAD
    return missing.empty();
}

} // namespace eng
