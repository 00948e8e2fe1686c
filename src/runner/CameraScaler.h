// Sits beside the runner camera with references to it and to its CameraFollow. It changes
// nothing: the runner camera frames the track for the portrait screen through its own field of
// view and CameraFollow.Offset, whatever the phone's shape.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class Camera;
}

namespace Halvio {

class CameraFollow;

class CameraScaler : public eng::Component {
  public:
    eng::Ref<eng::Camera> cam;
    eng::Ref<CameraFollow> cameraFollow;
    bool enable = true;
};

} // namespace Halvio
