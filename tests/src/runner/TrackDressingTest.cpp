// The dressing of every shipped track (kerbs, bands, verges, trees, cones, flags, the finish gates)
// is looked at, never touched: no collider or body that a ball, the plate or a trigger could meet,
// nothing over the baskets' gutters, and few enough distinct meshes and materials that each kind
// of piece draws as one instanced batch.
#include "engine/core/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "RunnerRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Halvio::test {
namespace {

// Every piece of dressing lives under one of these, below the level root.
constexpr const char* kDressing[] = {
    "Kerbs", "Bands", "Decorations", "FinishNotice", "FinishLine/Chequer", "FinishLine/Arch"};
// The baskets ride at x = -/+4.75 and are 2.5 wide: their outer edge.
constexpr float kBasketOuterX = 6.0f;

class TrackDressing : public ::testing::TestWithParam<const char*> {};

TEST_P(TrackDressing, IsSeenButNeverCollidesAndBatches) {
    const std::string level = std::string("levels/") + GetParam();
    RunnerWorld w({level});
    ASSERT_TRUE(w.RunUntilArmed());
    int pieces = 0;
    std::set<const eng::Mesh*> meshes;
    std::set<const eng::Material*> materials;
    for (const char* root : kDressing) {
        w.InLevel(root).VisitTree(true, [&](eng::Object& o) {
            const std::string where = level + " " + root + ": " + o.Name();
            EXPECT_EQ(o.GetComponent<eng::Collider>(), nullptr) << where;
            EXPECT_EQ(o.GetComponent<eng::Rigidbody>(), nullptr) << where;
            if (auto* r = o.GetComponent<eng::MeshRenderer>()) {
                ++pieces;
                meshes.insert(r->GetMesh().get());
                const eng::MaterialPtr& m = r->SharedMaterial();
                materials.insert(m.get());
                // A misspelt material name would quietly fall back to a colour of its own.
                auto named = w.assets.Load<eng::Material>(m->Name());
                EXPECT_TRUE(named && *named == m) << where << " draws with " << m->Name();
                if (std::string(root) == "Decorations") {
                    const eng::Bounds b = r->WorldBounds();
                    EXPECT_GT(std::fabs(b.center.x) - b.extents.x, kBasketOuterX) << where;
                }
            }
            return true;
        });
    }
    EXPECT_GT(pieces, 100);
    // Unit box, sphere and cylinder, scaled by their transforms.
    EXPECT_LE(meshes.size(), 3u);
    EXPECT_LE(materials.size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, TrackDressing,
                         ::testing::Values("Level_01", "Level_02", "Level_03", "Level_04", "Level_05",
                                           "Level_06", "Level_07", "Level_08", "Level_Test"));

} // namespace
} // namespace Halvio::test
