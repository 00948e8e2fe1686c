/*
 * Exercises the headless engine harness through its own calls. Each test builds its own engine,
 * creates or loads objects, steps time with RunSeconds where needed, and then inspects the world,
 * store or clock. PressCounter is a probe component that turns scripted mouse input into counts a
 * test can read.
 */
#include "tests/harness/HeadlessEngine.h"

#include "engine/store/StoreService.h"

#include <gtest/gtest.h>

using eng::test::HeadlessEngine;

namespace {
class PressCounter : public eng::Component {
  public:
    int presses = 0, releases = 0;

  protected:
    void Update() override {
        auto& in = Ctx().Get<eng::Input>();
        if (in.GetMouseButtonDown(0)) ++presses;
        if (in.GetMouseButtonUp(0)) ++releases;
    }
};
} // namespace

TEST(Harness, EachEngineIsAFreshWorldWithAMemoryStore) {
    {
        // The inner scope destroys this engine before the next is built, so a leftover could only
        // travel through state outside the instances.
        HeadlessEngine a;
        a.Store().SetInt("levelTotal", 7);
        a.World().CreateObject("Leftover");
    }
    HeadlessEngine b;
    EXPECT_FALSE(b.Store().HasKey("levelTotal"));
    EXPECT_EQ(b.World().FindRoot("Leftover"), nullptr);
}

TEST(Harness, RunsGameTimeInFixedFramesAndDrivesScriptedInput) {
    HeadlessEngine e;
    auto& counter = e.World().CreateObject("C").AddComponent<PressCounter>();
    // Scripted before time runs. One click must show up as one press and one release over the 60
    // frames, not once for each frame held.
    e.Input().Script().Click({100, 200});
    e.RunSeconds(1.0f);
    EXPECT_EQ(e.Ctx().GetTime().FrameCount(), 60);
    EXPECT_NEAR(e.Ctx().GetTime().GameTime(), 1.0, 1e-3);
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.releases, 1);
}

TEST(Harness, LoadsScenesFromTheContentFolderAndTemplatesFromText) {
    HeadlessEngine e;
    e.LoadScene("Test");
    // ASSERT ends the test here on failure, because the next line dereferences the result.
    ASSERT_NE(e.World().FindRoot("Main Camera"), nullptr);
    EXPECT_EQ(e.World().FindRoot("Main Camera")->Tag(), "MainCamera");
    EXPECT_NE(e.World().FindRoot("Directional Light"), nullptr);
    EXPECT_EQ(e.World().FindPath("Balls")->GetTransform().ChildCount(), 30);
    e.RunSeconds(0.5f); // the balls settle on the ground under physics without incident
    eng::Object& o =
        e.InstantiateText(R"({"name": "Crate", "position": [1, 2, 3], "children": [{"name": "Lid"}]})");
    EXPECT_EQ(o.Name(), "Crate");
    EXPECT_EQ(o.GetTransform().Position(), (eng::Vec3{1, 2, 3}));
    ASSERT_EQ(o.GetTransform().ChildCount(), 1);
    EXPECT_THROW(e.InstantiateText(R"({"name": "Bad", "components": [{"type": "NoSuchThing"}]})", "test/Bad"),
                 std::runtime_error);
    EXPECT_THROW(e.LoadScene("NoSuchScene"), std::runtime_error);
}
