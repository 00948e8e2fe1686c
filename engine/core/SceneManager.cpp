#include "engine/core/SceneManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentJson.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateParser.h"

#include <algorithm>
#include <future>
#include <system_error>

namespace eng {

struct SceneLoadOperation::Work {
    std::string text;                            // when no worker could be had for the parse
    std::future<Result<nlohmann::json>> parsing; // the worker's parse of the file
    nlohmann::json doc;
    std::unique_ptr<TemplateParser> parser;
    TemplatePtr scene;                      // parsed and validated, waiting for activation
    size_t readAhead = 0;                   // templates the scene names, started on the workers
    std::vector<std::string> alsoReadAhead; // folders and files its validators read
};

SceneLoadOperation::SceneLoadOperation(std::string name) : sceneName_(std::move(name)) {}
SceneLoadOperation::~SceneLoadOperation() = default;

SceneManager::SceneManager(Context& ctx) : ctx_(ctx) {}
SceneManager::~SceneManager() = default;

const std::string& SceneManager::ActiveSceneName() const {
    return ctx_.GetWorld().SceneName();
}

// [SECTION] Loading now

Result<void> SceneManager::LoadScene(std::string_view name) {
    Resources* res = ctx_.Find<Resources>();
    if (!res) return ContentError{{}, {}, {}, "no Resources service in the context"};
    // The caller has the error and says it once; only loads across frames, which nobody waits
    // for, write it to the log.
    auto scene = res->LoadScene(name);
    if (!scene) return scene.Error();
    if (auto valid = Validate(std::string(name), **scene); !valid) return valid.Error();
    Activate(std::string(name), **scene);
    return {};
}

void SceneManager::Activate(const std::string& name, const Template& scene) {
    World& world = ctx_.GetWorld();
    world.BeginScene(name);
    scene.InstantiateAll(world);
    auto listeners = listeners_; // a listener may remove itself
    for (auto& [id, fn] : listeners)
        fn(name);
}

// [SECTION] Loading across frames

std::shared_ptr<SceneLoadOperation> SceneManager::Queue(std::string_view name, bool checkOnly,
                                                        std::vector<std::string> alsoReadAhead) {
    auto op = std::shared_ptr<SceneLoadOperation>(new SceneLoadOperation(std::string(name)));
    op->work_ = std::make_unique<SceneLoadOperation::Work>();
    op->work_->alsoReadAhead = std::move(alsoReadAhead);
    op->checkOnly_ = checkOnly;
    op->callerReports_ = checkOnly;
    queue_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    // A checked description is taken over, not parsed again.
    for (auto it = checked_.begin(); it != checked_.end(); ++it)
        if ((*it)->sceneName_ == name) {
            std::shared_ptr<SceneLoadOperation> op = *it;
            checked_.erase(it);
            op->checkOnly_ = false;
            // Ahead of any check still under way: this one only waits for its activation.
            queue_.push_front(op);
            return op;
        }
    for (const auto& op : queue_)
        if (op->checkOnly_ && op->sceneName_ == name) {
            op->checkOnly_ = false;
            return op;
        }
    return Queue(name, false, {});
}

std::shared_ptr<SceneLoadOperation> SceneManager::CheckSceneAsync(std::string_view name,
                                                                  std::vector<std::string> alsoReadAhead) {
    return Queue(name, true, std::move(alsoReadAhead));
}

void SceneManager::Fail(SceneLoadOperation& op, ContentError error) {
    // A check's failure is its caller's to say; a load's has nobody waiting to hear it.
    if (!op.callerReports_) ctx_.GetLog().Error(error.ToString());
    op.error_ = std::move(error);
    op.failed_ = true;
    op.done_ = true;
    op.stage_ = SceneLoadOperation::Stage::Done;
    op.work_.reset();
    if (Resources* res = ctx_.Find<Resources>()) res->DropReadAhead();
}

void SceneManager::Step(SceneLoadOperation& op) {
    using Stage = SceneLoadOperation::Stage;
    Resources* res = ctx_.Find<Resources>();
    const ComponentRegistry* reg = ctx_.Find<ComponentRegistry>();
    if (!res || !reg)
        return Fail(op, {{}, {}, {}, "scenes need the Resources and ComponentRegistry services"});
    SceneLoadOperation::Work& w = *op.work_;
    const std::string path = "scenes/" + Resources::NormalisePath(op.sceneName_);

    switch (op.stage_) {
    case Stage::Read: {
        auto text = res->ReadText(path);
        if (!text) return Fail(op, text.Error());
        // A big scene's parse would be the heaviest frame of the load: a worker does it.
        try {
            w.parsing =
                std::async(std::launch::async, [text = std::move(*text), shown = res->FileName(path)] {
                    return ParseContentJson(text, shown);
                });
        } catch (const std::system_error&) {
            w.text = std::move(*text); // no thread to be had: parsed in the next step
        }
        op.stage_ = Stage::Parse;
        op.progress_ = 0.1f;
        return;
    }
    case Stage::Parse: {
        auto doc = w.parsing.valid() ? w.parsing.get() : ParseContentJson(w.text, res->FileName(path));
        if (!doc) return Fail(op, doc.Error());
        w.doc = std::move(*doc);
        w.text.clear();
        w.readAhead = res->ReadAhead(w.doc).size();
        for (const std::string& named : w.alsoReadAhead)
            w.readAhead += res->ReadAheadPath(named).size();
        op.stage_ = Stage::Build;
        op.progress_ = 0.15f;
        return;
    }
    case Stage::Build: {
        // One named template a frame, parsed meanwhile on the workers, so that no frame of the
        // load builds every level at once.
        if (res->BuildOneReadAhead()) {
            const size_t left = res->ReadAheadPending();
            const size_t total = std::max<size_t>(w.readAhead, 1);
            op.progress_ = 0.15f + 0.35f * (1.0f - static_cast<float>(std::min(left, total)) / total);
            return;
        }
        w.parser = std::make_unique<TemplateParser>(*res, *reg, ctx_.Find<Assets>(), path,
                                                    res->FileName(path), true);
        if (!w.parser->Begin(w.doc)) return Fail(op, w.parser->Error());
        op.stage_ = Stage::Describe;
        op.progress_ = 0.5f;
        return;
    }
    case Stage::Describe:
        if (!w.parser->Step(objectsPerStep_)) return Fail(op, w.parser->Error());
        op.progress_ = 0.5f + 0.3f * w.parser->DescribedFraction();
        if (w.parser->Described()) op.stage_ = Stage::Resolve;
        return;
    case Stage::Resolve: {
        // A field that names an asset loads it here: a budget of components a frame.
        if (!w.parser->FinishStep(componentsPerStep_)) {
            res->DropReadAhead();
            return Fail(op, w.parser->Error());
        }
        op.progress_ = 0.8f + 0.05f * w.parser->FinishedFraction();
        if (!w.parser->Finished()) return;
        res->DropReadAhead();
        w.scene = w.parser->Take();
        w.parser.reset();
        w.doc = nlohmann::json();
        op.stage_ = Stage::Validate;
        op.progress_ = 0.85f;
        return;
    }
    case Stage::Validate:
        if (auto valid = Validate(op.sceneName_, *w.scene); !valid) return Fail(op, valid.Error());
        op.stage_ = Stage::Ready;
        op.progress_ = 0.9f;
        return;
    case Stage::Ready: {
        if (op.checkOnly_ || !op.allowSceneActivation) return;
        TemplatePtr scene = std::move(w.scene);
        op.work_.reset();
        op.stage_ = Stage::Done;
        op.progress_ = 1.0f;
        op.done_ = true;
        Activate(op.sceneName_, *scene);
        return;
    }
    case Stage::Done:
        return;
    }
}

void SceneManager::StepGuarded(SceneLoadOperation& op) {
    try {
        Step(op);
    } catch (const std::exception& e) {
        // A loader bug must not take the game down with it; the scene is still named.
        Resources* res = ctx_.Find<Resources>();
        std::string file =
            res ? res->FileName("scenes/" + Resources::NormalisePath(op.SceneName())) : op.SceneName();
        Fail(op, {file, {}, {}, std::string("internal error while loading: ") + e.what()});
    }
}

void SceneManager::EndOfFrame() {
    if (queue_.empty()) return;
    std::shared_ptr<SceneLoadOperation> op = queue_.front();
    StepGuarded(*op);
    if (queue_.empty() || queue_.front() != op) return;
    if (op->IsDone()) {
        queue_.pop_front();
    } else if (op->checkOnly_ && op->IsChecked()) {
        // Checked: it waits for its load out of the queue, so the next load or check goes on.
        queue_.pop_front();
        checked_.push_back(op);
    }
}

void SceneManager::CompleteChecks() {
    for (const std::shared_ptr<SceneLoadOperation>& op : std::deque(queue_))
        while (!op->IsChecked())
            StepGuarded(*op);
    std::erase_if(queue_, [this](const std::shared_ptr<SceneLoadOperation>& op) {
        if (op->IsDone()) return true;
        if (!op->checkOnly_) return false;
        checked_.push_back(op);
        return true;
    });
}

// [SECTION] Validation

int SceneManager::AddSceneValidator(SceneValidatorFn fn) {
    int id = nextListener_++;
    validators_.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::RemoveSceneValidator(int id) {
    for (auto it = validators_.begin(); it != validators_.end(); ++it)
        if (it->first == id) {
            validators_.erase(it);
            return;
        }
}

Result<void> SceneManager::Validate(const std::string& sceneName, const Template& scene) const {
    for (const auto& [id, fn] : validators_) {
        try {
            if (auto r = fn(sceneName, scene); !r) return r;
        } catch (const std::exception& e) {
            return ContentError{
                scene.File(), {}, {}, std::string("internal error while checking the scene: ") + e.what()};
        }
    }
    return {};
}

// [SECTION] Notification

int SceneManager::AddSceneLoadedListener(SceneLoadedFn fn) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
}

} // namespace eng
