// The second scene's script: applies the application settings, asks for tracking consent on an
// iPhone, shows the terms prompt until accepted, writes the first-launch values, starts the
// services in their order (cohort, attribution, analytics, adverts), then loads the main scene in
// the background while the loading canvas counts from 40 % to 90 %.
//
//   0.2 s -> 60 %, tracking consent -> terms (first launch) -> services -> 0.6 s -> main scene
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Halvio {

class InitialScript : public eng::Component {
  public:
    static constexpr const char* MAIN_SCENE_NAME = "Halvio_MainScene";

    // Screen, frame rate, quality, vertical sync, multi-touch, the log switch outside developer
    // mode (unless DeveloperTools::LogOutputKept) and the tween capacity.
    static void SetApplicationSettings();

    void ShowNewNativeTOS();
    void OnTermsAccepted();
    void RequestIDFA();
    void Preinitialize();
    void InitializeAnalytics();

    bool TermsAccepted() const { return _termsAccepted; }
    bool IdfaCompleted() const { return _idfaCompleted; }
    float sceneLoadingStartTime = 0.0f;

  protected:
    void Awake() override;
    void Start() override;

  private:
    eng::Routine StartUp();
    // The services in the order they must start: the cohort (inside Preinitialize) before the
    // analytics label that carries it, attribution before analytics, adverts last.
    void StartServices();
    eng::Routine LoadMainScene();

    bool _termsAccepted = false;
    bool _idfaCompleted = false;
};

} // namespace Halvio
