/*
 * Reacts to colliders at the grinder in two ways: entry plays dust feedback for objects that
 * belong to a MovableObject, tinted with their material's colour when they have one, and staying
 * passes the object to GMgr, which deactivates it.
 */
#include "src/finish/GrindFinishTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "src/game/GMgr.h"
#include "src/runner/MovableObject.h"
#include "src/services/Feedback.h"

namespace Halvio {

void GrindFinishTrigger::OnTriggerEnter(eng::Collider& other) {
    eng::Object& ball = other.GetObject();
    // The collider may sit on a child of the ball, so the lookup goes upwards.
    if (!ball.GetComponentInParent<MovableObject>()) return;
    const eng::MeshRenderer* r = ball.GetComponentInChildren<eng::MeshRenderer>();
    if (r && r->ActiveMaterial()) {
        const eng::Color c = r->ActiveMaterial()->GetColor();
        Feedback::Play(FeedbackType::GrinderDust, ball.GetTransform().Position(), &c);
        return;
    }
    Feedback::Play(FeedbackType::GrinderDust, ball.GetTransform().Position());
}

void GrindFinishTrigger::OnTriggerStay(eng::Collider& other) {
    if (GMgr* gm = GMgr::Instance()) gm->OnGrinderObjectGrinded(other.GetObject());
}

} // namespace Halvio
