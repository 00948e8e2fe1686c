/*
 * Checks that one component per type holds a shared role, reachable through Instance(), and that
 * later copies remove themselves. Creating a component runs its Awake, where SceneSingleton either
 * registers the copy or marks its whole object for destruction; the world then clears marked
 * objects at the end of the frame. The tests cover fresh contexts, duplicates, a holder that goes
 * away, and scene changes, where DDOL keeps an object and with it the role.
 */
#include "src/persistence/SceneSingleton.h"
#include "src/persistence/DDOL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio {
namespace {

// Records what Awake saw, so that a test can tell whether registration happened before the derived
// class's own work.
class TestManager : public SceneSingleton<TestManager> {
  public:
    // What Instance() was when this copy's own creation step ran: the base step must come first.
    TestManager* instanceSeenInAwake = nullptr;
    bool awoken = false;

  protected:
    void Awake() override {
        // The base step has to run first: it settles who holds the role, and Instance() below
        // would otherwise still be null for the first copy.
        SceneSingleton::Awake();
        awoken = true;
        instanceSeenInAwake = Instance();
    }
};

// Each type argument produces its own role, so this class and TestManager can both have an
// instance at once.
class OtherManager : public SceneSingleton<OtherManager> {};

// Has no behaviour; it sits beside the duplicate manager to show that the whole object goes and
// not just the manager component.
class Passenger : public eng::Component {};

TEST(SceneSingleton, AFreshContextHasNoInstance) {
    {
        eng::Context first;
        first.GetWorld().CreateObject("GMgr").AddComponent<TestManager>();
        ASSERT_NE(TestManager::Instance(), nullptr);
    }
    // The first context has been destroyed by the closing brace, so a role left over from it would
    // show up here as a dangling pointer.
    eng::Context second;
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(OtherManager::Instance(), nullptr);
}

TEST(SceneSingleton, TheFirstCopyRegistersInItsCreationStep) {
    eng::Context ctx;
    auto& manager = ctx.GetWorld().CreateObject("GMgr").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &manager);
    EXPECT_EQ(manager.instanceSeenInAwake, &manager);
    EXPECT_EQ(OtherManager::Instance(), nullptr) << "roles are per type";
}

TEST(SceneSingleton, ASecondCopyDestroysItsWholeObjectAndLeavesInstance) {
    eng::Context ctx;
    eng::World& world = ctx.GetWorld();
    auto& first = world.CreateObject("First").AddComponent<TestManager>();
    eng::Object& parent = world.CreateObject("Parent");
    eng::Object& secondObject = world.CreateObject("Second", &parent.GetTransform());
    auto& passenger = secondObject.AddComponent<Passenger>();
    auto& second = secondObject.AddComponent<TestManager>();
    // These weak references are taken before the frame runs, since the plain C++ references to the
    // duplicate's object and components dangle once it has been removed.
    eng::Ref<eng::Object> secondRef = secondObject.SelfRef();
    eng::Ref<Passenger> passengerRef(&passenger);
    eng::Ref<eng::Object> parentRef = parent.SelfRef();

    // The duplicate still ran its own steps, and saw the first copy as the instance.
    EXPECT_TRUE(second.awoken);
    EXPECT_EQ(second.instanceSeenInAwake, &first);
    // The object is marked already during AddComponent but is freed only at the end of the frame,
    // which is why the duplicate can still be inspected here.
    EXPECT_TRUE(secondObject.IsDestroyed());
    EXPECT_EQ(TestManager::Instance(), &first);

    ctx.Frame(1 / 60.f);
    EXPECT_FALSE(secondRef) << "the duplicate's object must be gone at the end of the frame";
    EXPECT_FALSE(passengerRef) << "with every component on it";
    EXPECT_TRUE(parentRef) << "but not its parent";
    EXPECT_EQ(TestManager::Instance(), &first);
    EXPECT_FALSE(first.GetObject().IsDestroyed());
}

TEST(SceneSingleton, ANewCopyTakesTheRoleOnceTheHolderIsGone) {
    eng::Context ctx;
    eng::World& world = ctx.GetWorld();
    eng::Object& firstObject = world.CreateObject("First");
    firstObject.AddComponent<TestManager>();
    world.Destroy(firstObject);
    ctx.Frame(1 / 60.f);
    EXPECT_EQ(TestManager::Instance(), nullptr) << "a destroyed holder must not be handed out";

    auto& next = world.CreateObject("Next").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &next);
    ctx.Frame(1 / 60.f);
    EXPECT_FALSE(next.GetObject().IsDestroyed());
}

// A holder marked for destruction does not keep the role from a copy made later in the frame.
TEST(SceneSingleton, AHolderBeingDestroyedGivesWayInTheSameFrame) {
    eng::Context ctx;
    eng::World& world = ctx.GetWorld();
    eng::Object& oldObject = world.CreateObject("Old");
    oldObject.AddComponent<TestManager>();
    world.Destroy(oldObject);
    auto& replacement = world.CreateObject("New").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &replacement);
    EXPECT_FALSE(replacement.GetObject().IsDestroyed());
}

TEST(SceneSingleton, AManagerKeptAcrossScenesStaysTheInstance) {
    eng::Context ctx;
    eng::World& world = ctx.GetWorld();
    world.BeginScene("Halvio_SecondScene");
    eng::Object& kept = world.CreateObject("AdManager");
    kept.AddComponent<DDOL>();
    auto& keptManager = kept.AddComponent<TestManager>();
    eng::Object& plain = world.CreateObject("Scratch");
    plain.AddComponent<OtherManager>();
    eng::Ref<eng::Object> plainRef = plain.SelfRef();

    // Starting a scene removes the objects that are not kept at once, without waiting for a frame,
    // and so frees the role that OtherManager held.
    world.BeginScene("Halvio_MainScene");
    EXPECT_FALSE(plainRef);
    EXPECT_EQ(OtherManager::Instance(), nullptr);
    ASSERT_EQ(TestManager::Instance(), &keptManager);

    // The main scene has its own copy: it must give way to the kept one.
    eng::Object& sceneCopy = world.CreateObject("AdManager");
    sceneCopy.AddComponent<TestManager>();
    // The copy is already marked for destruction here, but a reference can still be taken because
    // the object lasts until the frame ends.
    eng::Ref<eng::Object> sceneCopyRef = sceneCopy.SelfRef();
    auto& other = world.CreateObject("Other").AddComponent<OtherManager>();
    ctx.Frame(1 / 60.f);
    EXPECT_FALSE(sceneCopyRef);
    EXPECT_EQ(TestManager::Instance(), &keptManager);
    EXPECT_EQ(OtherManager::Instance(), &other);
}

TEST(DDOL, KeepsItsObjectAliveAcrossSceneLoadsFromCreation) {
    eng::Context ctx;
    eng::World& world = ctx.GetWorld();
    world.BeginScene("Halvio_FirstScene");
    eng::Object& root = world.CreateObject("Root");
    // The kept object starts as a child on purpose: its parent is not kept, so the child survives
    // only if it is detached before the parent is destroyed.
    eng::Object& child = world.CreateObject("LoadingCanvas", &root.GetTransform());
    child.AddComponent<DDOL>();
    eng::Object& sibling = world.CreateObject("Sibling");
    eng::Ref<eng::Object> rootRef = root.SelfRef(), childRef = child.SelfRef(),
                          siblingRef = sibling.SelfRef();

    // The flag is set as soon as the component has been added, so a scene change before the first
    // frame would not lose the object.
    EXPECT_TRUE(child.KeptAliveAcrossScenes());
    world.BeginScene("Halvio_SecondScene");
    world.BeginScene("Halvio_MainScene");
    ASSERT_TRUE(childRef);
    EXPECT_EQ(child.GetTransform().Parent(), nullptr) << "kept objects become roots";
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(siblingRef);
}

} // namespace
} // namespace Halvio
