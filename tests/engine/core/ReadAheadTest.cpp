// Reading ahead: the templates a scene names are parsed on workers and built one a frame by a load
// across frames, without loading less strictly than before.
#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Spawner : public Component {
  public:
    TemplateRef prefab;
    std::string note;
};

class Tagged : public Component {
  public:
    int value = 0;
};

std::string Prefab(int value, int children) {
    std::string s = R"({"name": "P", "components": [{"type": "Tagged", "fields": {"value": )" +
                    std::to_string(value) + R"(}}], "children": [)";
    for (int i = 0; i < children; ++i)
        s += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"("})";
    return s + "]}";
}

std::string SceneNaming(const std::vector<std::string>& prefabs, const std::string& note = "") {
    std::string s = R"({"objects": [)";
    for (size_t i = 0; i < prefabs.size(); ++i)
        s += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
             R"(", "components": [{"type": "Spawner", "fields": {"prefab": ")" + prefabs[i] +
             R"(", "note": ")" + note + R"("}}]})";
    return s + "]}";
}

class ReadAhead : public ::testing::Test {
  protected:
    void SetUp() override {
        content.registry.Register<Tagged>("Tagged").Field("value", &Tagged::value);
        content.registry.Register<Spawner>("Spawner")
            .Field("prefab", &Spawner::prefab)
            .Field("note", &Spawner::note);
        for (int i = 0; i < 4; ++i)
            content.resources.AddVirtualFile("levels/L" + std::to_string(i), Prefab(i * 10, 50));
        content.resources.AddVirtualFile("levels/Broken",
                                         R"({"name": "P", "components": [{"type": "Nope"}]})");
        ctx.GetLog().SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    const Spawner* SpawnerOf(const char* root) {
        Object* o = ctx.GetWorld().FindRoot(root);
        return o ? o->GetComponent<Spawner>() : nullptr;
    }

    Context ctx;
    ContentServices content = AddContentServices(ctx, "content");
    std::vector<std::string> errors;
};

} // namespace

TEST_F(ReadAhead, ALoadAcrossFramesBuildsOneNamedTemplateAFrame) {
    content.resources.AddVirtualFile("scenes/Four",
                                     SceneNaming({"levels/L0", "levels/L1", "levels/L2", "levels/L3"}));
    auto op = content.scenes.LoadSceneAsync("Four");
    ctx.Frame(kFrame); // read
    ctx.Frame(kFrame); // parse; the four files go to the workers
    EXPECT_EQ(content.resources.ReadAheadPending(), 4u);
    std::vector<size_t> pending;
    std::vector<float> progress;
    for (int frame = 0; frame < 4; ++frame) {
        ctx.Frame(kFrame);
        pending.push_back(content.resources.ReadAheadPending());
        progress.push_back(op->Progress());
    }
    EXPECT_EQ(pending, (std::vector<size_t>{3, 2, 1, 0}));
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i], progress[i - 1]);
    ASSERT_TRUE(ctx.GetWorld().FindRoot("S0") == nullptr);
    for (int frame = 0; frame < 6 && !op->IsDone(); ++frame)
        ctx.Frame(kFrame);
    ASSERT_TRUE(op->IsDone());
    ASSERT_EQ(op->Error(), nullptr);
    for (int i = 0; i < 4; ++i) {
        const Spawner* s = SpawnerOf(("S" + std::to_string(i)).c_str());
        ASSERT_NE(s, nullptr);
        TemplatePtr t = s->prefab.Get();
        ASSERT_NE(t, nullptr);
        Object& copy = t->Instantiate(ctx.GetWorld());
        EXPECT_EQ(copy.GetComponent<Tagged>()->value, i * 10);
        EXPECT_EQ(copy.GetTransform().ChildCount(), 50);
    }
    EXPECT_TRUE(errors.empty());
}

// Only what a field asks for is loaded strictly: a string that happens to name a broken file costs
// a wasted parse, never a refused scene; a reference to a broken template is refused as before.
TEST_F(ReadAhead, StrictnessIsThatOfTheReferenceNotOfTheString) {
    content.resources.AddVirtualFile("scenes/NoteOnly", SceneNaming({"levels/L0"}, "levels/Broken"));
    content.resources.AddVirtualFile("scenes/RefersBroken", SceneNaming({"levels/L0", "levels/Broken"}));
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "across frames" : "now");
        content.resources.ClearCache();
        // The refusal's text, empty when the scene loaded.
        auto load = [&](const char* name) -> std::string {
            if (!async) {
                Result<void> r = content.scenes.LoadScene(name);
                return r ? std::string() : r.Error().ToString();
            }
            auto op = content.scenes.LoadSceneAsync(name);
            for (int frame = 0; frame < 30 && !op->IsDone(); ++frame)
                ctx.Frame(kFrame);
            EXPECT_TRUE(op->IsDone());
            return op->Error() ? op->Error()->ToString() : std::string();
        };
        EXPECT_EQ(load("NoteOnly"), "");
        EXPECT_EQ(SpawnerOf("S0")->note, "levels/Broken");
        const std::string refused = load("RefersBroken");
        EXPECT_NE(refused.find("Broken"), std::string::npos) << refused;
        EXPECT_EQ(content.scenes.ActiveSceneName(), "NoteOnly") << "the running scene stays";
        EXPECT_EQ(content.resources.ReadAheadPending(), 0u) << "nothing is kept after the load";
    }
}

TEST_F(ReadAhead, AChangedFileIsReadAgainAfterTheCacheIsCleared) {
    content.resources.AddVirtualFile("scenes/One", SceneNaming({"levels/L1"}));
    ASSERT_TRUE(content.scenes.LoadScene("One").Ok());
    EXPECT_EQ(SpawnerOf("S0")->prefab.Get()->Instantiate(ctx.GetWorld()).GetComponent<Tagged>()->value, 10);
    content.resources.AddVirtualFile("levels/L1", Prefab(77, 1));
    content.resources.ClearCache();
    ASSERT_TRUE(content.scenes.LoadScene("One").Ok());
    EXPECT_EQ(SpawnerOf("S0")->prefab.Get()->Instantiate(ctx.GetWorld()).GetComponent<Tagged>()->value, 77);
}

// Templates a validator looks up by folder or by a field's default are not named by the scene: a
// check reads them ahead when told to, and builds them one a frame before the scene's own objects.
TEST_F(ReadAhead, FoldersAndFilesGivenToACheckAreBuiltOneAFrame) {
    content.resources.AddVirtualFile("dialogs/A", Prefab(1, 2));
    content.resources.AddVirtualFile("dialogs/B", Prefab(2, 2));
    content.resources.AddVirtualFile("prefabs/Area", Prefab(3, 2));
    content.resources.AddVirtualFile("scenes/One", SceneNaming({"levels/L1"}));
    auto op = content.scenes.CheckSceneAsync("One", {"dialogs", "prefabs/Area"});
    ctx.Frame(kFrame); // read
    ctx.Frame(kFrame); // parse; the named file, the folder and the file go to the workers
    EXPECT_EQ(content.resources.ReadAheadPending(), 4u);
    std::vector<size_t> pending;
    for (int frame = 0; frame < 4; ++frame) {
        ctx.Frame(kFrame);
        pending.push_back(content.resources.ReadAheadPending());
    }
    EXPECT_EQ(pending, (std::vector<size_t>{3, 2, 1, 0}));
    for (int frame = 0; frame < 10 && !op->IsChecked(); ++frame)
        ctx.Frame(kFrame);
    ASSERT_TRUE(op->IsChecked());
    EXPECT_EQ(op->Error(), nullptr);
    // Built into the cache by the check: a later lookup is the same description.
    auto area = content.resources.LoadTemplate("prefabs/Area");
    ASSERT_TRUE(area.Ok());
    EXPECT_EQ((*area)->ObjectCount(), 3);
    EXPECT_TRUE(errors.empty());
}
