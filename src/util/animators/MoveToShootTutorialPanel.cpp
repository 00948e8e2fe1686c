/*
 * Builds one looping sequence with a move per target, reading the targets' positions once, at the
 * start.
 */
#include "src/util/animators/MoveToShootTutorialPanel.h"

#include "engine/tween/Tween.h"

namespace Halvio {

void MoveToShootTutorialPanel::Start() {
    eng::Object* h = hand.Get();
    if (!h || handTargets.empty()) return;
    auto& tweens = eng::tween::Manager();
    eng::SequenceHandle sequence = tweens.Sequence();
    for (size_t i = 0; i < handTargets.size(); ++i) {
        const eng::Object* target = handTargets[i].Get();
        // A missing target is skipped but keeps its index, so the later moves keep their
        // durations.
        if (!target) continue;
        sequence.Append(
            tweens.LocalMove(h->GetTransform(), target->GetTransform().LocalPosition(), MoveSeconds(i))
                .SetEase(eng::Ease::Linear));
    }
    sequence.SetLoops(-1, eng::LoopType::Restart).SetLink(GetObject().SelfRef());
}

} // namespace Halvio
