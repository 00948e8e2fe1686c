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
// parse meanwhile, describe a budget of objects per frame, resolve a budget of components' fields
// per frame, validate), then
// it waits at progress 0.9 while allowSceneActivation is false; the scene is built at the end of the
// first frame in which activation is allowed. Loads queue up and run one after the other.
//
// CheckSceneAsync runs the same steps for a scene that is to come later and stops once it is
// parsed and validated: a broken scene is found while the player is still on an earlier one, and
// the checked description waits, unbuilt. A later LoadSceneAsync of that scene takes it over
// (the same operation comes back), so the file is parsed once. A scene's JSON is parsed on a worker
// thread; the frame after it started waits for the worker, so headless runs stay frame for frame
// the same.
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

    // Parsed and validated (or failed): what a check waits for. A load may still be held.
    bool IsChecked() const { return stage_ == Stage::Ready || stage_ == Stage::Done; }
    // Made by CheckSceneAsync and not yet taken over by a load: it is never built.
    bool CheckOnly() const { return checkOnly_; }

    // False holds the new scene back once it is parsed (progress 0.9) until set to true again.
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    enum class Stage { Read, Parse, Build, Describe, Resolve, Validate, Ready, Done };
    struct Work; // the text, the JSON document and the parser, between frames
    explicit SceneLoadOperation(std::string name);

    std::string sceneName_;
    Stage stage_ = Stage::Read;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool checkOnly_ = false;
    bool callerReports_ = false; // made by a check, whose caller says why it failed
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
    // Fields are decoded (and the assets they name loaded) for this many components a frame.
    void SetComponentsPerStep(int components) { componentsPerStep_ = components > 0 ? components : 1; }
    bool IsLoading() const { return !queue_.empty(); }
    // Parses and validates a scene across frames, as a load would, and keeps the description for
    // the LoadSceneAsync that follows. Its failure is the caller's to report (not logged), also
    // once a load has taken it over. alsoReadAhead: templates the scene's validators read that the
    // scene does not name, a folder of them (dialogs looked up by folder) or one file (a field's
    // default); they are read ahead and built one a frame like the named ones.
    std::shared_ptr<SceneLoadOperation> CheckSceneAsync(std::string_view name,
                                                        std::vector<std::string> alsoReadAhead = {});
    // Runs every queued load and check up to its checked point now, in queue order (a run that ends
    // before the checks did still learns whether its later scenes were sound). Loads held by
    // allowSceneActivation stay held; nothing is built.
    void CompleteChecks();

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
    void StepGuarded(SceneLoadOperation& op); // a loader bug fails the operation, not the game
    std::shared_ptr<SceneLoadOperation> Queue(std::string_view name, bool checkOnly,
                                              std::vector<std::string> alsoReadAhead);
    void Fail(SceneLoadOperation& op, ContentError error);
    void Activate(const std::string& name, const Template& scene);

    Context& ctx_;
    std::deque<std::shared_ptr<SceneLoadOperation>> queue_;
    // Checked descriptions waiting for their load, out of the queue so that later work goes on.
    std::vector<std::shared_ptr<SceneLoadOperation>> checked_;
    std::vector<std::pair<int, SceneLoadedFn>> listeners_;
    std::vector<std::pair<int, SceneValidatorFn>> validators_;
    int nextListener_ = 1;
    int objectsPerStep_ = 64;
    int componentsPerStep_ = 64;
};

} // namespace eng
