// engine/core: the table of contents.
//
//   Object.h      scene objects, transforms, components and their hooks, weak references (Ref<T>)
//   World.h       the live objects, lifecycle dispatch, deferred destroys, scenes
//   Context.h     the engine context and the frame loop; subsystems of other modules plug in here
//   Time.h        frame time, game time, time scale, the fixed physics step
//   Random.h      the seeded random source
//   Routine.h     coroutine routines and their waits
//   DateTime.h    wall-clock dates, differences and pattern formatting
//   Log.h         the log with its output switch and ring buffer
//   Dispatcher.h  actions queued from any thread, run on the main thread
//   Mesh.h        mesh data shared by rendering and physics
//   Material.h    materials (shared property bags) and textures
//   Content.h     the content layer: component registry, JSON templates and scenes, resources,
//                 scene loading, named assets and response curves
#pragma once

#include "engine/core/Content.h"
#include "engine/core/Context.h"
#include "engine/core/DateTime.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
