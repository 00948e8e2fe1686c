// Each include below crosses the boundary; BoundaryCheckSelfTest.cmake expects every one named.
#include "sqlite3.h"
#include <bullet/btBulletDynamicsCommon.h>
#include <imgui.h>
#include <SDL.h>

#include "engine/core/Context.h"
