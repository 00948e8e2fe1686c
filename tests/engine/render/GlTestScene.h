// Shared set-up for the tests that draw: a context with a Screen, a Renderer on an offscreen GL
// context (desktop GL 3.3 core or GLES 3.0, the test parameter), and small scene builders.
#pragma once

#include "EglTestSurface.h"
#include "engine/core/Context.h"
#include "engine/platform/Screen.h"
#include "engine/render/Render.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Rgba {
    int r, g, b, a;
};

class GlSceneTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::string why;
        surface_ = EglTestSurface::Create(GetParam(), kWidth, kHeight, why);
        if (!surface_) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
        ctx_ = std::make_unique<Context>();
        ctx_->GetLog().SetOutputEnabled(false);
        ctx_->Add<Screen>(kWidth, kHeight);
        renderer_ = &ctx_->Add<Renderer>(*ctx_, surface_.get());
        ASSERT_TRUE(renderer_->HasGpu()) << "the renderer refused the context";
    }

    // Any GL error or shader failure the renderer reported fails the test that caused it.
    void TearDown() override {
        if (!ctx_) return;
        for (const LogLine& line : ctx_->GetLog().Recent())
            EXPECT_NE(line.level, LogLevel::Error) << "renderer reported: " << line.text;
    }

    Camera& MakeCamera(Vec3 position, Vec3 target, Color background = {0.1f, 0.2f, 0.9f, 1.0f}) {
        Object& o = ctx_->GetWorld().CreateObject("Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition(position);
        o.GetTransform().LookAt(target);
        Camera& cam = o.AddComponent<Camera>();
        cam.backgroundColor = background;
        return cam;
    }
    MeshRenderer& MakeRenderer(const char* name, MeshPtr mesh, MaterialPtr material, Vec3 position) {
        Object& o = ctx_->GetWorld().CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    Light& MakeSun(Vec3 euler) {
        Object& o = ctx_->GetWorld().CreateObject("Sun");
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Light>();
    }
    static MaterialPtr Mat(Color c, const char* shader = "Lit") {
        auto m = std::make_shared<Material>("Test", shader);
        m->SetColor(c);
        return m;
    }
    void DrawFrame() {
        ctx_->Frame(1.0f / 60.0f);
        ASSERT_TRUE(renderer_->ReadPixels(pixels_, pw_, ph_));
    }
    // Game pixel, origin bottom-left.
    Rgba Pixel(int x, int y) const {
        const uint8_t* p =
            &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(pw_) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Where the test may keep pictures for a person to look at (PR_RENDER_SHOTS), else a temp dir.
    static std::string ShotPath(const std::string& name) {
        const char* dir = std::getenv("PR_RENDER_SHOTS");
        return (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + name;
    }
    std::string Suffix() const { return GetParam() ? "_gles.png" : "_gl.png"; }

    static constexpr int kWidth = 180, kHeight = 320;
    std::unique_ptr<EglTestSurface> surface_;
    std::unique_ptr<Context> ctx_;
    Renderer* renderer_ = nullptr;
    std::vector<uint8_t> pixels_;
    int pw_ = 0, ph_ = 0;
};

inline std::string ContextName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "GLES30" : "GL33";
}

} // namespace eng
