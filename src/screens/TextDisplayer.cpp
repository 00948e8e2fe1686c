/*
 * Plays two tween effects on a key press: a text that pops in and shrinks away, and a squash of
 * the player. Each press of A moves one step through finishTexts, and the presses after the last
 * text do nothing.
 */
#include "src/screens/TextDisplayer.h"

#include "engine/platform/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace Halvio {

void TextDisplayer::Update() {
    const eng::Input* input = Ctx().Find<eng::Input>();
    if (!input) return;
    if (input->GetKeyDown(eng::Key::A)) ShowNextText();
    if (input->GetKeyDown(eng::Key::D)) SquashPlayer();
}

void TextDisplayer::ShowNextText() {
    eng::Text* label = text.Get();
    if (!label || index < 0 || index >= static_cast<int>(finishTexts.size())) return;
    auto& tweens = eng::tween::Manager();
    eng::Transform& t = label->GetTransform();
    // An earlier pop still running on this label would pull the scale against the new one.
    tweens.Kill(&t, false);
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    label->SetEnabled(true);
    label->SetText(finishTexts[static_cast<size_t>(index)]);
    // The callback holds a reference instead of the raw pointer, so a label destroyed in the
    // meantime resolves to null.
    eng::Ref<eng::Text> target = text;
    tweens.Scale(t, 1.0f, 0.5f)
        .SetEase(eng::Ease::OutBounce)
        .SetLink(label->GetObject().SelfRef())
        .OnComplete([target] {
            if (eng::Text* l = target.Get())
                eng::tween::Manager()
                    .Scale(l->GetTransform(), 0.0f, 0.5f)
                    .SetEase(eng::Ease::InBounce)
                    .SetDelay(1.5f)
                    .SetLink(l->GetObject().SelfRef());
        });
    // Reached only when a text was shown, so a missing label does not use one up.
    ++index;
}

void TextDisplayer::SquashPlayer() {
    eng::Transform* player = Player.Get();
    if (!player) return;
    auto& tweens = eng::tween::Manager();
    const eng::Ref<eng::Object> link = player->GetObject().SelfRef();
    tweens.ScaleZ(*player, 2.0f, 0.5f).SetEase(eng::Ease::InQuart).SetLink(link);
    tweens.ScaleY(*player, 2.0f, 0.5f).SetEase(eng::Ease::InQuart).SetLink(link);
    tweens.MoveY(*player, 1.0f, 0.5f).SetEase(eng::Ease::InQuart).SetLink(link);
}

} // namespace Halvio
