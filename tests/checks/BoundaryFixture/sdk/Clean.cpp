#include "engine/core/Context.h"
#include "sdk/Services.h"

#include <string>
