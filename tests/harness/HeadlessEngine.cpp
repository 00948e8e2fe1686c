/*
 * Builds the app's own runtime on a context the test owns, then moves it one fixed step at a time.
 * The constructor does the whole setup, with a memory store, a private data folder and a fixed
 * wall clock. Scenes and templates given as text are first registered as virtual files and then
 * loaded by name like the rest of the content. A failed load throws, so a test stops at the
 * content error.
 */
#include "HeadlessEngine.h"

#include "app/Runtime.h"
#include "engine/store/StoreService.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace eng::test {

std::string DefaultContentRoot() {
    if (const char* src = std::getenv("PR_SOURCE_DIR"); src && *src)
        return (std::filesystem::path(src) / "content").string();
    return "content";
}

HeadlessEngine::HeadlessEngine(HeadlessOptions o) : ctx_(o.seed) {
    app::RuntimeOptions ro;
    ro.root = eng::AssetRoot::ForContent(o.contentRoot.empty() ? DefaultContentRoot() : o.contentRoot);
    ro.platform = o.platform;
    ro.width = o.width;
    ro.height = o.height;
    ro.store = eng::OpenMemoryStore();
    // dataDir_ is declared before ctx_, so it is destroyed after it and the folder's owner
    // outlives the modules that were given its path.
    ro.dataDir = dataDir_.Path();
    app::BuildRuntime(ctx_, std::move(ro));
    // Pin the wall clock so dates in saved values are the same on every run.
    ctx_.SetClock([] { return int64_t{1767225600000}; }); // 2026-01-01 00:00 UTC
}

HeadlessEngine::~HeadlessEngine() = default;

eng::Store& HeadlessEngine::Store() {
    return ctx_.Get<eng::StoreService>().Get();
}
eng::Input& HeadlessEngine::Input() {
    return ctx_.Get<eng::Input>();
}
eng::ComponentRegistry& HeadlessEngine::Registry() {
    return ctx_.Get<eng::ComponentRegistry>();
}
eng::Resources& HeadlessEngine::Resources() {
    return ctx_.Get<eng::Resources>();
}

void HeadlessEngine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        ctx_.Frame(kStep);
}

void HeadlessEngine::RunSeconds(float seconds) {
    // Rounds up to whole frames: 0.02 s is 1.2 steps, plus 0.999 cuts to 2. An exact 1.5 s gives
    // about 90.999 and stays at 90, where adding a full 1 would run one frame too many.
    int frames = static_cast<int>(seconds / kStep + 0.999f);
    RunFrames(frames);
}

void HeadlessEngine::LoadScene(std::string_view name) {
    auto r = ctx_.Get<eng::SceneManager>().LoadScene(name);
    if (!r) throw std::runtime_error(r.Error().ToString());
}

void HeadlessEngine::LoadSceneText(std::string_view name, std::string json) {
    Resources().AddVirtualFile("scenes/" + std::string(name), std::move(json));
    LoadScene(name);
}

eng::Object& HeadlessEngine::Instantiate(std::string_view templatePath, eng::Transform* parent) {
    auto t = Resources().LoadTemplate(templatePath);
    if (!t) throw std::runtime_error(t.Error().ToString());
    return (*t)->Instantiate(World(), parent);
}

eng::Object& HeadlessEngine::InstantiateText(std::string json, std::string_view path,
                                             eng::Transform* parent) {
    Resources().AddVirtualFile(path, std::move(json));
    return Instantiate(path, parent);
}

} // namespace eng::test
