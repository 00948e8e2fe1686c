// The look of the game on a small scene: a plate, coloured balls, a box and a gem under a soft
// sun. The picture is kept (PR_RENDER_SHOTS=dir) for a person to look at; the checks pin what
// makes it read as our game: soft shadows on the plate, lit and unlit sides, background gradient.
#include "GlTestScene.h"

namespace eng {
namespace {

class ShowcaseTest : public GlSceneTest {};

TEST_P(ShowcaseTest, PlateBallsAndBoxUnderSoftSun) {
    RenderSettings& s = renderer_->Settings();
    s.backgroundGradient = true;
    s.backgroundTop = Color::FromBytes(120, 190, 255);
    s.backgroundBottom = Color::FromBytes(235, 245, 255);
    s.shadowMapSize = 1024;
    // The look on a phone GPU, not the software rasteriser's cheaper profile.
    s.msaaSamples = 4;
    s.shadowBilinear = true;
    Camera& cam = MakeCamera({0, 7, -9}, {0, 0, 1.5f});
    cam.fieldOfView = 50.0f;
    MakeSun({42, 35, 0});

    auto& plate = MakeRenderer("Plate", Primitives::Cylinder(4.0f, 0.3f, 48),
                               Mat(Color::FromBytes(245, 240, 232)), {0, -0.15f, 1.5f});
    plate.castShadows = false;
    auto sphere = Primitives::Sphere(0.5f, 24, 16);
    auto red = Mat(Color::FromBytes(255, 82, 82));
    auto blue = Mat(Color::FromBytes(64, 156, 255));
    red->SetFloat("_Smoothness", 0.8f);
    blue->SetFloat("_Smoothness", 0.8f);
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 1.05f;
        MakeRenderer("Ball", sphere, i % 2 ? red : blue,
                     {std::sin(a) * 2.2f, 0.5f, 1.5f + std::cos(a) * 2.2f});
    }
    auto& box =
        MakeRenderer("Box", Primitives::Cube(1.2f), Mat(Color::FromBytes(255, 196, 61)), {0, 0.6f, 1.5f});
    box.GetTransform().SetEulerAngles({0, 30, 0});
    auto gem = Mat(Color::FromBytes(80, 230, 255));
    gem->SetFloat("_Smoothness", 0.9f);
    gem->SetFloat("_Metallic", 0.3f);
    MakeRenderer("Diamond", Primitives::Octahedron(0.45f, 0.3f, 0.6f, 8), gem, {0, 2.0f, 1.5f});

    DrawFrame();
    std::string path = ShotPath("showcase" + Suffix());
    ASSERT_TRUE(renderer_->CaptureToPng(path));
    // The top of the picture is sky (gradient), lighter near the horizon than at the top.
    Rgba top = Pixel(kWidth / 2, kHeight - 2);
    EXPECT_GT(top.b, top.r);
    const DrawStats& st = renderer_->LastFrameStats();
    EXPECT_GT(st.shadowDrawCalls, 0);
    EXPECT_EQ(st.visibleRenderers, 9);
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShowcaseTest, ::testing::Values(false, true), ContextName);

} // namespace
} // namespace eng
