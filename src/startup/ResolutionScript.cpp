/*
 * Settles debug mode, reduces the resolution of a wide screen and then loads the second scene.
 * StartUp waits for a developer's confirmation if Awake asked for one, then either skips the
 * change or requests the new size and starts two rival routines, WatchResolution and TimeOut.
 * Whichever gets there first sets completed and calls EndChange; the other finds completed set and
 * leaves, so the scene is loaded once. Awake must run before StartUp, because it sets the
 * confirmation flag that StartUp waits on.
 */
#include "src/startup/ResolutionScript.h"

#include "engine/core/Context.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/store/StoreService.h"
#include "src/devtools/DeveloperTools.h"
#include "src/devtools/Logs.h"
#include "src/screens/LoadingCanvas.h"
#include "src/startup/PlatformUtils.h"
#include "src/startup/StartupValues.h"

#include <algorithm>
#include <string>

namespace Halvio {

// Widths up to 800 are kept. Wider ones shrink to 70 % but not below 800, and the height follows
// in proportion: 1080 x 1920 gives 756, raised to 800, with a height of 1422.
void ResolutionScript::TargetResolution(int width, int height, int& outWidth, int& outHeight) {
    if (width <= 800) {
        outWidth = width;
        outHeight = height;
        return;
    }
    // Single precision and truncation, as phones have always been sized by this rule.
    outWidth = static_cast<int>(std::max(static_cast<float>(width) * 0.7f, 800.0f));
    // Multiplying in 64 bits before dividing keeps the product from overflowing an int and the
    // proportion from being rounded away.
    outHeight = static_cast<int>(static_cast<long long>(height) * outWidth / width);
}

void ResolutionScript::Awake() {
    developerConfirmation = false;
    if (eng::Object* button = developerConfirmationButton.Get()) button->SetActive(false);

    eng::Object* tools = developerTools.Get();
    const eng::Store& store = Ctx().Get<eng::StoreService>().Get();
    // A tools object left active marks a developer build. The stored key has the same effect where
    // the object is inactive, which is why it is activated below.
    const bool developerBuild = tools && tools->ActiveSelf();
    if (developerBuild || ReadStartupFlag(store, DeveloperModeForcedByUserKey)) {
        if (tools) tools->SetActive(true);
        DeveloperTools::SetDebugMode(true);
        // Holds StartUp at its first wait until SetDeveloperConfirmed clears the flag.
        developerConfirmation = true;
        if (eng::Object* button = developerConfirmationButton.Get()) button->SetActive(true);
    } else {
        DeveloperTools::SetDebugMode(false);
        if (tools) GetObject().GetWorld().Destroy(*tools);
    }
}

void ResolutionScript::Start() {
    StartRoutine(StartUp());
}

void ResolutionScript::SetDeveloperConfirmed() {
    developerConfirmation = false;
    if (eng::Object* button = developerConfirmationButton.Get()) button->SetActive(false);
}

void ResolutionScript::SetCameraOn(bool on) {
    if (eng::Camera* camera = currentCamera.Get()) camera->SetEnabled(on);
}

eng::Routine ResolutionScript::StartUp() {
    LoadingCanvas::SetProgress(0.1f);
    eng::Screen& screen = Ctx().Get<eng::Screen>();
    const int width = screen.Width(), height = screen.Height();
    Logs::I("Initial screen resolution: " + std::to_string(width) + "/" + std::to_string(height));
    co_await eng::WaitUntil([this] { return !developerConfirmation; });
    co_await eng::Seconds(0.1f);

    // The camera is off while the resolution changes; all three ways out pass through EndChange,
    // which turns it on again.
    SetCameraOn(false);
    eng::Store& store = Ctx().Get<eng::StoreService>().Get();
    // TimeOut writes this key, so a device whose change once timed out keeps its own resolution on
    // later launches.
    if (width <= 800 || store.HasKey(ResolutionAlreadyTimedOutKey)) {
        Logs::I("No need to change resolution.");
        completed = true;
        EndChange();
        co_return;
    }
    TargetResolution(width, height, targetWidth, targetHeight);
    Logs::I("Setting resolution to: " + std::to_string(targetWidth) + "/" + std::to_string(targetHeight));
    // A phone's screen is the whole display; a desktop window keeps the mode its player chose.
    const bool fullscreen = PlatformUtils::isDesktopPlatform() ? screen.Fullscreen() : true;
    screen.SetResolution(targetWidth, targetHeight, fullscreen);
    StartRoutine(WatchResolution());
    StartRoutine(TimeOut());
}

// Success is judged by the width alone. After a timeout this routine goes on watching, and a late
// match then ends it without effect.
eng::Routine ResolutionScript::WatchResolution() {
    const eng::Screen& screen = Ctx().Get<eng::Screen>();
    // From the next frame on: a window applies a new mode in its own frame step, so what the
    // screen says in the asking frame proves nothing.
    do {
        co_await eng::NextFrame{};
    } while (screen.Width() != targetWidth);
    co_await eng::EndOfFrame{};
    // TimeOut may have ended the change during the waits above; going on would load the second
    // scene twice.
    if (completed) co_return;
    completed = true;
    Logs::I("Resolution change successfull");
    EndChange();
}

eng::Routine ResolutionScript::TimeOut() {
    co_await eng::Seconds(kTimeoutSeconds);
    if (completed) co_return;
    completed = true;
    // StartUp tests only whether the key exists, so the value 1 has no meaning there.
    Ctx().Get<eng::StoreService>().Get().SetInt(ResolutionAlreadyTimedOutKey, 1);
    Logs::I("Resolution change timeout");
    EndChange();
}

void ResolutionScript::EndChange() {
    Logs::I("Resolution change ended. Loading InitialScene");
    SetCameraOn(true);
    LoadingCanvas::SetProgress(0.2f);
    StartRoutine(LoadSecondScene());
}

eng::Routine ResolutionScript::LoadSecondScene() {
    co_await eng::NextFrame{};
    eng::Time& time = Ctx().GetTime();
    sceneLoadingStartTime = static_cast<float>(time.GameTime());
    std::shared_ptr<eng::SceneLoadOperation> load =
        Ctx().Get<eng::SceneManager>().LoadSceneAsync(SECOND_SCENE_NAME);
    load->allowSceneActivation = false;
    while (!load->IsDone()) {
        const float elapsed = static_cast<float>(time.GameTime()) - sceneLoadingStartTime;
        // Paced by time, like the main scene's bar: 0.2 at first, 0.3 after 2.5 s, and 0.4 from 5
        // s on.
        LoadingCanvas::SetProgress(0.2f + 0.2f * std::min(elapsed, 5.0f) / 5.0f);
        // Activation is held back until the load reaches 0.9; the loop then runs on, frame by
        // frame, until the operation reports done.
        if (load->Progress() >= 0.9f) load->allowSceneActivation = true;
        co_await eng::NextFrame{};
    }
    // The scene manager has logged why; a start-up that cannot go on must not sit at 40 %.
    if (load->Error()) Ctx().RequestQuit();
}

} // namespace Halvio
