/*
 * Plays one world-anchored message at a time. Initialize shows the effect, places the anchor and
 * builds a sequence that moves the anchor and animates the label, while LateUpdate projects the
 * anchor onto the screen.
 */
#include "src/screens/FloatingTextAnimation.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/devtools/Logs.h"

namespace Halvio {

void FloatingTextAnimation::Awake() {
    SceneSingleton::Awake();
    if (Instance() != this) {
        Logs::D("Instance of this class already exists! CRITICAL");
        return; // destroyed at the end of the frame
    }
    Show(false);
}

void FloatingTextAnimation::Show(bool shown) {
    GetObject().SetActive(shown);
    // The label sits on a separate canvas, so switching off the effect object alone would leave it
    // visible.
    if (eng::Text* t = messageText.Get()) t->GetObject().SetActive(shown);
}

void FloatingTextAnimation::Animate(const std::string& message, eng::Vec2 position) {
    if (FloatingTextAnimation* self = Instance()) self->Initialize(message, position);
}

void FloatingTextAnimation::Initialize(const std::string& message, eng::Vec2 start) {
    Show(true);
    eng::Transform& transform = GetTransform();
    transform.SetPosition({start.x, start.y, 0.0f});
    eng::Text* text = messageText.Get();
    if (text) {
        text->SetText(message);
        // The label starts at scale 0 and full alpha, because an earlier run ends with it faded
        // out.
        text->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        text->color.a = 1.0f;
    }
    // A sequence still running would move the same anchor, and its completion would hide the new
    // message.
    sequence_.Kill(false);
    auto& tweens = eng::tween::Manager();
    sequence_ = tweens.Sequence();
    // The label grows until 0.2 s, the anchor rises until 1.7 s, and the fade runs from 2.4 to 2.9
    // s. A start y of 3 ends at 3.5.
    sequence_.Insert(0.2f, tweens.MoveY(transform, start.y + kRiseUnits, 1.5f));
    if (text)
        sequence_.Insert(0.0f, tweens.Scale(text->GetTransform(), 1.0f, 0.2f))
            .Insert(2.4f, eng::tween::Fade(*text, 0.0f, 0.5f));
    eng::Ref<eng::Component> self = SelfRef();
    sequence_
        .OnComplete([self] {
            if (auto* f = static_cast<FloatingTextAnimation*>(self.Get())) f->Show(false);
        })
        .SetLink(self);
    // Places the label at once, not at its old spot until the next LateUpdate.
    LateUpdate();
}

void FloatingTextAnimation::LateUpdate() {
    eng::Text* text = messageText.Get();
    const eng::Camera* camera = eng::Camera::Main(Ctx());
    if (!text || !camera) return;
    const eng::Vec3 screen = camera->WorldToScreenPoint(GetTransform().Position());
    text->GetTransform().SetPosition({screen.x, screen.y, 0.0f});
}

void FloatingTextAnimation::Deactivate() {
    sequence_.Kill(false);
    Show(false);
}

} // namespace Halvio
