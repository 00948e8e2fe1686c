#include "App.h"

#include "engine/core/Context.h"
#include "engine/store/PrefsCommand.h"
#include "engine/store/Store.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

namespace app {

namespace {

std::string StorePath(const AppOptions& o) {
    return o.dataDir.empty() ? eng::DefaultStorePath() : eng::DefaultStorePath(o.dataDir);
}

nlohmann::json StoreToJson(const eng::Store& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& e : store.Entries()) {
        std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    }
    return out;
}

bool WriteReport(const std::string& path, const nlohmann::json& report) {
    std::ofstream f(path);
    if (!f) return false;
    // Keys and texts of the store are outside input and need not be valid UTF-8.
    f << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return static_cast<bool>(f);
}

} // namespace

int Run(const AppOptions& o) {
    auto warn = [](std::string_view m) { std::fprintf(stderr, "warning: %.*s\n", int(m.size()), m.data()); };
    std::string storePath = StorePath(o);
    if (storePath.empty()) {
        std::fputs("plate-runner: no data folder (set HOME or XDG_DATA_HOME, or pass --data-dir)\n", stderr);
        return 2;
    }
    auto store = eng::OpenFileStore(storePath, warn);

    if (o.prefs) {
        if (!store->Persists()) {
            std::fprintf(stderr, "plate-runner: the saved values at %s cannot be opened for writing\n", storePath.c_str());
            return 1;
        }
        return eng::RunPrefsCommand(*store, o.prefsArgs, std::cout, std::cerr);
    }

    eng::Context ctx(o.seed);
    const float step = 1.0f / 60.0f;
    int frames = 0;
    while (!ctx.QuitRequested() && (o.frames == 0 || frames < o.frames)) {
        ctx.Frame(step);
        ++frames;
    }

    if (!o.report.empty()) {
        nlohmann::json report;
        report["frames"] = ctx.GetTime().FrameCount();
        report["gameTime"] = ctx.GetTime().GameTime();
        report["scene"] = ctx.GetWorld().SceneName();
        report["objects"] = ctx.GetWorld().ObjectCount();
        report["game"] = nlohmann::json::object();
        report["store"] = StoreToJson(*store);
        if (!WriteReport(o.report, report)) {
            std::fprintf(stderr, "plate-runner: cannot write the report to %s\n", o.report.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace app
