/*
 * Turns the referenced object a little each frame: 90 degrees per second over 0.02 s adds 1.8.
 */
#include "src/util/animators/Gear.h"

#include "engine/core/Context.h"
#include "engine/core/Time.h"

namespace Halvio {

void Gear::Update() {
    if (eng::Object* wrapper = rotationWrapper.Get())
        wrapper->GetTransform().Rotate(rotationSpeed * Ctx().GetTime().DeltaTime());
}

} // namespace Halvio
