// The one place stb_image and stb_image_write are compiled.
#include "engine/render/Png.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

namespace {
// Callers may pass a null `error` when they do not want the message.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
} // namespace

TexturePtr DecodePngTexture(const uint8_t* bytes, size_t size, const std::string& name, std::string* error) {
    // stb_image takes the length as an int, so a size above the largest int is refused before the
    // cast below.
    if (!bytes || size == 0 || size > 0x7fffffffu) {
        SetError(error, name + ": empty or oversized PNG data");
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not needed.
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        SetError(error, name + ": not a readable PNG (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->width = w;
    tex->height = h;
    tex->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    size_t row = static_cast<size_t>(w) * 4;
    // Copies rows in reverse order: with h = 3, row 0 of the PNG becomes row 2 of the texture.
    for (int y = 0; y < h; ++y)
        std::memcpy(tex->rgba.data() + static_cast<size_t>(h - 1 - y) * row,
                    pixels + static_cast<size_t>(y) * row, row);
    stbi_image_free(pixels);
    tex->MarkChanged();
    return tex;
}

TexturePtr LoadPngTexture(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, path + ": cannot open the file");
        return nullptr;
    }
    // An empty file gives an empty vector, which DecodePngTexture rejects with a message.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the last extension is cut: "art/coin.gold.png" becomes "coin.gold".
    std::string name = path;
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    // The full path goes in as the name so that error messages show it; the short name replaces it
    // on success.
    TexturePtr tex = DecodePngTexture(bytes.data(), bytes.size(), path, error);
    if (tex) tex->name = name;
    return tex;
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgbaBottomUp,
              std::string* error) {
    if (width <= 0 || height <= 0 || !rgbaBottomUp) {
        SetError(error, path + ": nothing to write (empty picture)");
        return false;
    }
    // For a 2 by 3 picture the stride is 8 bytes, so writing starts at byte 16 and steps back to 8
    // and then 0.
    int stride = width * 4;
    // Negative stride from the last row writes the picture top-down without a copy.
    const uint8_t* lastRow = rgbaBottomUp + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
    // stb's own file writer ignores a failed fwrite: on a full disk it would report a truncated
    // file as written. Every byte and the close are checked here instead.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        SetError(error, path + ": cannot write the PNG file (" + std::strerror(errno) + ")");
        return false;
    }
    // Carries the file and the write status through stb's untyped context pointer, because the
    // callback must be a plain function and cannot capture.
    struct Sink {
        std::FILE* file;
        bool ok;
    } sink{f, true};
    auto put = [](void* context, void* data, int size) {
        auto* s = static_cast<Sink*>(context);
        // After one failed write the later chunks are skipped, so the file gets no more data
        // behind a gap.
        if (s->ok && std::fwrite(data, 1, static_cast<size_t>(size), s->file) != static_cast<size_t>(size))
            s->ok = false;
    };
    const bool encoded = stbi_write_png_to_func(put, &sink, width, height, 4, lastRow, -stride) != 0;
    // Saved before fclose, which can overwrite errno.
    const int savedErrno = errno;
    // Closing flushes buffered bytes, so a full disk may show up only here.
    const bool closed = std::fclose(f) == 0;
    if (!encoded || !sink.ok || !closed) {
        SetError(error,
                 path + ": cannot write the PNG file (" + std::strerror(sink.ok ? errno : savedErrno) + ")");
        return false;
    }
    return true;
}

} // namespace eng
