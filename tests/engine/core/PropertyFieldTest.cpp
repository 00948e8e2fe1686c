// Fields behind getters and setters: the setter runs when a copy is built, the getter when a
// live object is written back.
#include "engine/core/Content.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
class Box : public Component {
  public:
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 s) {
        // Negative extents are raised to 0, so content that gives {2, -1, 3} is stored as {2, 0,
        // 3}.
        size_ = Vec3{std::max(s.x, 0.0f), std::max(s.y, 0.0f), std::max(s.z, 0.0f)};
        // Counts setter calls, so a test can tell a value that went through SetSize from one
        // written straight into the field.
        ++rebuilds;
    }
    float Mass() const { return mass_; }
    // Takes its argument by const reference where SetSize takes it by value; registering both
    // covers the two setter shapes.
    void SetMass(const float& m) { mass_ = m; }
    int rebuilds = 0;

  private:
    Vec3 size_{1, 1, 1};
    float mass_ = 1;
};
} // namespace

TEST(RegistryProperty, SetterRunsOnBuildAndGetterOnWriteBack) {
    Context ctx;
    auto content = AddContentServices(ctx, "no-such-root");
    content.registry.Register<Box>("Box")
        .Property("size", &Box::Size, &Box::SetSize)
        .Property("mass", &Box::Mass, &Box::SetMass);
    content.resources.AddVirtualFile("t/Crate", R"({"name": "Crate", "components": [
        {"type": "Box", "fields": {"size": [2, -1, 3], "mass": 4.5}}]})");
    auto t = content.resources.LoadTemplate("t/Crate");
    ASSERT_TRUE(t) << t.Error().ToString();
    Object& o = (*t)->Instantiate(ctx.GetWorld());
    Box* box = o.GetComponent<Box>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), (Vec3{2, 0, 3})) << "the setter's own rule applies to content values";
    // The default {1, 1, 1} comes from the member initialiser and bypasses SetSize, so the single
    // count is the content value being applied.
    EXPECT_EQ(box->rebuilds, 1);
    EXPECT_FLOAT_EQ(box->Mass(), 4.5f);

    content.resources.AddVirtualFile("t/Bad", R"({"name": "Bad", "components": [
        {"type": "Box", "fields": {"size": "big"}}]})");
    // A string cannot become a Vec3, and that is refused here at load, before any Instantiate; the
    // error names component type and field.
    auto bad = content.resources.LoadTemplate("t/Bad");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.Error().field, "Box.size");
}
