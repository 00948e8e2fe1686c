// The test harness: a headless engine with every module, an in-memory store, scripted input and a
// fixed frame step, on the same runtime the executable builds. Each instance is a fresh world.
//
//   HeadlessEngine e;                       // content root: the repository's content/
//   e.LoadScene("Test");
//   e.Input().Script().Click({270, 480});   // scripted input, consumed frame by frame
//   e.RunSeconds(1.5f);                     // 90 frames of 1/60 s
//   Object& ball = e.Instantiate(R"({"name": "Ball", "components": [...]})");
#pragma once

#include "engine/core/Content.h"
#include "engine/core/Context.h"
#include "engine/platform/Input.h"
#include "engine/store/Store.h"
#include "tests/support/ScratchDir.h"

#include <string>
#include <string_view>

namespace eng::test {

struct HeadlessOptions {
    std::string contentRoot; // empty: $PR_SOURCE_DIR/content, else ./content
    std::string platform;    // emulated platform, "" = the real one
    uint64_t seed = 1;
    int width = 540, height = 960;
};

class HeadlessEngine {
  public:
    explicit HeadlessEngine(HeadlessOptions options = {});
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    eng::Context& Ctx() { return ctx_; }
    eng::World& World() { return ctx_.GetWorld(); }
    eng::Store& Store();
    eng::Input& Input();
    eng::ComponentRegistry& Registry();
    eng::Resources& Resources();

    static constexpr float kStep = 1.0f / 60.0f;
    void RunFrames(int frames);
    // Whole frames of 1/60 s covering at least `seconds` of unscaled time.
    void RunSeconds(float seconds);
    // Runs frames until pred() holds or maxFrames passed; true when it held.
    template <class Pred> bool RunUntil(Pred pred, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            ctx_.Frame(kStep);
        }
        return pred();
    }

    // Scenes and templates from the content folder, or from text given here (registered as a
    // virtual file under `path`, so error messages name it).
    void LoadScene(std::string_view name); // throws with the content error's text
    void LoadSceneText(std::string_view name, std::string json);
    eng::Object& Instantiate(std::string_view templatePath, eng::Transform* parent = nullptr);
    eng::Object& InstantiateText(std::string json, std::string_view path = "test/Inline",
                                 eng::Transform* parent = nullptr);

  private:
    // SDK event files go to a folder of this engine's own, so parallel tests never share one.
    ScratchDir dataDir_;
    eng::Context ctx_;
};

std::string DefaultContentRoot();

} // namespace eng::test
