// Shared materials recolour every renderer that still uses them; GetMaterial() gives a renderer
// its own copy that nothing else touches.
#include "GlTestScene.h"

namespace eng {
namespace {

// Checks when a renderer shares a material and when it has its own, first on the objects and then
// in drawn pixels. Add gives renderers the same cube and a chosen material; the first GetMaterial
// call on one of them splits it off with a copy, and SetSharedMaterial joins it up again.
// ActiveMaterial shows which of the two is in effect. The pixel test repeats this through a real
// draw and also counts the batches.
struct MaterialFixture : ::testing::Test {
    MeshRenderer& Add(const char* name, const MaterialPtr& m) {
        return ctx.GetWorld().CreateObject(name).AddComponent<MeshRenderer>(cube, m);
    }
    Context ctx;
    MeshPtr cube = Primitives::Cube();
    MaterialPtr shared = std::make_shared<Material>("Ball", "Lit");
};

TEST_F(MaterialFixture, OwnCopyIsSeparateFromTheSharedMaterial) {
    shared->SetColor(Color::FromBytes(255, 0, 0));
    shared->SetFloat("_Smoothness", 0.8f);
    MeshRenderer& a = Add("A", shared);
    const MaterialPtr& own = a.GetMaterial();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    // A second call must return the same object, or colours set through the first result would be
    // lost.
    EXPECT_EQ(a.GetMaterial(), own) << "the copy is made once";
    EXPECT_EQ(own->GetColor(), shared->GetColor()) << "the copy starts from the shared look";
    EXPECT_FLOAT_EQ(own->GetFloat("_Smoothness"), 0.8f);
    EXPECT_EQ(own->Shader(), "Lit");

    own->SetColor(Color::FromBytes(0, 255, 0));
    EXPECT_EQ(shared->GetColor(), Color::FromBytes(255, 0, 0)) << "changing the copy leaves the shared one";
    shared->SetColor(Color::FromBytes(0, 0, 255));
    EXPECT_EQ(a.ActiveMaterial()->GetColor(), Color::FromBytes(0, 255, 0)) << "and the other way round";
    // Having a copy does not replace the shared slot; ActiveMaterial merely prefers the copy.
    EXPECT_EQ(a.SharedMaterial(), shared);
}

TEST_F(MaterialFixture, RecolouringTheSharedMaterialReachesEveryRendererStillUsingIt) {
    MeshRenderer& a = Add("A", shared);
    MeshRenderer& b = Add("B", shared);
    MeshRenderer& c = Add("C", shared);
    // The copy is made before the shared material turns red, so a renderer that still followed the
    // shared one would show up as red below.
    c.GetMaterial()->SetColor(Color::FromBytes(0, 255, 0));
    shared->SetColor(Color::FromBytes(255, 0, 0));
    EXPECT_EQ(a.ActiveMaterial()->GetColor(), Color::FromBytes(255, 0, 0));
    EXPECT_EQ(b.ActiveMaterial()->GetColor(), Color::FromBytes(255, 0, 0));
    EXPECT_EQ(c.ActiveMaterial()->GetColor(), Color::FromBytes(0, 255, 0));
    // Going back to a shared material drops the own copy.
    c.SetSharedMaterial(shared);
    EXPECT_FALSE(c.HasOwnMaterial());
    EXPECT_EQ(c.ActiveMaterial()->GetColor(), Color::FromBytes(255, 0, 0));
}

TEST_F(MaterialFixture, RendererWithoutMaterialGetsAnOwnBlankOne) {
    MeshRenderer& r = ctx.GetWorld().CreateObject("Bare").AddComponent<MeshRenderer>();
    // Asking for the active material creates nothing, so it is still null here; the GetMaterial
    // call below is what makes one.
    EXPECT_EQ(r.ActiveMaterial(), nullptr);
    ASSERT_TRUE(r.GetMaterial());
    EXPECT_EQ(r.ActiveMaterial(), r.GetMaterial());
}

// The same on screen: three cubes, one with its own colour.
class MaterialPixelsTest : public GlSceneTest {};

TEST_P(MaterialPixelsTest, SharedRecolourShowsOnEveryUserAndOwnCopiesStillBatch) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::Black());
    auto shared = Mat(Color::FromBytes(255, 255, 255), "Unlit");
    auto cube = Primitives::Cube(1.5f);
    MakeRenderer("Left", cube, shared, {-2.5f, 0, 0});
    MakeRenderer("Middle", cube, shared, {0, 0, 0});
    MeshRenderer& right = MakeRenderer("Right", cube, shared, {2.5f, 0, 0});
    // Copied while the shared material is still white, then coloured. The red set on the next line
    // must reach only the other two cubes.
    right.GetMaterial()->SetColor(Color::FromBytes(0, 255, 0));
    shared->SetColor(Color::FromBytes(255, 0, 0));
    DrawFrame();
    for (float x : {-2.5f, 0.0f, 2.5f}) {
        // The 1.5 cube reaches 0.75 towards the camera, so this is the middle of its front face.
        // With a 60 degree view the outer cubes land near x = 15 and x = 165 of 180, inside the
        // picture. The black background fails both colour checks if a cube is missed.
        Vec3 s = cam.WorldToScreenPoint({x, 0, -0.75f});
        Rgba p = Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
        if (x > 0) {
            EXPECT_GT(p.g, 200) << "own copy keeps its green";
            EXPECT_LT(p.r, 40);
        } else {
            EXPECT_GT(p.r, 200) << "shared recolour reaches the cube at x=" << x;
            EXPECT_LT(p.g, 40);
        }
    }
    // The colour travels per instance, so the copy with an equal surface still joins the batch.
    EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer_->LastFrameStats().instances, 3);
}

// false runs on desktop GL and true on GLES; ContextName turns them into GL33 and GLES30.
INSTANTIATE_TEST_SUITE_P(Contexts, MaterialPixelsTest, ::testing::Values(false, true), ContextName);

} // namespace
} // namespace eng
