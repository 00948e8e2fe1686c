// PNG files in and out of textures. Texture rows are bottom-up (as GL wants them); PNG rows are
// top-down, so both directions flip.
#pragma once

#include "engine/core/Material.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Any PNG (grey, palette, with or without alpha) as an RGBA8 texture named after the file.
// On failure returns null and, if error is given, a message naming the file and the reason.
TexturePtr LoadPngTexture(const std::string& path, std::string* error = nullptr);
TexturePtr DecodePngTexture(const uint8_t* bytes, size_t size, const std::string& name,
                            std::string* error = nullptr);
// Writes RGBA8 pixels given bottom row first. False (with a message) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgbaBottomUp,
              std::string* error = nullptr);

} // namespace eng
