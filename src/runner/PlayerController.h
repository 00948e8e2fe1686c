// The player's plate. Two motions drive it:
//   * the runner point PlayerRealPosition advances along +z at forwardSpeed on every physics step
//     (the runner camera is fixed to it), and
//   * the finger moves a virtual screen cursor by relative drags; the cursor is projected onto the
//     invisible "TouchLayer" surface and the plate's rigid body chases the projected point.
// As the camera moves forward so does the projection, and with it the plate. Lifting the finger
// lets the speed fall to zero within half a second, so the run pauses while the finger is up.
//
// Per frame (Update): presses and releases start the hold ramp. Per physics step (FixedUpdate):
// the hold ramp, drag, projection, chase, the runner point and then the speed rule, so the
// plate's motion depends on the steps alone, not on how many of them a frame holds. GMgr starts, stops and
// resets the plate through the operations below; track objects read and set its speed.
//
// Sections: [Scene] [Motion state] [Speed] [Operations]
#pragma once

#include "engine/core/Object.h"
#include "engine/core/TransformRef.h"

#include <cstdint>

namespace eng {
class Rigidbody;
class RectTransform;
} // namespace eng

namespace Halvio {

class PlayerController : public eng::Component {
  public:
    static constexpr const char* TAG_OBJECTS = "Sphere";
    // The speed rule: forwardSpeed = permanent × distance × hold × kBaseSpeed.
    static constexpr float kBaseSpeed = 2.2f;
    static constexpr float kNearlyFinishedSpeed = 8.0f;
    // Where and how a level starts the plate; the start z is where the distance factor is 1.
    static constexpr eng::Vec3 kStartPosition{0, 0, 9.5f};
    static constexpr eng::Vec3 kStartScale{1, 1, 1.15f};
    static constexpr float kStartSpeed = 2.1f;
    static constexpr float kStartZ = kStartPosition.z;
    static constexpr float kFullZ = 200.0f; // distance factor 1.8
    static constexpr float kHoldUpSeconds = 1.0f;
    static constexpr float kHoldDownSeconds = 0.5f;

    // [SECTION] Scene
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::RectTransform> CursorImage; // anchored position = cursorPos (pixels from lower-left)
    float SpeedMultiplier = 12.0f;            // fraction of the distance to the target covered per second
    float CursorSpeed = 1.0f;                 // cursor pixels per pixel of finger movement
    eng::TransformRef LeftClamp, RightClamp;  // world x bounds of the target
    eng::TransformRef BackClamp, FrontClamp;  // world z bounds of the target

    // [SECTION] Motion state
    float forwardSpeed = kStartSpeed; // world units per second of the runner point
    eng::Vec3 prevTouchPos{};         // screen pixels at the previous physics step (z = 0)
    eng::Vec3 touchPos{};             // screen pixels at this physics step (z = 0)
    eng::Vec3 WorldtouchPos{};        // the chased target on the touch surface (y = 0)
    eng::Vec3 delta{};                // finger movement of this step, pixels
    eng::Vec3 PlayerRealPosition{};   // the runner point; only z changes here
    bool enableMovement = false;      // the physics-step work runs only while set
    eng::Vec2 cursorPos{};            // the virtual cursor, screen pixels
    uint32_t layerMask = 0;           // "TouchLayer", computed before the first frame
    bool reset = false;               // the next drag step takes the touch as its previous one

    // [SECTION] Speed
    float DistanceMultiplier = 1.0f;       // grows with the plate's z, unclamped
    float speedHoldMultiplier = 1.0f;      // 0..1, pressing raises it, releasing lowers it
    float permanentSpeedMultiplier = 1.0f; // 1 + 0.01 × stored total level count
    bool LevelNearlyFinished = false;      // pins forwardSpeed at 8 (set by the progress line)

    // [SECTION] Operations
    // Back to the start of a level: kStartPosition with no velocity, kStartScale, the runner point
    // at the origin, kStartSpeed. Movement stays as it was.
    void ResetToStart();
    // The run begins: movement on at kStartSpeed.
    void StartRunning();
    // Movement off and the body at rest, so the plate stays where the run ended (fail, finish).
    void Stop();
    // Subscribed to GMgr::OnGameLoaded.
    void LoadPermanentSpeed();
    // Projects a screen point onto the touch surface into WorldtouchPos (clamped, y = 0); keeps
    // the last value when the ray hits nothing.
    void ScreenToWorldPos(eng::Vec2 screenPoint);
    // The runner point as this frame draws it: between its values after the last two physics
    // steps, as the plate's body is drawn; PlayerRealPosition itself when something other than
    // the step moved it (a level reset).
    eng::Vec3 DrawnRealPosition() const;

    void OnCollisionEnter(const eng::Collision& collision) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    // The hold multiplier eases (the tween library's default, OutQuad) from where it stood to
    // `end`, advanced on physics steps.
    struct HoldRamp {
        float from = 1.0f, to = 1.0f, seconds = 0.0f, elapsed = 0.0f;
        bool running = false;
    };
    void StartHoldTween(float end, float seconds);
    void AdvanceHoldRamp(float dt);
    // forwardSpeed from the plate's z and the hold; false where something else holds the speed
    // (the progress line, the finish, dialogs).
    bool ApplySpeedRule(float z);

    HoldRamp hold_;
    uint32_t stepPress_ = 0; // the press (Controls::PressCount) the steps have taken up

    eng::Vec3 previousStepPosition_{}; // PlayerRealPosition before the last step
    eng::Vec3 lastStepPosition_{};     // and after it
};

} // namespace Halvio
