// Registers FinishParticles, the pooled effect component of the feedback effects (Feedback.h).
#pragma once

namespace eng {
class ComponentRegistry;
} // namespace eng

namespace Halvio {

void RegisterFeedback(eng::ComponentRegistry& registry);

} // namespace Halvio
