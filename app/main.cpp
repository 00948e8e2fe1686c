// plate-runner: the game's executable.
#include "App.h"
#include "AppOptions.h"

#include <csignal>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    // A file size limit must fail the write it stops, not kill the game with its unsaved progress.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    int exitCode = 0;
    auto options = app::ParseOptions(argc, argv, error, exitCode);
    if (!options) {
        std::fputs(error.c_str(), exitCode == 0 ? stdout : stderr);
        return exitCode;
    }
    try {
        return app::Run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plate-runner: %s\n", e.what());
        return 1;
    }
}
