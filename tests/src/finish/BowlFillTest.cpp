#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameWorld;

struct Loaded {
    explicit Loaded(int levelTotal, int storedFill) {
        game.Store().SetInt("levelTotal", levelTotal);
        game.Store().SetInt("realLevel", levelTotal - 1);
        game.Store().SetInt("tutorial_done", 1);
        game.Store().SetInt("BowlPreviousProgressValue", storedFill);
        game.LoadMainScene();
        ok = game.RunUntil(
            [] {
                return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel();
            },
            10.0f);
    }
    GameWorld game;
    bool ok = false;
    FinishLine& Finish() { return *GMgr::Instance()->finishLine; }
};

// The count-up on every shipped cycle position, read from the finish area's own text and slider as
// a player sees them frame by frame: 0/20 .. 18/20 of the way from the stored fill, 0.115 s apart,
// then the target, which is stored. The first level of a cycle starts from 0 whatever was stored.
TEST(BowlFill, CountsUpFromTheStoredFillToTheCyclePositionsBand) {
    struct Row {
        int levelTotal, stored;
        int start, lo, hi; // the count-up's start and the band of its target
    };
    for (const Row& row :
         {Row{1, 70, 0, 25, 44}, Row{2, 30, 30, 46, 79}, Row{3, 60, 60, 100, 100}, Row{5, 90, 90, 46, 79}}) {
        SCOPED_TRACE("level " + std::to_string(row.levelTotal));
        Loaded s(row.levelTotal, row.stored);
        ASSERT_TRUE(s.ok);
        FinishLine& f = s.Finish();
        ASSERT_NE(f.bowlProgressText.Get(), nullptr) << "the finish area holds the fill text";
        ASSERT_NE(f.bowlProgressSlider.Get(), nullptr) << "and the fill slider";
        const eng::Text& text = *f.bowlProgressText;
        const eng::Slider& slider = *f.bowlProgressSlider;
        EXPECT_EQ(text.text, std::to_string(row.start) + "%") << "shown on load";
        EXPECT_FALSE(f.BowlFillShown()) << "not during the runner phase";

        f.AnimateProgress();
        std::vector<std::pair<int, float>> shown; // (percent, seconds since the start)
        float t = 0.0f;
        for (int frame = 0; frame < 180; ++frame) {
            const int percent = std::stoi(text.text);
            EXPECT_FLOAT_EQ(slider.Value(), static_cast<float>(percent) / 100.0f);
            if (shown.empty() || shown.back().first != percent) shown.emplace_back(percent, t);
            s.game.Frame();
            t += GameWorld::kStep;
        }
        const int target = shown.back().first;
        EXPECT_GE(target, row.lo);
        EXPECT_LE(target, row.hi);
        EXPECT_EQ(Storage::BowlPreviousProgressValue.Value(), target);

        std::vector<std::pair<int, float>> expected;
        for (int i = 0; i <= 19; ++i) {
            const int v = i == 19 ? target
                                  : static_cast<int>(static_cast<float>(target - row.start) / 20.0f *
                                                         static_cast<float>(i) +
                                                     static_cast<float>(row.start));
            if (expected.empty() || expected.back().first != v) expected.emplace_back(v, i * 0.115f);
        }
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, expected[i].first) << "value " << i;
            EXPECT_NEAR(shown[i].second, expected[i].second, 1.5f * GameWorld::kStep) << "value " << i;
        }
    }
}

// A stored fill above the target counts down the same way.
TEST(BowlFill, ATargetBelowTheStartCountsDown) {
    Loaded s(2, 95);
    ASSERT_TRUE(s.ok);
    FinishLine& f = s.Finish();
    f.AnimateProgress();
    int last = 95, steps = 0;
    for (int frame = 0; frame < 180; ++frame) {
        s.game.Frame();
        const int now = std::stoi(f.bowlProgressText->text);
        EXPECT_LE(now, last);
        steps += now != last ? 1 : 0;
        last = now;
    }
    EXPECT_LE(last, 79);
    EXPECT_GE(steps, 10);
}

// The display comes with the end of the runner phase and goes with the cannon phase.
TEST(BowlFill, ShownFromTheFinishUntilTheCannon) {
    Loaded s(3, 40);
    ASSERT_TRUE(s.ok);
    GMgr& gm = *GMgr::Instance();
    FinishLine& f = s.Finish();
    EXPECT_FALSE(f.BowlFillShown());
    gm.FinishRunnerPhase();
    s.game.Frame();
    EXPECT_TRUE(f.BowlFillShown());
    gm.GrindClicked();
    ASSERT_TRUE(s.game.RunUntil([&] { return !f.BowlFillShown(); }, 8.0f)) << "level 3 goes on to the cannon";
    EXPECT_EQ(f.bowlProgressText->text, "100%");
}

} // namespace
} // namespace Halvio
