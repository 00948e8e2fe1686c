// The HUD through whole levels of the headless game: which element shows in which phase, what a
// cannon level leaves behind, and the castle bar and castle before and during a salvo.
#include "src/screens/UIMgr.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/finish/CannonController.h"
#include "src/finish/FinishDiamond.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "src/runner/PlayerController.h"
#include "src/screens/LevelCompletedDialog.h"
#include "src/screens/LevelFailedDialog.h"
#include "tests/src/support/PlayedLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

namespace Halvio {

std::ostream& operator<<(std::ostream& os, const HudElements& e) {
    return os << "{runnerBar " << e.runnerBar << ", steeringCursor " << e.steeringCursor << ", grindPanel "
              << e.grindPanel << ", castleBar " << e.castleBar << ", bulletCount " << e.bulletCount
              << ", dragToShoot " << e.dragToShoot << ", cannonCursor " << e.cannonCursor << ", cannon "
              << e.cannon << ", lives " << e.lives << "}";
}

namespace {

using test::PlayedLevel;

bool Shown(const eng::Object* o) {
    return o && o->ActiveInHierarchy();
}
template <class T> bool Shown(const eng::Ref<T>& r) {
    return r && Shown(&r->GetObject());
}

// A stored level played frame by frame, and what its screen shows.
class Level : public PlayedLevel {
  public:
    using PlayedLevel::PlayedLevel;

    template <class T> T* Dialog() {
        auto all = game.World().FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }

    // What the screen holds now, element by element.
    HudElements Visible() {
        HudElements e;
        UIMgr& ui = Ui();
        e.runnerBar = Shown(ui.phase1Panel);
        const PlayerController* player = Gm().Player.Get();
        e.steeringCursor = player && Shown(player->CursorImage);
        e.grindPanel = Shown(ui.grindPanel) || Shown(ui.grindButton.Get());
        e.castleBar = Shown(ui.phaseCannonPanel);
        e.bulletCount = Shown(ui.phaseCannonBulletCountPanel.Get());
        e.dragToShoot = Shown(ui.cannonDragToShootPanel);
        e.cannonCursor = Shown(ui.cannonCursor.Get());
        const FinishLine* finish = Gm().finishLine.Get();
        e.cannon = finish && finish->cannonRotationWrapperSides &&
                   Shown(&finish->cannonRotationWrapperSides->GetObject());
        e.lives = Shown(ui.livesPanel.Get());
        return e;
    }

    bool RunUntilCompleted() {
        return game.RunUntil([this] { return Dialog<LevelCompletedDialog>() != nullptr; }, 20.0f) &&
               (game.RunSeconds(1.0f), true);
    }
    void ContinueToNextLevel() {
        Dialog<LevelCompletedDialog>()->ContinueClicked();
        game.RunSeconds(0.5f);
        ASSERT_TRUE(RunUntilLoaded());
        game.RunSeconds(0.6f);
    }
    std::vector<eng::Vec3> PartPositions() {
        std::vector<eng::Vec3> out;
        for (const auto& rb : Finish().castlePartsRBs)
            out.push_back(rb ? rb->Position() : eng::Vec3{});
        return out;
    }
};

HudElements Only(std::initializer_list<bool HudElements::*> fields) {
    HudElements e;
    for (bool HudElements::*f : fields)
        e.*f = true;
    return e;
}

// Each phase shows its own elements and none of another's, on a plain level and a cannon level.
TEST(HudPhase, EachElementShowsOnlyInItsPhase) {
    {
        SCOPED_TRACE("a plain level");
        Level level(1);
        level.StartRun();
        EXPECT_EQ(level.Ui().CurrentPhase(), HudPhase::Runner);
        EXPECT_EQ(level.Visible(), Only({&HudElements::runnerBar, &HudElements::steeringCursor,
                                         &HudElements::cannon, &HudElements::lives}))
            << "runner";
        level.CrossFinish();
        EXPECT_EQ(level.Ui().CurrentPhase(), HudPhase::Grinder);
        EXPECT_EQ(level.Visible(), Only({&HudElements::grindPanel, &HudElements::cannon})) << "grinder";
        level.Gm().GrindClicked();
        level.game.RunSeconds(0.5f);
        ASSERT_NE(level.Gm().finishLine.Get(), nullptr);
        EXPECT_TRUE(level.Gm().finishLine->BowlFillShown()) << "the dust display while grinding";
        ASSERT_TRUE(level.RunUntilCompleted());
        EXPECT_EQ(level.Ui().CurrentPhase(), HudPhase::LevelCompleted);
        EXPECT_EQ(level.Visible(), HudElements{}) << "level completed";
        EXPECT_FALSE(level.Gm().finishLine->BowlFillShown()) << "the dust display under the dialog";
    }
    {
        SCOPED_TRACE("a cannon level");
        Level level(3, 800);
        level.StartRun();
        level.CrossFinish();
        ASSERT_TRUE(level.GrindToCannon());
        EXPECT_EQ(level.Ui().CurrentPhase(), HudPhase::Cannon);
        EXPECT_EQ(level.Visible(), Only({&HudElements::castleBar, &HudElements::bulletCount,
                                         &HudElements::dragToShoot, &HudElements::cannon}))
            << "cannon, waiting for the player";
        level.StartSalvo();
        level.game.RunSeconds(1.0f);
        EXPECT_EQ(level.Visible(), Only({&HudElements::castleBar, &HudElements::bulletCount,
                                         &HudElements::cannonCursor, &HudElements::cannon}))
            << "cannon, firing";
        ASSERT_TRUE(level.RunUntilCompleted());
        EXPECT_EQ(level.Ui().CurrentPhase(), HudPhase::LevelCompleted);
        EXPECT_EQ(level.Visible(), HudElements{}) << "level completed";
    }
    {
        SCOPED_TRACE("a lost level");
        Level level(2);
        level.StartRun();
        level.Gm().Lives = 0;
        level.Gm().OnFail();
        level.game.RunSeconds(0.5f);
        ASSERT_NE(level.Dialog<LevelFailedDialog>(), nullptr);
        EXPECT_EQ(level.Ui().CurrentPhase(), HudPhase::LevelFailed);
        EXPECT_EQ(level.Visible(), HudElements{}) << "level failed";
    }
}

// The colour a tint shows over what lies under it.
eng::Color Seen(eng::Color c, eng::Color under) {
    return {c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a), c.b * c.a + under.b * (1 - c.a),
            1};
}
float Apart(eng::Color a, eng::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Lives left read at a glance: a full life's dot and ring stand apart from a spent one's, and a
// spent life still shows as a ring on the pill rather than vanishing into it.
TEST(LivesStrip, FullAndSpentLivesReadApart) {
    Level level(1);
    level.StartRun();
    UIMgr& ui = level.Ui();
    level.Gm().Lives = 2;
    ui.RefreshLives();
    ASSERT_EQ(ui.livesIcons.size(), static_cast<size_t>(GMgr::kLivesPerLevel));
    const eng::Color sky{0.55f, 0.75f, 0.95f, 1}; // the track's sky behind the top bar
    const eng::Color pill = Seen(ui.livesPanel->GetComponent<eng::Image>()->color, sky);
    struct Look {
        eng::Color ring, fill;
    };
    std::vector<Look> looks;
    for (const auto& icon : ui.livesIcons) {
        ASSERT_TRUE(icon);
        const eng::Image* ring = icon->GetComponent<eng::Image>();
        ASSERT_NE(ring, nullptr);
        ASSERT_GT(icon->GetTransform().ChildCount(), 0);
        const eng::Image* fill = icon->GetTransform().GetChild(0)->GetObject().GetComponent<eng::Image>();
        ASSERT_NE(fill, nullptr);
        const eng::Color ringSeen = Seen(ring->color, pill);
        looks.push_back({ringSeen, Seen(fill->color, ringSeen)});
    }
    for (size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE("life " + std::to_string(i + 1));
        const Look& other = looks[i < 2 ? 4 : 0];
        EXPECT_EQ(looks[i].fill, looks[i < 2 ? 0 : 4].fill) << "two lives left: the first two full";
        EXPECT_GT(Apart(looks[i].fill, other.fill), 0.4f) << "full and spent dots look alike";
        EXPECT_GT(Apart(looks[i].ring, other.ring), 0.3f) << "full and spent rings look alike";
        EXPECT_GT(Apart(looks[i].ring, pill), 0.2f) << "the ring vanishes into the pill";
    }
}

// A cannon level leaves nothing of its cannon phase on the next level's screen, the castle bar's
// percentage included, which its bar took with it when the diamond showed.
TEST(HudPhase, NothingOfTheCannonPhaseOutlivesItsLevel) {
    Level level(3, 800);
    level.StartRun();
    level.CrossFinish();
    ASSERT_TRUE(level.GrindToCannon());
    level.StartSalvo();
    level.Ui().HideCastleProgress();
    EXPECT_FALSE(Shown(level.Ui().phaseCannonText)) << "the percentage goes with its bar";
    ASSERT_TRUE(level.RunUntilCompleted());
    level.ContinueToNextLevel();
    ASSERT_EQ(level.Gm().dustLevelMod, 0) << "the level after a cannon level starts a new cycle";

    const HudElements cannonPhase = Only({&HudElements::castleBar, &HudElements::bulletCount,
                                          &HudElements::dragToShoot, &HudElements::cannonCursor});
    auto cannonElements = [&] {
        HudElements e = level.Visible();
        e.runnerBar = e.steeringCursor = e.grindPanel = e.cannon = e.lives = false; // the scenery stays
        return e;
    };
    EXPECT_EQ(cannonElements(), HudElements{}) << "loaded; the cannon phase had " << cannonPhase;
    level.StartRun();
    EXPECT_EQ(cannonElements(), HudElements{}) << "running";
    level.CrossFinish();
    EXPECT_EQ(cannonElements(), HudElements{}) << "grinding";
    // The castle bar of the next cannon level has its percentage back.
    EXPECT_TRUE(level.Ui().phaseCannonText->GetObject().ActiveSelf());
}

// The castle stands as built until the cannon hits it, so its bar starts at 0 on every castle. Its
// keep then takes the shots aimed at the diamond: parts give way before a bullet reaches the gem,
// and the salvo brings parts down.
TEST(CastleBar, StartsAtZeroAndTheKeepShieldsTheDiamond) {
    for (int levelTotal : {3, 6, 9}) {
        Level level(levelTotal, 1600);
        SCOPED_TRACE(level.Finish().castle->Name());
        const std::vector<eng::Vec3> built = level.PartPositions();
        level.StartRun();
        level.CrossFinish();
        ASSERT_TRUE(level.GrindToCannon());
        level.game.RunSeconds(3.0f); // the player looks at the castle a while before tapping
        EXPECT_EQ(level.Finish().CastlePartsCollected, 0);
        EXPECT_EQ(level.Ui().phaseCannonText->text, "0%");
        EXPECT_FLOAT_EQ(level.Ui().phaseCannonSlider->Value(), 0.0f);
        const std::vector<eng::Vec3> waiting = level.PartPositions();
        ASSERT_EQ(waiting.size(), built.size());
        for (size_t i = 0; i < built.size(); ++i)
            EXPECT_LT((waiting[i] - built[i]).Length(), 1e-3f) << "part " << i << " moved before the salvo";

        level.StartSalvo();
        FinishDiamond& diamond = *level.Finish().diamond;
        level.Cannon().cursorPos = level.CursorForShotAt(diamond.meshRenderer->GetTransform().Position());
        bool hit = false;
        float mostDisplaced = 0.0f;
        ASSERT_TRUE(level.game.RunUntil(
            [&] {
                if (diamond.AccumulatedShots > 0 && !hit) {
                    hit = true;
                    EXPECT_GT(mostDisplaced, 0.5f) << "the gem was hit before any part gave way";
                }
                const std::vector<eng::Vec3> now = level.PartPositions();
                for (size_t i = 0; i < now.size(); ++i)
                    mostDisplaced = std::max(mostDisplaced, (now[i] - built[i]).Length());
                return !level.Cannon().ShootingEnabled;
            },
            10.0f));
        EXPECT_TRUE(level.Finish().CastleAwake());
        EXPECT_GT(mostDisplaced, 0.5f) << "the shots aimed at the gem never met the castle";
        EXPECT_GT(level.Finish().CastlePartsCollected, 0) << "the salvo brings parts down";
        std::cout << level.Finish().castle->Name() << ": " << level.Finish().CastlePartsCollected << " of "
                  << level.Finish().CastlePartsRequired << " parts down, " << diamond.AccumulatedShots
                  << " hits on the gem\n";
    }
}

} // namespace
} // namespace Halvio
