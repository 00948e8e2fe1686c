#pragma once
#include "sdk/Services.h"
#include "src/game/GMgr.h"

#include <SDL.h>
