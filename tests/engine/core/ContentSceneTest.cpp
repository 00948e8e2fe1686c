// Scenes by name: loading now, loading across frames with held activation, the loaded notification.
#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Marker : public Component {
  public:
    std::string label;
    bool started = false;
    inline static std::vector<std::string>* awakes = nullptr;

  protected:
    void Awake() override {
        if (awakes) awakes->push_back(label);
    }
    void Start() override { started = true; }
};

std::string SceneWith(int objects, const std::string& prefix) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) s += ",";
        s += R"({"name": ")" + prefix + std::to_string(i) +
             R"(", "components": [{"type": "Marker", "fields": {"label": ")" + prefix + std::to_string(i) +
             R"("}}], "children": [{"name": "Child"}]})";
    }
    return s + "]}";
}

class ContentScenes : public ::testing::Test {
  protected:
    void SetUp() override {
        content.registry.Register<Marker>("Marker").Field("label", &Marker::label);
        content.resources.AddVirtualFile("scenes/First", SceneWith(2, "first"));
        content.resources.AddVirtualFile("scenes/Second", SceneWith(10, "second"));
        content.resources.AddVirtualFile("scenes/Broken",
                                         R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        listener = content.scenes.AddSceneLoadedListener([this](const std::string& name) {
            loaded.push_back(name + ":" + std::to_string(ctx.GetWorld().Roots().size()));
        });
        ctx.GetLog().SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    Object* Root(const char* name) { return ctx.GetWorld().FindRoot(name); }

    Context ctx;
    ContentServices content = AddContentServices(ctx, "content");
    std::vector<std::string> loaded;
    std::vector<std::string> errors;
    int listener = 0;
};

} // namespace

TEST_F(ContentScenes, LoadSceneReplacesTheSceneButWhatIsKeptAlive) {
    ASSERT_TRUE(content.scenes.LoadScene("First").Ok());
    EXPECT_EQ(content.scenes.ActiveSceneName(), "First");
    ASSERT_NE(Root("first1"), nullptr);
    Object& keeper = ctx.GetWorld().CreateObject("Keeper");
    keeper.KeepAliveAcrossScenes();
    Ref<Object> first0(Root("first0"));

    ASSERT_TRUE(content.scenes.LoadScene("Second").Ok());
    EXPECT_FALSE(first0);
    EXPECT_EQ(Root("first1"), nullptr);
    EXPECT_NE(Root("second9"), nullptr);
    EXPECT_EQ(Root("Keeper"), &keeper);
    EXPECT_EQ(ctx.GetWorld().ObjectCount(), 21);
    // Listeners hear of each scene once its objects exist.
    EXPECT_EQ(loaded, (std::vector<std::string>{"First:2", "Second:11"}));
}

TEST_F(ContentScenes, ABrokenSceneLeavesTheRunningOneAlone) {
    ASSERT_TRUE(content.scenes.LoadScene("First").Ok());
    auto r = content.scenes.LoadScene("Broken");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error().file, "content/scenes/Broken.json");
    EXPECT_EQ(r.Error().objectPath, "X");
    EXPECT_EQ(content.scenes.ActiveSceneName(), "First");
    EXPECT_NE(Root("first0"), nullptr);
    EXPECT_TRUE(errors.empty()) << "the caller has the error and says it once";
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_FALSE(content.scenes.LoadScene("Missing").Ok());
}

TEST_F(ContentScenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    std::vector<std::string> awakes;
    Marker::awakes = &awakes;
    ASSERT_TRUE(content.scenes.LoadScene("First").Ok());
    awakes.clear();
    content.scenes.SetObjectsPerStep(4); // two top-level objects (of two each) per frame

    auto op = content.scenes.LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    EXPECT_EQ(op->Progress(), 0.0f);
    std::vector<float> progress;
    for (int frame = 0; frame < 12; ++frame) {
        ctx.Frame(kFrame);
        progress.push_back(op->Progress());
        EXPECT_FALSE(op->IsDone());
        EXPECT_NE(Root("first0"), nullptr) << "the old scene stays until activation";
    }
    // Read, parse, five frames of description, resolve; then held.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_GT(progress[3], progress[2]); // description advances over several frames
    EXPECT_LT(progress[5], 0.9f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FLOAT_EQ(progress[progress.size() - 3], 0.9f);
    EXPECT_TRUE(awakes.empty()) << "nothing of the new scene exists yet";
    EXPECT_EQ(loaded.size(), 1u);

    op->allowSceneActivation = true;
    ctx.Frame(kFrame);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(op->Error(), nullptr);
    EXPECT_EQ(content.scenes.ActiveSceneName(), "Second");
    EXPECT_EQ(Root("first0"), nullptr);
    ASSERT_NE(Root("second0"), nullptr);
    EXPECT_EQ(awakes.size(), 10u);
    EXPECT_EQ(awakes.front(), "second0");
    EXPECT_EQ(loaded.back(), "Second:10");
    EXPECT_FALSE(Root("second0")->GetComponent<Marker>()->started);
    ctx.Frame(kFrame);
    EXPECT_TRUE(Root("second0")->GetComponent<Marker>()->started);
    EXPECT_FALSE(content.scenes.IsLoading());
    Marker::awakes = nullptr;
}

TEST_F(ContentScenes, AsyncLoadsRunInTurnAndFailuresReportWithoutSwitching) {
    ASSERT_TRUE(content.scenes.LoadScene("First").Ok());
    auto broken = content.scenes.LoadSceneAsync("Broken");
    auto second = content.scenes.LoadSceneAsync("Second");
    for (int i = 0; i < 10 && !broken->IsDone(); ++i)
        ctx.Frame(kFrame);
    ASSERT_TRUE(broken->IsDone());
    ASSERT_NE(broken->Error(), nullptr);
    EXPECT_EQ(broken->Error()->file, "content/scenes/Broken.json");
    EXPECT_LT(broken->Progress(), 0.9f);
    EXPECT_FALSE(second->IsDone());
    EXPECT_EQ(content.scenes.ActiveSceneName(), "First");
    EXPECT_EQ(errors.size(), 1u);

    for (int i = 0; i < 20 && !second->IsDone(); ++i)
        ctx.Frame(kFrame);
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(content.scenes.ActiveSceneName(), "Second");

    content.scenes.RemoveSceneLoadedListener(listener);
    ASSERT_TRUE(content.scenes.LoadScene("First").Ok());
    EXPECT_EQ(loaded, (std::vector<std::string>{"First:2", "Second:10"}));
}

TEST_F(ContentScenes, AValidatorRefusesAParsedSceneBeforeItReplacesTheRunningOne) {
    ASSERT_TRUE(content.scenes.LoadScene("First").Ok());
    std::vector<std::string> seen;
    int id =
        content.scenes.AddSceneValidator([&](const std::string& name, const Template& scene) -> Result<void> {
            seen.push_back(name + ":" + std::to_string(scene.ObjectCount()));
            if (name == "Second")
                return ContentError{"content/levels/L.json", "L", "Marker.label", "not ready"};
            return {};
        });

    auto now = content.scenes.LoadScene("Second");
    ASSERT_FALSE(now.Ok());
    EXPECT_EQ(now.Error().file, "content/levels/L.json");
    EXPECT_EQ(content.scenes.ActiveSceneName(), "First");
    EXPECT_NE(Root("first0"), nullptr);

    auto later = content.scenes.LoadSceneAsync("Second");
    for (int i = 0; i < 30 && !later->IsDone(); ++i)
        ctx.Frame(kFrame);
    ASSERT_TRUE(later->IsDone());
    ASSERT_NE(later->Error(), nullptr);
    EXPECT_EQ(later->Error()->field, "Marker.label");
    EXPECT_EQ(content.scenes.ActiveSceneName(), "First");
    EXPECT_EQ(errors.size(), 1u) << "the refusal nobody waits for is logged";

    // A validator that throws is a refusal too, naming the scene's file; removed, none runs.
    int thrower = content.scenes.AddSceneValidator(
        [](const std::string&, const Template&) -> Result<void> { throw std::runtime_error("boom"); });
    auto thrown = content.scenes.LoadScene("First");
    ASSERT_FALSE(thrown.Ok());
    EXPECT_EQ(thrown.Error().file, "content/scenes/First.json");
    content.scenes.RemoveSceneValidator(thrower);
    content.scenes.RemoveSceneValidator(id);
    EXPECT_TRUE(content.scenes.LoadScene("Second").Ok());
    EXPECT_EQ(seen, (std::vector<std::string>{"Second:20", "Second:20", "First:4"}));
}

// A later scene is checked while an earlier one plays: parsed and validated across frames, never
// built, and the load that follows takes the checked description over instead of parsing again.
TEST_F(ContentScenes, ACheckedSceneIsLoadedFromItsCheckWithoutASecondParse) {
    std::vector<std::string> awakes;
    Marker::awakes = &awakes;
    ASSERT_TRUE(content.scenes.LoadScene("First").Ok());
    awakes.clear();
    int validated = 0;
    content.scenes.AddSceneValidator([&](const std::string& name, const Template&) -> Result<void> {
        validated += name == "Second";
        return {};
    });
    content.scenes.SetObjectsPerStep(4);
    content.scenes.SetComponentsPerStep(3);

    auto check = content.scenes.CheckSceneAsync("Second");
    EXPECT_TRUE(check->CheckOnly());
    std::vector<float> progress;
    for (int frame = 0; frame < 40 && !check->IsChecked(); ++frame) {
        ctx.Frame(kFrame);
        progress.push_back(check->Progress());
    }
    ASSERT_TRUE(check->IsChecked());
    EXPECT_EQ(check->Error(), nullptr);
    EXPECT_FALSE(check->IsDone()) << "checked, not built";
    EXPECT_FLOAT_EQ(check->Progress(), 0.9f);
    // Read, parse, build, five of description, four of fields (ten components, three a frame),
    // validation.
    EXPECT_EQ(progress.size(), 13u);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_EQ(validated, 1);
    EXPECT_FALSE(content.scenes.IsLoading()) << "a finished check holds up no later load";
    for (int frame = 0; frame < 5; ++frame)
        ctx.Frame(kFrame);
    EXPECT_TRUE(awakes.empty());
    EXPECT_EQ(content.scenes.ActiveSceneName(), "First");

    // Were the file read again, the load would now fail.
    content.resources.AddVirtualFile("scenes/Second", "{ not json");
    auto load = content.scenes.LoadSceneAsync("Second");
    EXPECT_EQ(load, check) << "the check's operation comes back";
    EXPECT_FALSE(load->CheckOnly());
    ctx.Frame(kFrame);
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(load->Error(), nullptr);
    EXPECT_EQ(content.scenes.ActiveSceneName(), "Second");
    EXPECT_EQ(awakes.size(), 10u);
    EXPECT_EQ(validated, 1) << "validated once, by the check";
    // Taken once: another load of the scene reads the file, which is now broken.
    auto again = content.scenes.LoadSceneAsync("Second");
    EXPECT_NE(again, check);
    for (int frame = 0; frame < 5 && !again->IsDone(); ++frame)
        ctx.Frame(kFrame);
    ASSERT_NE(again->Error(), nullptr);
    EXPECT_EQ(again->Error()->file, "content/scenes/Second.json");
    Marker::awakes = nullptr;
}

// A broken later scene is found by its check, which tells its caller and not the log, and the
// checks queued behind it go on.
TEST_F(ContentScenes, ABrokenCheckedSceneReportsToItsCallerAndTheNextCheckGoesOn) {
    ASSERT_TRUE(content.scenes.LoadScene("First").Ok());
    auto broken = content.scenes.CheckSceneAsync("Broken");
    auto second = content.scenes.CheckSceneAsync("Second");
    for (int frame = 0; frame < 40 && !second->IsChecked(); ++frame)
        ctx.Frame(kFrame);
    ASSERT_TRUE(broken->IsDone());
    ASSERT_NE(broken->Error(), nullptr);
    EXPECT_EQ(broken->Error()->file, "content/scenes/Broken.json");
    EXPECT_EQ(broken->Error()->objectPath, "X");
    EXPECT_TRUE(errors.empty()) << "the caller says it";
    ASSERT_TRUE(second->IsChecked());
    EXPECT_EQ(second->Error(), nullptr);
    EXPECT_EQ(content.scenes.ActiveSceneName(), "First");
    EXPECT_EQ(loaded.size(), 1u);
}

// A load asked for while its scene is still being checked joins the check; a run that ends early
// completes its checks at once, and a held load stays held through that.
TEST_F(ContentScenes, ALoadJoinsACheckUnderWayAndCompleteChecksRunsTheRestNow) {
    ASSERT_TRUE(content.scenes.LoadScene("First").Ok());
    content.scenes.SetObjectsPerStep(2);
    auto check = content.scenes.CheckSceneAsync("Second");
    ctx.Frame(kFrame);
    ctx.Frame(kFrame);
    ASSERT_FALSE(check->IsChecked());
    auto load = content.scenes.LoadSceneAsync("Second");
    EXPECT_EQ(load, check);
    load->allowSceneActivation = false;
    auto broken = content.scenes.CheckSceneAsync("Broken");
    EXPECT_EQ(content.scenes.LoadSceneAsync("Broken"), broken);

    content.scenes.CompleteChecks();
    EXPECT_TRUE(load->IsChecked());
    EXPECT_EQ(load->Error(), nullptr);
    EXPECT_FALSE(load->IsDone()) << "held by allowSceneActivation";
    ASSERT_NE(broken->Error(), nullptr);
    EXPECT_EQ(broken->Error()->objectPath, "X");
    EXPECT_TRUE(errors.empty()) << "a check's caller says why, also once a load joined it";
    EXPECT_EQ(content.scenes.ActiveSceneName(), "First");

    load->allowSceneActivation = true;
    ctx.Frame(kFrame);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(content.scenes.ActiveSceneName(), "Second");
    EXPECT_FALSE(content.scenes.IsLoading());
}
