// Scenes by name: content/scenes/<name>.json. A service of the Context
// (ctx.Add<SceneManager>(ctx)), after Resources.
//
// Loading a scene parses the file first and only then replaces the running scene
// (World::BeginScene: every object not kept alive across scenes is destroyed with its hooks), builds
// its objects (Template.h: all components exist and every field is set before any Awake) and tells
// the scene-loaded listeners. A broken file leaves the running scene alone.
//
// LoadSceneAsync does the same spread over frames: one step at the end of each frame (read the
// file, parse the JSON, build one of the templates it names, whose JSON the Resources' workers
// parse meanwhile, describe a budget of objects per frame, resolve fields), then
// it waits at progress 0.9 while allowSceneActivation is false; the scene is built at the end of the
// first frame in which activation is allowed. Loads queue up and run one after the other.
//
// Validators see every scene once it is parsed and before it replaces the running one; each may
// refuse it with a ContentError. That is where a game checks what a scene will need later (its
// dialogs, its levels), so that broken content stops the load instead of the game in the middle
// of play.
//
// Sections: [Loading now] [Loading across frames] [Validation] [Notification]
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Result.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Template;

class SceneLoadOperation {
  public:
    ~SceneLoadOperation();
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

    const std::string& SceneName() const { return sceneName_; }
    // 0..1; stays at 0.9 while activation is held, 1 once the scene is built.
    float Progress() const { return progress_; }
    // Built, or failed (Error()).
    bool IsDone() const { return done_; }
    // Set when the scene could not be loaded; the running scene then stays.
    const ContentError* Error() const { return failed_ ? &error_ : nullptr; }

    // False holds the new scene back once it is parsed (progress 0.9) until set to true again.
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    enum class Stage { Read, Parse, Build, Describe, Resolve, Ready, Done };
    struct Work; // the text, the JSON document and the parser, between frames
    explicit SceneLoadOperation(std::string name);

    std::string sceneName_;
    Stage stage_ = Stage::Read;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    ContentError error_;
    std::unique_ptr<Work> work_;
};

class SceneManager : public Subsystem {
  public:
    explicit SceneManager(Context& ctx);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // [SECTION] Loading now
    // A refusal comes back to the caller (not to the log).
    Result<void> LoadScene(std::string_view name);
    const std::string& ActiveSceneName() const;

    // [SECTION] Loading across frames
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // Top-level objects are described whole; a frame's step stops once this many objects were added.
    void SetObjectsPerStep(int objects) { objectsPerStep_ = objects > 0 ? objects : 1; }
    bool IsLoading() const { return !queue_.empty(); }

    // [SECTION] Validation: before a parsed scene replaces the running one, in the order added
    using SceneValidatorFn = std::function<Result<void>(const std::string& sceneName, const Template& scene)>;
    int AddSceneValidator(SceneValidatorFn fn);
    void RemoveSceneValidator(int id);
    // Every validator on a parsed scene; the first refusal.
    Result<void> Validate(const std::string& sceneName, const Template& scene) const;

    // [SECTION] Notification: after a scene's objects exist and are awake, before their Start
    using SceneLoadedFn = std::function<void(const std::string& sceneName)>;
    int AddSceneLoadedListener(SceneLoadedFn fn);
    void RemoveSceneLoadedListener(int id);

    void EndOfFrame() override;

  private:
    void Step(SceneLoadOperation& op);
    void Fail(SceneLoadOperation& op, ContentError error);
    void Activate(const std::string& name, const Template& scene);

    Context& ctx_;
    std::deque<std::shared_ptr<SceneLoadOperation>> queue_;
    std::vector<std::pair<int, SceneLoadedFn>> listeners_;
    std::vector<std::pair<int, SceneValidatorFn>> validators_;
    int nextListener_ = 1;
    int objectsPerStep_ = 64;
};

} // namespace eng
