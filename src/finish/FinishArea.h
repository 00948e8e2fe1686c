// The finish area's furniture as one template (content/prefabs/FinishArea.json): grinder, bowls,
// cannon joints, castle platform, diamond, spawn points and camera targets, with this component
// on its root naming them (FinishAreaRefs). A level's FinishLine that names none of them itself
// makes a copy of its areaTemplate as its child and fills its unset references from here, so level
// templates need only place the finish line.
#pragma once

#include "engine/core/Object.h"
#include "src/finish/FinishAreaRefs.h"

namespace Halvio {

class FinishArea : public eng::Component, public FinishAreaRefs {};

} // namespace Halvio
