/*
 * Makes FinishParticles known to the component registry under its own name, as a PoolableObject
 * whose particle member is a named field.
 */
#include "src/services/FeedbackSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "src/finish/FinishParticles.h"
#include "src/services/PoolableObject.h"

namespace Halvio {

void RegisterFeedback(eng::ComponentRegistry& reg) {
    reg.Register<FinishParticles>("FinishParticles")
        .Inherits<PoolableObject>()
        .Field("particle", &FinishParticles::particle);
}

} // namespace Halvio
