// The run of the game: builds the engine context with every module, loads the first scene and
// drives frames until quit, --frames or the bot says stop; then writes the report.
#pragma once

#include "AppOptions.h"

namespace app {

int Run(const AppOptions& options);

} // namespace app
