# The layer boundary: the game, the SDK stand-ins and the executable reach SDL, GL, OpenAL,
# Bullet, SQLite and ImGui only through the engine, and the engine knows nothing above it.
#
#   cmake -D ROOT=<repository> -P BoundaryCheck.cmake
# Each offending line is printed as file:line: include, and the check fails if there is any.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "BoundaryCheck.cmake: ROOT is not set")
endif()

# Include paths of the backends' headers, as Debian installs them (both <SDL.h> through
# SDL2's include folder and <SDL2/SDL.h>, Bullet's folders and its top-level headers, ...).
set(backend_headers
  "SDL2?/" "SDL[_a-z0-9]*\\.h" "GL/" "GLES[0-9]*/" "EGL/" "KHR/" "AL/" "al\\.h" "alc\\.h" "efx\\.h"
  "bullet/" "btBulletCollisionCommon\\.h" "btBulletDynamicsCommon\\.h" "LinearMath/" "BulletCollision/"
  "BulletDynamics/" "BulletSoftBody/" "sqlite3\\.h" "sqlite3ext\\.h" "imgui[_a-z0-9]*\\.h" "imgui/")
list(JOIN backend_headers "|" backend_pattern)

set(rules
  # folder   forbidden include (regular expression on the included path)   why
  "src|^(${backend_pattern})|a backend header in the game"
  "sdk|^(${backend_pattern})|a backend header in the SDK stand-ins"
  "app|^(${backend_pattern})|a backend header in the executable"
  "engine|^(src|sdk|app)/|the engine including a layer above it")

set(failures "")
set(checked 0)
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  # The pattern holds '|' itself: the folder is the first field, the reason the last.
  list(GET parts 0 folder)
  list(GET parts -1 why)
  string(REGEX REPLACE "^[^|]*\\|(.*)\\|[^|]*$" "\\1" forbidden "${rule}")
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp"
       "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.cc" "${ROOT}/${folder}/*.inl")
  foreach(f IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        set(included "${CMAKE_MATCH_1}")
        if(included MATCHES "${forbidden}")
          file(RELATIVE_PATH rel "${ROOT}" "${f}")
          string(APPEND failures "  ${rel}: #include ${included} (${why})\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "BoundaryCheck.cmake: no source files under ${ROOT}")
endif()
if(failures)
  message(FATAL_ERROR "Includes across the layer boundary:\n${failures}")
endif()
message(STATUS "Layer boundary holds in ${checked} files")
