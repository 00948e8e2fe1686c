// Registers the settings dialog and the colour-blind marks for content files, and checks at the
// load of a scene with a dialog manager that the settings and rate-us templates hold what their
// code needs: a settings template at all, and web addresses where addresses are configured.
#pragma once

namespace eng {
class Context;
}

namespace Halvio {

void RegisterSettings(eng::Context& ctx);

} // namespace Halvio
