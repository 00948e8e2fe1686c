// The lighting tones down on Android only; other platforms keep the scene's light and get the
// desktop's material values.
#include "src/game/AndroidLightChange.h"

#include "engine/render/Light.h"
#include "tests/harness/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace Halvio {
namespace {

// Each row starts from the same light and fresh materials, runs one frame and compares the results
// with the row's values.
TEST(AndroidLightChange, LightAndMaterialsPerPlatform) {
    struct Row {
        const char* platform;
        float intensity, playerMetallic, cubesMetallic, playerSmooth, cubesSmooth;
    };
    // The 1.3 for ios and linux is the intensity the light starts with, so those rows show it
    // untouched, while 0.6 on android shows a change.
    for (Row r : {Row{"android", 0.6f, 0.5f, 0.5f, 0.2f, 0.2f}, Row{"ios", 1.3f, 0.8f, 0.6f, 0.5f, 1.0f},
                  Row{"linux", 1.3f, 0.8f, 0.6f, 0.5f, 1.0f}}) {
        // The platform goes in through the options the engine is constructed with, so each row
        // needs an engine of its own.
        eng::test::HeadlessOptions options;
        options.platform = r.platform;
        eng::test::HeadlessEngine e(options);
        eng::Object& o = e.World().CreateObject("Directional Light");
        o.AddComponent<eng::Light>().intensity = 1.3f;
        auto& change = o.AddComponent<AndroidLightChange>();
        // New materials for each row, set before the first frame, so values written for one
        // platform cannot satisfy the next row's checks.
        change.playerMaterial = std::make_shared<eng::Material>("Player");
        change.cubesMaterial = std::make_shared<eng::Material>("Cubes");
        e.RunFrames(1);
        EXPECT_FLOAT_EQ(o.GetComponent<eng::Light>()->intensity, r.intensity) << r.platform;
        EXPECT_FLOAT_EQ(change.playerMaterial->GetFloat("_Metallic"), r.playerMetallic) << r.platform;
        EXPECT_FLOAT_EQ(change.cubesMaterial->GetFloat("_Metallic"), r.cubesMetallic) << r.platform;
        EXPECT_FLOAT_EQ(change.playerMaterial->GetFloat("_Smoothness"), r.playerSmooth) << r.platform;
        EXPECT_FLOAT_EQ(change.cubesMaterial->GetFloat("_Smoothness"), r.cubesSmooth) << r.platform;
    }
}

} // namespace
} // namespace Halvio
