// The main scene at a stored level, played through its phases frame by frame as a player would,
// and the aim of a cannon shot at a world point (what a player does when aiming at the diamond).
//
//   PlayedLevel level(3, 800);     // the first cannon level, 800 grains of dust stored before it
//   level.RunToFinish();           // the run started, every ball in its basket, the finish crossed
//   ASSERT_TRUE(level.GrindToCannon());
//   level.StartSalvo();
#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "src/finish/CannonController.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "src/runner/MovableObject.h"
#include "src/screens/UIMgr.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Halvio::test {

class PlayedLevel {
  public:
    explicit PlayedLevel(int levelTotal, int storedDust = 0) {
        eng::Store& s = game.Store();
        s.SetInt("levelTotal", levelTotal);
        s.SetInt("realLevel", (levelTotal - 1) % 8);
        s.SetInt("tutorial_done", 1);
        if (storedDust > 0) s.SetInt("dust_stored_phase_1", storedDust);
        game.LoadMainScene();
        loaded = RunUntilLoaded();
        EXPECT_TRUE(loaded) << "level " << levelTotal << " did not load";
        game.RunSeconds(0.6f);
    }
    GameWorld game;
    bool loaded = false;

    GMgr& Gm() { return *GMgr::Instance(); }
    UIMgr& Ui() { return *UIMgr::Instance(); }
    FinishLine& Finish() { return *Gm().finishLine; }
    CannonController& Cannon() { return *Gm().cannonController; }

    bool RunUntilLoaded() {
        return game.RunUntil(
            [] {
                return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel();
            },
            10.0f);
    }

    // The player's first touch starts the run.
    void StartRun() {
        game.Input().Script().Click({540, 700});
        game.RunSeconds(1.0f);
    }
    // Every ball of the level judged as in its own basket, the finish line crossed.
    void CrossFinish() {
        for (auto& m : Gm().AllObjects) {
            if (!m) continue;
            if (m->objectType == ObjectType::Left) Gm().LeftBalls.push_back(m);
            if (m->objectType == ObjectType::Right) Gm().RightBalls.push_back(m);
        }
        Gm().FinishRunnerPhase();
        game.RunSeconds(1.5f);
    }
    void RunToFinish() {
        StartRun();
        CrossFinish();
    }
    // Grinds and waits for the drag-to-shoot panel of the cannon phase; false when it never showed.
    bool GrindToCannon() {
        Gm().GrindClicked();
        const bool ready = game.RunUntil(
            [this] {
                const auto& p = Ui().cannonDragToShootPanel;
                return p && p->GetObject().ActiveInHierarchy();
            },
            12.0f);
        game.RunSeconds(0.5f);
        return ready;
    }
    // The player taps the drag-to-shoot panel: the salvo starts.
    void StartSalvo() {
        Ui().CannonDragToShootClicked();
        game.RunSeconds(0.2f);
    }

    // The cursor for a shot whose path, were the castle not there, would pass through `target`:
    // the low arc at the cannon's launch speed, and the point of that line at the cannon's aim depth.
    eng::Vec2 CursorForShotAt(eng::Vec3 target) {
        const CannonController& cannon = Cannon();
        const eng::Vec3 muzzle = Finish().cannonBulletSpawnPos->GetTransform().Position();
        const float g = -game.ctx.Get<eng::PhysicsWorld>().Gravity().y;
        const float v = cannon.bulletForce;
        eng::Vec3 flat = target - muzzle;
        const float dy = flat.y;
        flat.y = 0;
        const float h = flat.Length();
        const float tanUp = (v * v - std::sqrt(v * v * v * v - g * (g * h * h + 2 * dy * v * v))) / (g * h);
        eng::Vec3 d = flat / h + eng::Vec3{0, tanUp, 0};
        d = d / d.Length();
        const eng::Camera& camera = *eng::Camera::Main(game.ctx);
        const eng::Vec3 c = camera.GetTransform().Position();
        const eng::Vec3 f = camera.GetTransform().Forward();
        const float along = (cannon.raycastZ - eng::Dot(muzzle - c, f)) / eng::Dot(d, f);
        const eng::Vec3 screen = camera.WorldToScreenPoint(muzzle + d * along);
        return {screen.x, screen.y};
    }
};

} // namespace Halvio::test
