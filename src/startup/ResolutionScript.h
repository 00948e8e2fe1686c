// The first scene's script: lowers the rendering resolution of large screens, decides developer
// mode, and loads the second scene while the loading canvas counts from 20 % to 40 %.
//
// Developer mode is on when the scene's developer-tools object is active as built (a developer
// build), or when the store holds 1 under "DeveloperModeForcedByUserKey" (the settings dialog's
// switch). Then start-up waits until the confirmation button is tapped (SetDeveloperConfirmed),
// which is the moment to pick an A/B cohort before analytics start.
//
// The resolution rule: a display wider than 800 pixels is set to max(0.7 x width, 800) wide,
// height in proportion. A display that does not take it within 2 s is left as it is, and
// "ResolutionAlreadyTimedOut" in the store stops every later attempt.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>

namespace eng {
class Camera;
class SceneLoadOperation;
} // namespace eng

namespace Halvio {

class ResolutionScript : public eng::Component {
  public:
    static constexpr const char* SECOND_SCENE_NAME = "Halvio_SecondScene";
    static constexpr const char* DeveloperModeForcedByUserKey = "DeveloperModeForcedByUserKey";
    static constexpr const char* ResolutionAlreadyTimedOutKey = "ResolutionAlreadyTimedOut";
    static constexpr float kTimeoutSeconds = 2.0f;

    // Assigned in the scene.
    eng::Ref<eng::Object> developerTools;
    eng::Ref<eng::Object> developerConfirmationButton;
    eng::Ref<eng::Camera> currentCamera;

    bool developerConfirmation = false;
    int targetWidth = 0;
    int targetHeight = 0;
    bool completed = false;
    float sceneLoadingStartTime = 0.0f;

    // Bound to the confirmation button.
    void SetDeveloperConfirmed();

    // The size the rule asks for a display of width x height; equal to it when left alone.
    static void TargetResolution(int width, int height, int& outWidth, int& outHeight);

  protected:
    void Awake() override;
    void Start() override;

  private:
    eng::Routine StartUp();
    eng::Routine WatchResolution();
    eng::Routine TimeOut();
    void EndChange();
    eng::Routine LoadSecondScene();
    void SetCameraOn(bool on);
};

} // namespace Halvio
