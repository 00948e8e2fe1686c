// The scaler picks its scene's value by the screen's class: normal phones, tablets, the rest.
#include "src/util/animators/ScreenShapeScaler.h"
#include "engine/platform/Screen.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

TEST(AspectRatioScaler, EachScreenClassGetsItsScale) {
    struct Row {
        int width, height;
        float scale;
    };
    // RATIO_NORMAL 0.9, RATIO_TABLETS 1.2, RATIO_TALL 0.8
    for (const Row& r : {Row{540, 960, 0.9f},    // 9:16
                         Row{600, 1000, 0.9f},   // 3:5
                         Row{500, 800, 0.9f},    // 5:8
                         Row{768, 1024, 1.2f},   // 3:4
                         Row{800, 1200, 1.2f},   // 2:3
                         Row{834, 1194, 1.2f},   // iPad Pro 11"
                         Row{1080, 2340, 0.8f},  // 19.5:9
                         Row{1080, 2400, 0.8f},  // 20:9
                         Row{1000, 1000, 0.8f}}) // square and everything unlisted
    {
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
        test::GameWorld game;
        game.ctx.Get<eng::Screen>().SetResolution(r.width, r.height, false);
        eng::Object& o = game.World().CreateObject("Decoration");
        auto& scaler = o.AddComponent<AspectRatioScaler>();
        scaler.RATIO_NORMAL = 0.9f;
        scaler.RATIO_TABLETS = 1.2f;
        scaler.RATIO_TALL = 0.8f;
        game.Frame(); // scales before its first frame
        EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, r.scale);
        EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().y, r.scale);
        EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().z, r.scale);
    }
}

} // namespace
} // namespace Halvio
