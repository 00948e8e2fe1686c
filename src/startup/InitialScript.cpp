/*
 * Runs start-up as one routine that pauses on two flags. StartUp waits for _idfaCompleted and then
 * for _termsAccepted; answers from the consent wrapper and the terms alert set them, and where
 * nobody can be asked the asking method sets its flag itself. Awake must have read the stored
 * terms flag before StartUp tests it. The services start only after both waits, and LoadMainScene
 * takes over at the end. Callbacks reach the script only through an eng::Ref, because it may be
 * gone when an answer arrives.
 */
#include "src/startup/InitialScript.h"

#include "engine/core/Context.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Screen.h"
#include "engine/store/StoreService.h"
#include "engine/tween/TweenManager.h"
#include "src/devtools/DeveloperTools.h"
#include "src/devtools/Logs.h"
#include "src/monetisation/AdManager.h"
#include "src/monetisation/ATConsent.h"
#include "src/monetisation/HalvioAB.h"
#include "src/monetisation/HalvioConstants.h"
#include "src/monetisation/HalvioGA.h"
#include "src/monetisation/HalvioSingular.h"
#include "src/persistence/Storage.h"
#include "src/screens/LoadingCanvas.h"
#include "src/startup/PlatformUtils.h"
#include "src/startup/StartupValues.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <random>
#include <string>

namespace Halvio {
namespace {

// A version-4 GUID, lower case with hyphens. From the system's entropy, not the game's seeded
// random numbers: every install must get an id of its own.
std::string NewUserId() {
    std::random_device entropy;
    unsigned char b[16];
    // Four draws of 32 bits fill the 16 bytes, the lowest byte of each draw first.
    for (int i = 0; i < 16; i += 4) {
        const unsigned int word = entropy();
        for (int k = 0; k < 4; ++k)
            b[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    // Only the marker bits are replaced, the rest stays random: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF on the next line.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

// "yyyy-MM-dd hh:mm:ss", hours on the 12-hour clock without a marker, as the date has always
// been stored.
std::string InstallationDateText(const eng::DateTime& utc) {
    // Midnight and noon both leave 0 and are written as 12; 13 is written as 01.
    int hour = utc.Hour() % 12;
    if (hour == 0) hour = 12;
    char hh[3] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), 0};
    return utc.Format("yyyy-MM-dd ") + hh + utc.Format(":mm:ss");
}

} // namespace

void InitialScript::SetApplicationSettings() {
    eng::Context& ctx = eng::Context::Current();
    if (eng::Screen* screen = ctx.Find<eng::Screen>()) {
        screen->neverSleep = false; // the device's own sleep setting
        screen->targetFrameRate = 60;
        screen->qualityLevel = 0;
        screen->vSync = true;
        screen->multiTouch = false;
    }
    eng::Log& log = ctx.GetLog();
    // Debug mode must be settled before this call, because the decision is taken here once. Output
    // is only switched off, so a log that is already silent stays silent.
    if (!DeveloperTools::DebugMode() && !DeveloperTools::LogOutputKept()) log.SetOutputEnabled(false);
    if (eng::TweenManager* tweens = ctx.Find<eng::TweenManager>()) tweens->SetCapacity(500, 300);
}

void InitialScript::Awake() {
    const eng::Store& store = Ctx().Get<eng::StoreService>().Get();
    _termsAccepted = ReadStartupFlag(store, Storage::AreTermsAccepted.propertyName);
    SetApplicationSettings();
}

void InitialScript::Start() {
    StartRoutine(StartUp());
}

eng::Routine InitialScript::StartUp() {
    co_await eng::Seconds(0.2f);
    LoadingCanvas::SetProgress(0.6f);
    Logs::I("Waiting for IDFA");
    RequestIDFA();
    // RequestIDFA may have set the flag before it returned, or a callback sets it later; the wait
    // covers both.
    co_await eng::WaitUntil([this] { return _idfaCompleted; });
    // After an earlier acceptance Awake has already loaded true and the prompt is skipped.
    // Otherwise only OnTermsAccepted ends the wait below.
    if (!_termsAccepted) {
        eng::Ref<InitialScript> self(this);
        Ctx().GetDispatcher().Enqueue([self] {
            if (InitialScript* script = self.Get()) script->ShowNewNativeTOS();
        });
        co_await eng::WaitUntil([this] { return _termsAccepted; });
    }
    StartServices();
    co_await eng::Seconds(0.6f);
    StartRoutine(LoadMainScene());
}

void InitialScript::RequestIDFA() {
    // Off iOS there is nothing to ask: acceptance is stored and the flag is set before StartUp
    // begins to wait.
    if (!PlatformUtils::isApple()) {
        Storage::IDFA_Accepted.SetValue(true);
        Logs::I("Is not apple, not requesting idfa");
        _idfaCompleted = true;
        return;
    }
    Logs::I("IsApple, requesting idfa");
    ATConsent* consent = ATConsent::Instance();
    Logs::I(std::string("ATTConsentInstance: ") +
            (consent ? "ATConsent (" + consent->GetObject().Name() + ")" : "null"));
    if (!consent) {
        // Nobody could ever answer: waiting would hold the game at 60 % for good.
        Logs::I("No tracking-consent wrapper in this run; going on without asking");
        _idfaCompleted = true;
        return;
    }
    eng::Ref<InitialScript> self(this);
    // The callbacks stand for accepted, declined and already determined, in that order. The first
    // two store the answer even if this script is gone; the third leaves the stored IDFA_Accepted
    // as it is. Each one releases StartUp's wait if the script still exists.
    consent->RequestIDFA(
        [self] {
            Logs::I("IDFA accepted");
            Storage::IDFA_Accepted.SetValue(true);
            if (InitialScript* script = self.Get()) script->_idfaCompleted = true;
        },
        [self] {
            Logs::I("IDFA declined");
            Storage::IDFA_Accepted.SetValue(false);
            if (InitialScript* script = self.Get()) script->_idfaCompleted = true;
        },
        [self] {
            ATConsent* answered = ATConsent::Instance();
            Logs::I(std::string("IDFA already determined: ") +
                    (answered && answered->GetIDFAValue() ? "True" : "False"));
            if (InitialScript* script = self.Get()) script->_idfaCompleted = true;
        });
}

void InitialScript::ShowNewNativeTOS() {
    eng::PlatformInfo* platform = Ctx().Find<eng::PlatformInfo>();
    if (!platform) {
        Logs::I("No platform to show the terms on; taking them as accepted");
        OnTermsAccepted();
        return;
    }
    eng::Ref<InitialScript> self(this);
    eng::AlertDialog alert;
    alert.title = "Notice";
    alert.message = "Tap OK to accept our Terms of Service and Privacy Policy";
    alert.positiveLabel = "OK";
    alert.onPositive = [self] {
        if (InitialScript* script = self.Get()) script->OnTermsAccepted();
    };
    alert.neutralLabel = "ToS & Privacy Policy  ";
    // Reading the terms is no answer, so a new alert follows the opened page and StartUp goes on
    // waiting for OK.
    alert.onNeutral = [self] {
        InitialScript* script = self.Get();
        if (!script) return;
        HalvioConstants::OpenUrl(HalvioConstants::HALVIO_TERMS_OF_SERVICE_URL());
        script->ShowNewNativeTOS();
    };
    platform->ShowAlert(std::move(alert));
}

// Sets both copies of the answer: the stored one, which Awake reads on the next launch, and the
// member StartUp is waiting on.
void InitialScript::OnTermsAccepted() {
    Storage::AreTermsAccepted.SetValue(true);
    _termsAccepted = true;
}

// Fills in only what is still empty, so later launches keep the first id and date. An exception
// while the date is read or written is logged and swallowed, and HalvioAB is still initialised.
void InitialScript::Preinitialize() {
    Logs::I("Preinitializing values");
    if (Storage::UserId.Value().empty()) Storage::UserId.SetValue(NewUserId());
    try {
        if (Storage::USInstallationDate.Value().empty())
            Storage::USInstallationDate.SetValue(InstallationDateText(Ctx().UtcNow()));
    } catch (const std::exception& e) {
        Logs::D(std::string("Installation date not written: ") + e.what());
    }
    HalvioAB::Initialize();
}

// A missing instance is logged and passed over, so the absence of analytics does not keep the
// adverts from starting.
void InitialScript::InitializeAnalytics() {
    Logs::I("Initializing analytics");
    if (HalvioGA* analytics = HalvioGA::Instance())
        analytics->Initialize();
    else
        Logs::I("HalvioGA instance is null; analytics not started");
    if (AdManager* ads = AdManager::Instance())
        ads->Initialize();
    else
        Logs::I("AdManager instance is null; adverts not started");
}

// Preinitialize comes first so that the user id is already stored when attribution, analytics and
// adverts start.
void InitialScript::StartServices() {
    Preinitialize();
    if (HalvioSingular* attribution = HalvioSingular::Instance())
        attribution->Initialize();
    else
        Logs::I("HalvioSingular instance is null; attribution not started");
    InitializeAnalytics();
}

eng::Routine InitialScript::LoadMainScene() {
    co_await eng::NextFrame{};
    eng::Time& time = Ctx().GetTime();
    // The shared pointer keeps the operation alive across the waits of this routine.
    std::shared_ptr<eng::SceneLoadOperation> load =
        Ctx().Get<eng::SceneManager>().LoadSceneAsync(MAIN_SCENE_NAME);
    // Holds the new scene back until the loop below has seen a progress of 0.9.
    load->allowSceneActivation = false;
    sceneLoadingStartTime = static_cast<float>(time.GameTime());
    for (;;) {
        // This branch is the loop's only exit, for a finished load and a failed one alike; the
        // error is looked at only once the operation reports done.
        if (load->IsDone()) {
            LoadingCanvas::SetProgress(1.0f);
            // The scene manager has logged why; a start-up that cannot go on must not sit still.
            if (load->Error()) Ctx().RequestQuit();
            co_return;
        }
        const float elapsed = static_cast<float>(time.GameTime()) - sceneLoadingStartTime;
        // The bar follows the clock and not the load: 0.4 at the start, 0.65 after 3.5 s, and 0.9
        // from 7 s on, however long loading takes.
        LoadingCanvas::SetProgress(0.4f + (0.9f - 0.4f) * std::min(elapsed, 7.0f) / 7.0f);
        co_await eng::Seconds(0.1f);
        // Allowing activation does not end the loop. It goes round again, a frame later, until
        // IsDone() is true; setting the flag a second time changes nothing.
        if (load->Progress() >= 0.9f) {
            load->allowSceneActivation = true;
            co_await eng::NextFrame{};
        }
    }
}

} // namespace Halvio
