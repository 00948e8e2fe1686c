// The cannon of the cannon phase: it turns the player's drags into the aim of the level's two
// cannon joints and, once started, fires every bullet evenly over six seconds, each a pooled dust
// grain thrown from the muzzle towards the point under the aiming cursor. The number of bullets
// comes from the dust stored over the three-level cycle.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class RectTransform;
}

namespace Halvio {

class Dust;

class CannonController : public eng::Component {
  public:
    static constexpr int MIN_BULLETS = 80;
    static constexpr int MAX_BULLETS = 150;
    static constexpr float kSalvoSeconds = 6.0f;
    static constexpr float kBulletLifeSeconds = 2.0f;
    static constexpr float kBulletScale = 2.4f;

    eng::Vec3 prevTouchPos{};
    eng::Vec3 touchPos{};
    eng::Vec3 delta{};
    float bulletForce = 40.0f; // units per second
    float raycastZ = 30.0f;    // depth of the aim point in front of the camera
    eng::Vec2 cursorPos{};     // screen pixels from the lower-left corner
    eng::Ref<eng::RectTransform> CursorImage;
    float CursorSpeed = 1.5f;
    int BulletsLeft = 0;
    bool ShootingEnabled = false;

    // The cursor to the screen centre.
    void ResetPosition();
    // BulletsLeft := Map(count, 400, 1600, 80, 150), not clamped, truncated.
    void InitializeBullets(int count);
    // The salvo: 0.5 s, then the bullets over 6 s, then GMgr::OnCannonBulletsFinished().
    eng::Routine StartBullets();
    // Fires one bullet now.
    void SpawnBullet(bool leftMaterial);

  protected:
    void Update() override;

  private:
    eng::Routine SpawnBulletWithDelay(float delay, bool leftMaterial);
    eng::Routine DespawnBullet(eng::Ref<Dust> dust);
    void ShowBulletCount();
    void PlaceCursor();
};

} // namespace Halvio
