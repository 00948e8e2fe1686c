// The finish area's furniture as one template (content/prefabs/FinishArea.json): grinder, bowls,
// cannon joints, castle platform, diamond, spawn points and camera targets, with this component
// on its root naming them. A level's FinishLine that names none of them itself makes a copy of
// its areaTemplate as its child and takes the references from here, so level templates need
// only place the finish line.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/TransformRef.h"

#include <vector>

namespace eng {
class Collider;
class Slider;
class Text;
} // namespace eng

namespace Halvio {

class FinishDiamond;
class FinishLine;

class FinishArea : public eng::Component {
  public:
    eng::Ref<eng::Object> basketsTargetTransform;
    eng::Ref<eng::Object> cameraTargetGrind;
    eng::Ref<eng::Object> dustSpawnPoint;
    eng::Ref<eng::Object> dustSpawnPointPrespawn;
    eng::Ref<eng::Object> builderCameraFollowTarget;
    eng::TransformRef bowlsTargetPos;
    eng::TransformRef bowlsMiddlePos;
    eng::TransformRef bowlsMiddlePos2;
    eng::TransformRef bowlsWrapper;
    eng::Ref<eng::Object> cannonBulletSpawnPos;
    eng::TransformRef cannonRotationWrapperSides;
    eng::TransformRef cannonRotationWrapperUp;
    eng::Ref<eng::Object> platform;
    eng::Ref<FinishDiamond> diamond;
    eng::Ref<eng::Object> castleTargetPos;
    std::vector<eng::Ref<eng::Collider>> grinderCollidersToDisable;
    eng::Ref<eng::Slider> bowlProgressSlider;
    eng::Ref<eng::Text> bowlProgressText;

    // Fills every reference the finish line leaves unset.
    void FillIn(FinishLine& line) const;
};

} // namespace Halvio
