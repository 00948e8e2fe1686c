// The monetisation components the content may place (AdManager and the service wrappers).
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace Halvio {

void RegisterMonetisation(eng::ComponentRegistry& registry);

} // namespace Halvio
