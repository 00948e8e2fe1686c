// Writes the UI's stock pictures (the same ones UiSprites draws at run time) as PNG files, for
// artists and content that name pictures by file: a white rounded panel, a circle and a soft
// shadow.
//
//   ui_assets [OUTPUT_DIR]     (default: assets/ui)
#include "engine/render/Png.h"
#include "engine/ui/UiSprites.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "assets/ui";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Picture {
        const char* file;
        eng::TexturePtr texture;
    };
    const Picture pictures[] = {
        {"panel_rounded.png", eng::UiSprites::MakeRoundedRect(132, 64)},
        {"circle.png", eng::UiSprites::MakeCircle(256)},
        {"shadow_soft.png", eng::UiSprites::MakeSoftShadow(160, 32, 32)},
    };
    int failures = 0;
    for (const Picture& p : pictures) {
        std::string path = dir + "/" + p.file;
        std::string error;
        if (eng::WritePng(path, p.texture->width, p.texture->height, p.texture->rgba.data(), &error)) {
            std::printf("wrote %s (%dx%d)\n", path.c_str(), p.texture->width, p.texture->height);
        } else {
            std::fprintf(stderr, "ui_assets: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
