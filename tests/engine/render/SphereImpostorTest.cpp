// Smooth spheres drawn as camera-facing quads that find the sphere per pixel: which meshes qualify,
// and that the picture matches the mesh it replaces (outline, depth against other surfaces,
// lighting, shadows, multisampling).
#include "GlTestScene.h"

#include <cstdlib>

namespace eng {
namespace {

class SphereImpostorTest : public GlSceneTest {
  protected:
    // Where two pictures differ by more than `tolerance` in some channel over a 2 x 2 block or
    // more (an outline that moved by a pixel is not that; a surface drawn in the wrong place is),
    // and how many pixels of the first differ from the background at all (what the scene covers).
    struct Diff {
        int differing = 0, covered = 0;
    };
    Diff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Rgba background,
                 int tolerance) const {
        auto at = [&](const std::vector<uint8_t>& p, int x, int y, size_t c) {
            return static_cast<int>(
                p[(static_cast<size_t>(y) * static_cast<size_t>(pw_) + static_cast<size_t>(x)) * 4 + c]);
        };
        auto differs = [&](int x, int y) {
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(at(a, x, y, c) - at(b, x, y, c)) > tolerance) return true;
            return false;
        };
        Diff d;
        for (int y = 0; y + 1 < ph_; ++y)
            for (int x = 0; x + 1 < pw_; ++x) {
                if (differs(x, y) && differs(x + 1, y) && differs(x, y + 1) && differs(x + 1, y + 1))
                    d.differing++;
                if (std::abs(at(a, x, y, 0) - background.r) + std::abs(at(a, x, y, 1) - background.g) +
                        std::abs(at(a, x, y, 2) - background.b) >
                    12)
                    d.covered++;
            }
        return d;
    }
    std::vector<uint8_t> Draw(bool impostors, int samples) {
        renderer_->Settings().sphereImpostors = impostors;
        renderer_->Settings().msaaSamples = samples;
        DrawFrame();
        return pixels_;
    }
};

TEST_P(SphereImpostorTest, OnlySmoothWholeUntexturedOpaqueSpheresAtEvenScaleQualify) {
    renderer_->Settings().sphereImpostors = true;
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 1;
    texture->rgba = {200, 100, 100, 255};
    // Half of a sphere's triangles: the vertices all lie on the sphere, but it is a dome.
    auto dome = Primitives::Sphere(0.5f, 16, 10);
    dome->indices.resize(dome->indices.size() / 6 * 3);
    dome->MarkChanged();
    struct Row {
        const char* what;
        MeshPtr mesh;
        const char* shader;
        bool textured;
        Vec3 scale;
        int impostors;
    };
    const Row rows[] = {
        {"the game's ball", Primitives::Sphere(0.5f), "Lit", false, {1, 1, 1}, 1},
        {"a coarser UV sphere", Primitives::Sphere(0.4f, 12, 8), "Lit", false, {1, 1, 1}, 1},
        {"a smooth icosphere, scaled evenly",
         Primitives::IcoSphere(0.5f, 2, true),
         "Lit",
         false,
         {2, 2, 2},
         1},
        {"an unlit sphere", Primitives::Sphere(0.5f), "Unlit", false, {1, 1, 1}, 1},
        {"a faceted gem-like ball", Primitives::IcoSphere(0.5f, 2, false), "Lit", false, {1, 1, 1}, 0},
        {"a ball squashed into an ellipsoid", Primitives::Sphere(0.5f), "Lit", false, {1, 0.6f, 1}, 0},
        {"a textured ball (its picture needs the mesh's UVs)",
         Primitives::Sphere(0.5f),
         "Lit",
         true,
         {1, 1, 1},
         0},
        {"a transparent ball", Primitives::Sphere(0.5f), "Transparent", false, {1, 1, 1}, 0},
        {"a dome", dome, "Lit", false, {1, 1, 1}, 0},
        {"a capsule", Primitives::Capsule(), "Lit", false, {1, 1, 1}, 0},
        {"a cube", Primitives::Cube(), "Lit", false, {1, 1, 1}, 0},
    };
    for (const Row& row : rows) {
        ctx_->GetWorld().BeginScene("Row");
        MakeCamera({0, 0, -6}, {0, 0, 0});
        auto mat = Mat(Color::FromBytes(255, 90, 90), row.shader);
        if (row.textured) mat->SetTexture("_BaseMap", texture);
        MakeRenderer("Ball", row.mesh, mat, {0, 0, 0}).GetTransform().SetLocalScale(row.scale);
        DrawFrame();
        const DrawStats& s = renderer_->LastFrameStats();
        EXPECT_EQ(s.sphereImpostors, row.impostors) << row.what;
        EXPECT_EQ(s.instances, 1) << row.what;
        EXPECT_EQ(s.triangles, row.impostors ? 6 : static_cast<int64_t>(row.mesh->TriangleCount()))
            << row.what;
    }
}

TEST_P(SphereImpostorTest, AMeshEditedOutOfShapeGoesBackToDrawingItself) {
    renderer_->Settings().sphereImpostors = true;
    MakeCamera({0, 0, -6}, {0, 0, 0});
    auto ball = Primitives::Sphere(0.5f);
    MakeRenderer("Ball", ball, Mat(Color::FromBytes(255, 90, 90)), {0, 0, 0});
    DrawFrame();
    ASSERT_EQ(renderer_->LastFrameStats().sphereImpostors, 1);
    for (Vec3& p : ball->positions)
        p.y *= 0.5f;
    ball->MarkChanged();
    DrawFrame();
    EXPECT_EQ(renderer_->LastFrameStats().sphereImpostors, 0) << "a flattened ball is no sphere any more";
    EXPECT_EQ(renderer_->LastFrameStats().triangles, static_cast<int64_t>(ball->TriangleCount()));
}

TEST_P(SphereImpostorTest, BallRightInFrontOfTheCameraKeepsItsMesh) {
    renderer_->Settings().sphereImpostors = true;
    Camera& cam = MakeCamera({0, 0, -0.8f}, {0, 0, 0});
    cam.nearClip = 0.05f;
    MakeRenderer("Ball", Primitives::Sphere(0.5f), Mat(Color::FromBytes(255, 90, 90)), {0, 0, 0});
    DrawFrame();
    EXPECT_EQ(renderer_->LastFrameStats().sphereImpostors, 0);
    Rgba centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 100) << "and it still fills the view";
    EXPECT_LT(centre.b, 100) << "and it still fills the view";
}

TEST_P(SphereImpostorTest, PictureMatchesTheMeshItReplaces) {
    // Balls resting on a floor, one sunk half into a box and one partly behind a pillar: the
    // depth each pixel writes decides what hides what, exactly as the mesh's would.
    MakeCamera({0, 6, -9}, {0, 0.5f, 0}, Color::FromBytes(30, 40, 200));
    MakeSun({50, 30, 0});
    auto& floor =
        MakeRenderer("Floor", Primitives::Plane(14, 14), Mat(Color::FromBytes(235, 230, 220)), {0, 0, 0});
    floor.castShadows = false;
    MakeRenderer("Box", Primitives::Box({2, 1, 2}), Mat(Color::FromBytes(120, 200, 120)), {2.5f, 0.5f, 0});
    MakeRenderer("Pillar", Primitives::Box({0.4f, 3, 0.4f}), Mat(Color::FromBytes(240, 150, 180)),
                 {-1.8f, 1.5f, -1.0f});
    auto ball = Primitives::Sphere(0.8f);
    auto red = Mat(Color::FromBytes(255, 82, 82));
    red->SetFloat("_Smoothness", 0.8f);
    for (Vec3 p : {Vec3{0, 0.8f, 0}, Vec3{2.5f, 1.0f, 0}, Vec3{-2.0f, 0.8f, 0.3f}, Vec3{0.8f, 0.8f, 2.5f}})
        MakeRenderer("Ball", ball, red, p);
    const Rgba background{30, 40, 200, 255};
    // The mesh casts its full shape too, not the coarse copy shadows use by default: the
    // impostor's shadow is the true sphere's.
    renderer_->Settings().simplifyShadowCasters = false;

    for (int samples : {1, 4}) {
        auto mesh = Draw(false, samples);
        EXPECT_EQ(renderer_->LastFrameStats().sphereImpostors, 0);
        auto impostor = Draw(true, samples);
        EXPECT_EQ(renderer_->LastFrameStats().sphereImpostors, 4);
        // Outline pixels may flip between the 24-sided mesh and the true circle, and so may the
        // edges of their shadows; the rest is the same surface, lit and shadowed the same way.
        Diff d = Compare(mesh, impostor, background, 24);
        EXPECT_GT(d.covered, kWidth * kHeight / 4) << samples << " samples";
        EXPECT_LT(d.differing, d.covered / 500) << samples << " samples: the impostors changed the picture";
    }
}

TEST_P(SphereImpostorTest, BallTakesTheShadowOfWhatStandsBetweenItAndTheSun) {
    MakeCamera({0, 5, -7}, {0, 0.5f, 0});
    Light& sun = MakeSun({90, 0, 0}); // straight down
    auto& floor =
        MakeRenderer("Floor", Primitives::Plane(12, 12), Mat(Color::FromBytes(230, 230, 230)), {0, 0, 0});
    floor.castShadows = false;
    Camera& cam = *renderer_->Cameras().front();
    MakeRenderer("Roof", Primitives::Box({1.2f, 0.1f, 1.2f}), Mat(Color::FromBytes(250, 200, 60)),
                 {-1.5f, 3, 0});
    auto ball = Primitives::Sphere(0.6f);
    auto white = Mat(Color::FromBytes(240, 240, 240));
    MakeRenderer("Shaded", ball, white, {-1.5f, 0.6f, 0});
    MakeRenderer("Open", ball, white, {1.5f, 0.6f, 0});
    renderer_->Settings().sphereImpostors = true;
    DrawFrame();
    ASSERT_EQ(renderer_->LastFrameStats().sphereImpostors, 2);
    // The middle of each ball as seen: one under the roof, one in the sun.
    auto brightness = [&](Vec3 centre) {
        Vec3 p = cam.WorldToScreenPoint(centre);
        int sum = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                Rgba c = Pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
                sum += c.r + c.g + c.b;
            }
        return sum / 49;
    };
    Vec3 shadedCentre{-1.5f, 0.6f, 0}, openCentre{1.5f, 0.6f, 0};
    int shaded = brightness(shadedCentre), open = brightness(openCentre);
    EXPECT_LT(shaded, open - 90) << "no shadow on the ball under the roof";
    sun.shadows = LightShadows::None;
    DrawFrame();
    EXPECT_NEAR(brightness(shadedCentre), open, 6) << "shadows off: both balls lit alike";
}

INSTANTIATE_TEST_SUITE_P(Contexts, SphereImpostorTest, ::testing::Values(false, true), ContextName);

} // namespace
} // namespace eng
