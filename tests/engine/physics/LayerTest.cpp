/*
 * Checks how physics settings are parsed and how their errors read, how layer names become indices
 * and mask bits, which layer pairs collide while the world steps, and what a ray hits. The
 * settings tests work on parsed values alone. The others build a PhysicsScene, whose context
 * supplies the settings that the static LayerMask calls look up. Scene tests place objects, assign
 * layers, step the world and then read positions or ReportLog lines, so a layer must be assigned
 * before the steps that are meant to feel it.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace eng::test;

TEST(Settings, TheGamesFileNamesItsLayersAndKeepsNewGrainsApart) {
    PhysicsSettings s = GameSettings();
    for (const char* name : {"Default", "TouchLayer", "Dust", "TMPDustNoCollision", "ObjectsIgnoreCollisions",
                             "TransparentFX", "Ignore Raycast", "Water", "UI"})
        EXPECT_GE(s.NameToLayer(name), 0) << name;
    EXPECT_EQ(s.NameToLayer("Default"), 0);
    const int dust = s.NameToLayer("Dust");
    const int fresh = s.NameToLayer("TMPDustNoCollision");
    const int def = s.NameToLayer("Default");
    // Asked in both orders, because a pair is unordered: whichever body the simulation names
    // first, the answer has to be the same.
    EXPECT_FALSE(s.LayersCollide(fresh, dust));
    EXPECT_FALSE(s.LayersCollide(dust, fresh));
    EXPECT_FALSE(s.LayersCollide(fresh, fresh));
    EXPECT_TRUE(s.LayersCollide(fresh, def)) << "new grains still fall into the bowls";
    EXPECT_TRUE(s.LayersCollide(dust, dust));
    EXPECT_EQ(s.gravity, (Vec3{0, -80, 0}));
    EXPECT_EQ(s.solverIterations, 6);
}

TEST(Settings, MalformedFilesNameTheFileAndTheField) {
    struct Row {
        const char* json;
        const char* field; // "" for file-level problems
        const char* says;
    };
    // Field paths count from zero: the 7 in ["Default", 7] is layers[1], and ignore[0][1] is the
    // second name of the first pair. The number -1e400 lies beyond the range of a double (about
    // 1.8e308) and is reported against the file as a whole, so its field is empty.
    const Row rows[] = {
        {"{", "", "bad JSON"},
        {R"({"gravity": [0, -1e400, 0]})", "", "the number -1e400 is out of range"},
        {"[]", "", "expected a JSON object"},
        {R"({"layer": []})", "layer", "unknown field"},
        {R"({"layers": "Default"})", "layers", "expected an array"},
        {R"({"layers": ["Default", 7]})", "layers[1]", "expected a layer name"},
        {R"({"layers": ["Default", "Dust", "Dust"]})", "layers[2]", "already used by layer 1"},
        {R"({"layers": ["Default"], "ignore": [["Default"]]})", "ignore[0]", "pair of two layer names"},
        {R"({"layers": ["Default"], "ignore": [["Default", "Dusty"]]})", "ignore[0][1]",
         "unknown layer \"Dusty\""},
        {R"({"gravity": [0, -80]})", "gravity", "expected [x, y, z]"},
        {R"({"gravity": [0, "down", 0]})", "gravity[1]", "expected a number"},
        {R"({"solverIterations": 0})", "solverIterations", "expected 1 to 255"},
        {R"({"solverIterations": 2.5})", "solverIterations", "whole number"},
    };
    for (const Row& row : rows) {
        Result<PhysicsSettings> r = PhysicsSettings::FromJson(row.json, "content/settings/physics.json");
        // ASSERT rather than EXPECT, since the lines below read the error, which an accepted file
        // would not have.
        ASSERT_FALSE(r.Ok()) << "accepted " << row.json;
        const ContentError& e = r.Error();
        EXPECT_EQ(e.file, "content/settings/physics.json") << row.json;
        EXPECT_EQ(e.field, row.field) << row.json;
        std::string text = e.ToString();
        // Searching backwards from position 0 can match at index 0 alone, so this is a "starts
        // with" test: the message has to open with the file name.
        EXPECT_EQ(text.rfind("content/settings/physics.json", 0), 0u) << text;
        EXPECT_NE(text.find(row.says), std::string::npos) << text;
        // File-level rows have an empty field, and their messages have no field name to look for.
        if (*row.field) {
            EXPECT_NE(text.find(std::string("field \"") + row.field + "\""), std::string::npos) << text;
        }
    }
}

TEST(Settings, AMissingFileIsAnErrorThatSaysWhereAndTheThrowingFormCarriesIt) {
    Result<PhysicsSettings> r = PhysicsSettings::Load("/nonexistent/physics.json");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Error().file, "/nonexistent/physics.json");
    try {
        PhysicsSettings::Parse(R"({"gravity": 3})", "physics.json");
        // Reached when Parse returns instead of throwing, which would otherwise let the test pass
        // without checking anything.
        ADD_FAILURE() << "accepted a number for gravity";
    } catch (const PhysicsSettingsError& e) {
        EXPECT_EQ(e.Field(), "gravity");
        // The exception has to carry the same text as the error value, so both ways of loading
        // report a problem alike.
        EXPECT_EQ(std::string(e.what()), e.Error().ToString());
    }
}

TEST(LayerMasks, ComeFromTheCurrentContextsSettings) {
    PhysicsScene s;
    // The static call takes no context, so comparing it with this scene's own settings shows which
    // settings it reads.
    EXPECT_EQ(LayerMask::NameToLayer("TouchLayer"), s.physics.Settings().NameToLayer("TouchLayer"));
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    const int touch = LayerMask::NameToLayer("TouchLayer");
    const int dust = LayerMask::NameToLayer("Dust");
    EXPECT_EQ(LayerMask::GetMask({"TouchLayer"}), 1u << touch);
    // An unknown name has index -1 and must add no bit. Shifting by -1 would be undefined, so
    // GetMask has to skip such names.
    EXPECT_EQ(LayerMask::GetMask({"TouchLayer", "Dust", "NoSuchLayer"}), (1u << touch) | (1u << dust));
    EXPECT_EQ(LayerMask::LayerToName(dust), "Dust");
}

namespace {

// Two grains dropped onto each other; reports whether the top one came to rest on the bottom one.
struct StackScene : PhysicsScene {
    Object& bottom;
    Object& top;
    StackScene(const char* bottomLayer, const char* topLayer)
        : bottom(Ball("Bottom", {0, 0.5f, 0}, 0.5f)), top(Ball("Top", {0, 2.0f, 0}, 0.5f)) {
        // Ground's top is at y = -0.5 + 0.5 = 0, so the bottom ball, centred at 0.5 with radius
        // 0.5, just touches it.
        Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
        bottom.SetLayer(LayerMask::NameToLayer(bottomLayer));
        top.SetLayer(LayerMask::NameToLayer(topLayer));
        // A kinematic body is not moved by gravity or contacts, so the bottom ball stays at y 0.5
        // and the height of the top one alone tells the outcome.
        bottom.GetComponent<Rigidbody>()->SetKinematic(true);
    }
    // Balls in contact have centres 0.5 + 0.5 = 1 apart, so a resting top ball sits at y 1.5. The
    // limit of 1.4 leaves room for slight sinking, while a ball that passes through ends up far
    // lower.
    bool TopRestsOnBottom() const { return top.GetTransform().Position().y > 1.4f; }
};

} // namespace

TEST(LayerMatrix, LayersKeptApartNeverTouch) {
    struct Row {
        const char* bottom;
        const char* top;
        bool touch;
    };
    const Row rows[] = {
        {"Dust", "Dust", true},
        {"Dust", "TMPDustNoCollision", false},
        {"TMPDustNoCollision", "TMPDustNoCollision", false},
        {"Default", "TMPDustNoCollision", true},
        {"ObjectsIgnoreCollisions", "Dust", false},
    };
    for (const Row& row : rows) {
        StackScene s(row.bottom, row.top);
        auto& log = s.top.AddComponent<ReportLog>();
        // The gap between the balls is 0.5 units, which gravity of 80 closes in about 0.11 s.
        // Sixty steps leave plenty of time to settle or to fall past.
        s.Steps(60);
        EXPECT_EQ(s.TopRestsOnBottom(), row.touch) << row.bottom << " under " << row.top;
        // ReportLog writes "hit" when a contact begins, so a lasting contact still counts once.
        EXPECT_EQ(log.Count("hit Bottom"), row.touch ? 1 : 0) << row.bottom << " under " << row.top;
    }
}

TEST(LayerMatrix, AGrainMovedToDustCollidesFromTheNextStep) {
    // Two grains inside each other: apart on the fresh-grain layer, pushed apart on "Dust".
    PhysicsScene s;
    const int fresh = LayerMask::NameToLayer("TMPDustNoCollision");
    Object& a = s.Ball("GrainA", {0, 5, 0}, 0.5f);
    Object& b = s.Ball("GrainB", {0.2f, 5, 0}, 0.5f);
    for (Object* o : {&a, &b}) {
        o->SetLayer(fresh);
        // Without gravity a push from a contact is all that could move the grains, so an unchanged
        // gap proves that no contact acted.
        o->GetComponent<Rigidbody>()->SetUseGravity(false);
    }
    auto& log = a.AddComponent<ReportLog>();
    s.Steps(10);
    EXPECT_TRUE(log.lines.empty());
    // The radii add up to 1 while the centres are 0.2 apart. A deep overlap like this would be
    // pushed apart at once if the pair collided.
    EXPECT_NEAR(b.GetTransform().Position().x - a.GetTransform().Position().x, 0.2f, 1e-5f);

    a.SetLayer(LayerMask::NameToLayer("Dust"));
    b.SetLayer(LayerMask::NameToLayer("Dust"));
    s.Steps(1);
    // One step is enough: the new layers must apply to a pair that already overlaps, without the
    // grains having to part and meet again.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"hit GrainB"}));
    s.Steps(20);
    // Just touching means 1.0 apart. The limit of 0.9 allows for a little overlap left by the
    // solver.
    EXPECT_GT(b.GetTransform().Position().x - a.GetTransform().Position().x, 0.9f);
}

TEST(LayerMatrix, ChangingTheMatrixAtRuntimeSeparatesTouchingBodies) {
    StackScene s("Default", "Dust");
    s.Steps(60);
    // The contact has to exist before the matrix changes, or the drop below would prove nothing.
    ASSERT_TRUE(s.TopRestsOnBottom());
    // Neither body is moved or woken here, so the change itself has to end the contact that is
    // holding up the top ball.
    s.physics.SetLayersCollide(LayerMask::NameToLayer("Default"), LayerMask::NameToLayer("Dust"), false);
    s.Steps(30);
    EXPECT_LT(s.top.GetTransform().Position().y, 1.0f) << "the top ball falls through to the ground";
}

TEST(Raycast, HitsTheNearestColliderOnTheMasksLayers) {
    PhysicsScene s;
    Object& nearBox = s.Box("Near", {0, 0, 5}, {2, 2, 2});
    Object& farBox = s.Box("Far", {0, 0, 10}, {2, 2, 2});
    Object& volume = s.Box("Volume", {0, 0, 2}, {1, 1, 1});
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    farBox.SetLayer(LayerMask::NameToLayer("TouchLayer"));
    (void)nearBox;

    struct Row {
        uint32_t mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected; // nullptr: no hit
        float distance;
    };
    const uint32_t touch = LayerMask::GetMask({"TouchLayer"});
    // Expected distances are those of the front faces: Volume 2 - 0.5 = 1.5, Near 5 - 1 = 4, Far
    // 10 - 1 = 9. A limit of 8 therefore stops short of Far, and ignoring triggers makes the ray
    // pass through Volume to reach Near.
    const Row rows[] = {
        {kAllLayers, QueryTriggerInteraction::Ignore, kUnlimitedRayLength, "Near", 4.0f},
        {kAllLayers, QueryTriggerInteraction::Collide, kUnlimitedRayLength, "Volume", 1.5f},
        {touch, QueryTriggerInteraction::Collide, kUnlimitedRayLength, "Far", 9.0f},
        {touch, QueryTriggerInteraction::Collide, 8.0f, nullptr, 0},
        {LayerMask::GetMask({"Water"}), QueryTriggerInteraction::Collide, kUnlimitedRayLength, nullptr, 0},
    };
    for (const Row& row : rows) {
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must come back in world units, 4.0 for
        // Near and not 2.0, so the length must not scale the result.
        bool got = s.physics.Raycast({0, 0, 0}, {0, 0, 2}, hit, row.maxDistance, row.mask, row.triggers);
        ASSERT_EQ(got, row.expected != nullptr) << "mask " << row.mask;
        if (!got) continue;
        EXPECT_EQ(hit.collider->GetObject().Name(), row.expected);
        EXPECT_NEAR(hit.distance, row.distance, 1e-3f);
        // The ray starts at the origin and runs along z, so the z of the hit point equals the
        // distance. The normal faces back along the ray.
        EXPECT_NEAR(hit.point.z, row.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

TEST(Raycast, SeesObjectsMovedOrAddedSinceTheLastStep) {
    PhysicsScene s;
    Object& box = s.Box("Box", {0, 0, 5}, {1, 1, 1});
    s.Steps(1);
    // No step runs between this move and the rays below, so the query itself has to pick up the
    // new position. A stale one would give a hit at x 0 and a miss at x 3.
    box.GetTransform().SetPosition({3, 0, 5});
    RaycastHit hit;
    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(s.physics.Raycast({3, 0, 0}, {0, 0, 1}, hit));
    // Added after the last step too, so the ray has to find a body that has never been simulated.
    Object& ball = s.Ball("Ball", {-3, 0, 5}, 0.5f);
    ASSERT_TRUE(s.physics.Raycast({-3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(hit.collider->AttachedRigidbody(), ball.GetComponent<Rigidbody>());
    EXPECT_TRUE(hit.collider->CompareTag("Untagged"));
}

TEST(Raycast, ColliderAroundTheOriginIsNotHit) {
    // A ray leaving a shape from inside does not stop at the shape's far side.
    PhysicsScene s;
    // The box reaches to z = 2 and the ball below to z = 1, so a ray stopping at a far side would
    // report 2 or 1 instead of Ahead's front face at 10 - 0.5 = 9.5.
    s.Box("Around", {0, 0, 0}, {4, 4, 4});
    s.Ball("AlsoAround", {0, 0, 0}, 1.0f, Kind::Static);
    s.Box("Ahead", {0, 0, 10}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "Ahead");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}
