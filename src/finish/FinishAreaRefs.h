// The finish area's furniture as named references: what a level's FinishLine may place itself and
// what the shared FinishArea template provides for the lines that place none. Both components
// hold this record, so a new piece of furniture is declared, registered and filled in here once.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/TransformRef.h"

#include <tuple>
#include <vector>

namespace eng {
class Collider;
class Slider;
class Text;
} // namespace eng

namespace Halvio {

class FinishDiamond;

struct FinishAreaRefs {
    eng::Ref<eng::Object> basketsTargetTransform; // its z: where the baskets go at the finish
    eng::Ref<eng::Object> cameraTargetGrind;
    eng::Ref<eng::Object> dustSpawnPoint;
    eng::Ref<eng::Object> dustSpawnPointPrespawn;
    eng::Ref<eng::Object> builderCameraFollowTarget;
    eng::TransformRef bowlsTargetPos;
    eng::TransformRef bowlsMiddlePos;
    eng::TransformRef bowlsMiddlePos2;
    eng::TransformRef bowlsWrapper; // detached from the level copy by GMgr when the level loads
    eng::Ref<eng::Object> cannonBulletSpawnPos;
    eng::TransformRef cannonRotationWrapperSides;
    eng::TransformRef cannonRotationWrapperUp;
    eng::Ref<eng::Object> platform;
    eng::Ref<FinishDiamond> diamond;
    eng::Ref<eng::Object> castleTargetPos;
    std::vector<eng::Ref<eng::Collider>> grinderCollidersToDisable;
    eng::Ref<eng::Slider> bowlProgressSlider;
    eng::Ref<eng::Text> bowlProgressText;

    // Every reference with its content name, in the order content files list them:
    // fn(name, member pointer) once per field.
    template <class Fn> static void ForEachField(Fn&& fn);

    // Takes every reference this record leaves unset (an empty list counts as unset) from `from`.
    void FillFrom(const FinishAreaRefs& from);
};

template <class Fn> void FinishAreaRefs::ForEachField(Fn&& fn) {
    using R = FinishAreaRefs;
    std::apply([&](auto... field) { (fn(field.first, field.second), ...); },
               std::tuple{std::pair{"basketsTargetTransform", &R::basketsTargetTransform},
                          std::pair{"cameraTargetGrind", &R::cameraTargetGrind},
                          std::pair{"dustSpawnPoint", &R::dustSpawnPoint},
                          std::pair{"dustSpawnPointPrespawn", &R::dustSpawnPointPrespawn},
                          std::pair{"builderCameraFollowTarget", &R::builderCameraFollowTarget},
                          std::pair{"bowlsTargetPos", &R::bowlsTargetPos},
                          std::pair{"bowlsMiddlePos", &R::bowlsMiddlePos},
                          std::pair{"bowlsMiddlePos2", &R::bowlsMiddlePos2},
                          std::pair{"bowlsWrapper", &R::bowlsWrapper},
                          std::pair{"cannonBulletSpawnPos", &R::cannonBulletSpawnPos},
                          std::pair{"cannonRotationWrapperSides", &R::cannonRotationWrapperSides},
                          std::pair{"cannonRotationWrapperUp", &R::cannonRotationWrapperUp},
                          std::pair{"platform", &R::platform}, std::pair{"diamond", &R::diamond},
                          std::pair{"castleTargetPos", &R::castleTargetPos},
                          std::pair{"grinderCollidersToDisable", &R::grinderCollidersToDisable},
                          std::pair{"bowlProgressSlider", &R::bowlProgressSlider},
                          std::pair{"bowlProgressText", &R::bowlProgressText}});
}

} // namespace Halvio
