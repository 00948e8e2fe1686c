/*
 * Plays one pop-up message at a time on a single reused object. Animate turns screen fractions
 * into pixels and passes them to Initialize, which resets place, scale and alpha, replaces the
 * running sequence and starts a new one. Completion hides the object again.
 */
#include "src/screens/ScreenTextAnimation.h"

#include "engine/platform/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Halvio {

void ScreenTextAnimation::Awake() {
    SceneSingleton::Awake();
    GetObject().SetActive(false);
    if (eng::CanvasGroup* g = cg.Get()) {
        g->alpha = 0.0f;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void ScreenTextAnimation::Animate(const std::string& message, float x, float y) {
    ScreenTextAnimation* self = Instance();
    if (!self) return;
    const eng::Screen* screen = self->Ctx().Find<eng::Screen>();
    // On a screen 1080 wide, x 0.5 gives 540. Without a Screen both sizes are 0, so the message
    // starts at the origin.
    const float w = screen ? static_cast<float>(screen->Width()) : 0.0f;
    const float h = screen ? static_cast<float>(screen->Height()) : 0.0f;
    self->Initialize(message, {w * x, h * y});
}

void ScreenTextAnimation::Initialize(const std::string& message, eng::Vec2 start) {
    GetObject().SetActive(true);
    if (eng::Text* t = messageText.Get()) t->SetText(message);
    eng::Transform& transform = GetTransform();
    transform.SetPosition({start.x, start.y, 0.0f});
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    eng::CanvasGroup* group = cg.Get();
    if (group) group->alpha = 1.0f;
    // An old sequence left running would move the same transform and hide the object in the middle
    // of the new message.
    sequence_.Kill(false);
    auto& tweens = eng::tween::Manager();
    sequence_ = tweens.Sequence();
    sequence_.Insert(0.0f, tweens.Scale(transform, 1.0f, 0.2f))
        .Insert(0.2f, tweens.MoveY(transform, start.y + kRisePixels, 1.5f));
    // Without a group nothing follows the rise, so the sequence ends at 1.7 s instead of 2.9 s.
    if (group) sequence_.Insert(2.4f, eng::tween::Fade(*group, 0.0f, 0.5f));
    eng::Ref<eng::Object> self = GetObject().SelfRef();
    sequence_
        .OnComplete([self] {
            if (eng::Object* o = self.Get()) o->SetActive(false);
        })
        .SetLink(self);
    transform.SetAsLastSibling();
}

void ScreenTextAnimation::Deactivate() {
    sequence_.Kill(false);
    GetObject().SetActive(false);
}

} // namespace Halvio
