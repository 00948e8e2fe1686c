# The boundary check must fail on a tree that crosses the boundary, name every offending include
# and leave alone the files that keep to their layer.
#
#   cmake -D CHECK=BoundaryCheck.cmake -D FIXTURE=BoundaryFixture -P BoundaryCheckSelfTest.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -D ROOT=${FIXTURE} -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that crosses the boundary:\n${out}")
endif()
set(expected
  "src/game/Leaky.cpp: #include SDL.h"
  "src/game/Leaky.cpp: #include bullet/btBulletDynamicsCommon.h"
  "src/game/Leaky.cpp: #include sqlite3.h"
  "src/game/Leaky.cpp: #include imgui.h"
  "app/Leaky.cpp: #include AL/al.h"
  "app/Leaky.cpp: #include GLES3/gl3.h"
  "app/Leaky.cpp: #include SDL2/SDL_video.h"
  "engine/core/Upward.h: #include src/game/GMgr.h"
  "engine/core/Upward.h: #include sdk/Services.h")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report \"${line}\":\n${out}")
  endif()
endforeach()
foreach(clean "engine/core/Context.h" "Clean.cpp" "Upward.h: #include SDL.h")
  string(FIND "${out}" "${clean}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check reported an allowed include (${clean}):\n${out}")
  endif()
endforeach()
