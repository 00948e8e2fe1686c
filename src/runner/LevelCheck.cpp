/*
 * Collects all the shortcomings it tests for instead of stopping at the first, so one message can
 * name them together. Problems gathers the phrases in a fixed order: baskets, finish line, touch
 * surface, balls. Message then joins them behind the template's path.
 */
#include "src/runner/LevelCheck.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "src/finish/FinishLine.h"
#include "src/runner/Basket.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/TrackShape.h"

namespace Halvio {

namespace {

// Climbs from the object towards the level root, which is left out, prepending names: a ball B1
// under Row gives "Row/B1", and the root itself gives ".".
std::string PathIn(const eng::Object& level, const eng::Object& o) {
    std::string path;
    for (const eng::Transform* t = &o.GetTransform(); t && &t->GetObject() != &level; t = t->Parent())
        path = path.empty() ? t->GetObject().Name() : t->GetObject().Name() + "/" + path;
    return path.empty() ? "." : path;
}

} // namespace

std::vector<std::string> LevelCheck::Problems(eng::Object& level, const Basket* leftBasket,
                                              const Basket* rightBasket) {
    std::vector<std::string> out;
    // The side flag is tested too, so two swapped baskets yield both basket problems.
    if (!leftBasket || leftBasket->RightBasket)
        out.emplace_back("no left basket (GMgr.LeftBasket, a Basket with RightBasket off)");
    if (!rightBasket || !rightBasket->RightBasket)
        out.emplace_back("no right basket (GMgr.RightBasket, a Basket with RightBasket on)");
    if (level.GetComponentsInChildren<FinishLine>(true).empty())
        out.emplace_back("no finish line (a FinishLine component)");

    const int touchLayer = eng::LayerMask::NameToLayer("TouchLayer");
    bool surface = false;
    level.VisitTree(true, [&](eng::Object& o) {
        // With a negative layer index nothing matches, and the surface is reported missing.
        if (touchLayer >= 0 && o.Layer() == touchLayer) {
            const TrackShape* shape = o.GetComponent<TrackShape>();
            // A TrackShape whose collider mode is not None counts even if the object has no
            // Collider.
            if (o.GetComponent<eng::Collider>() || (shape && shape->collider != TrackColliderMode::None))
                surface = true;
        }
        return !surface;
    });
    if (!surface) out.emplace_back("no \"TouchLayer\" surface (a collider on the layer \"TouchLayer\")");

    int balls = 0;
    for (MovableObject* m : level.GetComponentsInChildren<MovableObject>(true)) {
        // Coins are neither counted nor tag-checked, so a level holding only coins still has no
        // balls.
        if (m->objectType == ObjectType::Coin) continue;
        ++balls;
        // PlayerController's collision handler ignores colliders without this tag, so an untagged
        // ball would hit the plate without sound or vibration.
        if (!m->GetObject().CompareTag(PlayerController::TAG_OBJECTS))
            out.push_back("ball " + PathIn(level, m->GetObject()) + " lacks the tag \"Sphere\"");
    }
    if (balls == 0) out.emplace_back("no balls (MovableObject of type Left or Right)");
    return out;
}

std::string LevelCheck::Message(const std::string& templatePath, const std::vector<std::string>& problems) {
    std::string m = "level template " + templatePath + " refused: ";
    for (size_t i = 0; i < problems.size(); ++i)
        m += (i ? "; " : "") + problems[i];
    return m;
}

} // namespace Halvio
