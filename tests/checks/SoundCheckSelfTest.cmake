# The sound check must fail on a copy of the committed clips in which one clip has one sample
# changed and a clip the generator does not make lies beside them, and name both files.
#
#   cmake -D PYTHON=python3 -D ROOT=<checkout> -D WORK=<scratch folder> -P SoundCheckSelfTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(COPY ${ROOT}/assets/Sounds/ DESTINATION ${WORK})

# One bit of the last sample of one clip flipped: the header still reads, only the sound differs.
execute_process(COMMAND ${PYTHON} -c
  "import sys; p = sys.argv[1]; b = bytearray(open(p, 'rb').read()); b[-1] ^= 1; open(p, 'wb').write(b)"
  ${WORK}/FX/WIN.wav RESULT_VARIABLE changed)
if(NOT changed EQUAL 0)
  message(FATAL_ERROR "could not change the copy of FX/WIN.wav")
endif()
file(COPY_FILE ${WORK}/FX/BALLS_1.wav ${WORK}/FX/OLD_PLACEHOLDER.wav)

execute_process(COMMAND ${PYTHON} ${ROOT}/tools/sounds/gen_sounds.py --check --out ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a changed clip:\n${out}")
endif()
foreach(name "FX/WIN.wav" "FX/OLD_PLACEHOLDER.wav")
  string(FIND "${out}" "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not name ${name}:\n${out}")
  endif()
endforeach()
foreach(clean "FX/BALLS_1.wav" "Music/MainLoop.wav")
  string(FIND "${out}" "${clean}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check named a clip that matches (${clean}):\n${out}")
  endif()
endforeach()
