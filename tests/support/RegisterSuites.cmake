# Run after a test program links: registers each of its gtest suites as one CTest test named
# <PREFIX>.<Suite>. One process per suite keeps CTest's lines short enough for an 80-column
# terminal and spares the sanitizer runtime's start-up for every single test.
#
#   cmake -D EXE=... -D PREFIX=... -D OUT=... -D WORKDIR=... -D "ENVIRONMENT=A=1|B=2" -P RegisterSuites.cmake
#
# ENVIRONMENT separates its variables with '|', as a ';' would not survive the build tool's command line.
cmake_minimum_required(VERSION 3.25)
foreach(v EXE PREFIX OUT WORKDIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "RegisterSuites.cmake: ${v} is not set")
  endif()
endforeach()

execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()

# Suite lines start in column 0 and end in '.', optionally followed by a "# TypeParam" comment;
# test lines are indented. Instances of one suite ("Contexts/RendererTest.") run together under
# its bare name; a value-parameterised suite runs once per parameter, numbered in the order gtest
# lists them ("render.RendererTest/1"), so its slow cases still run in parallel and long
# parameter names stay out of the line. A typed suite ("Suite/0.") keeps its listed name.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(names "")
set(filters "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(listed "${CMAKE_MATCH_1}")
    if(line MATCHES "# TypeParam")
      set(suite "${listed}")
      set(typed ON)
    else()
      string(REGEX REPLACE "^.*/" "" suite "${listed}")
      set(typed OFF)
    endif()
    if(NOT DEFINED params_${suite})
      set(params_${suite} "")
    endif()
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    set(test "${CMAKE_MATCH_1}")
    if(typed)
      set(name "${PREFIX}.${suite}")
      set(filter "${suite}.*")
    elseif(test MATCHES "/([^/]+)$")
      set(param "${CMAKE_MATCH_1}")
      list(FIND params_${suite} "${param}" index)
      if(index EQUAL -1)
        list(LENGTH params_${suite} index)
        list(APPEND params_${suite} "${param}")
      endif()
      set(name "${PREFIX}.${suite}/${index}")
      set(filter "${suite}.*/${param}:*/${suite}.*/${param}")
    else()
      set(name "${PREFIX}.${suite}")
      set(filter "${suite}.*:*/${suite}.*")
    endif()
    list(FIND names "${name}" known)
    if(known EQUAL -1)
      list(APPEND names "${name}")
      list(APPEND filters "${filter}")
    endif()
  endif()
endforeach()
if(NOT names)
  message(FATAL_ERROR "${EXE} lists no tests")
endif()

string(REPLACE "|" ";" ENVIRONMENT "${ENVIRONMENT}")
set(script "")
foreach(name filter IN ZIP_LISTS names filters)
  string(APPEND script
    "add_test([=[${name}]=] [==[${EXE}]==] --gtest_filter=${filter} --gtest_brief=1)\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] TIMEOUT 600\n"
    "  SKIP_REGULAR_EXPRESSION [=[\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\]]=] ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
endforeach()
file(WRITE "${OUT}" "${script}")
