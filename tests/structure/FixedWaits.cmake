# Tests wait for a condition. A wait of a fixed time is allowed only where a test shows that
# something does not happen, or keeps a person's pace, with the reason on its line after
# "// fixed:". Fails naming every other.
#   cmake -DTESTS_DIR=<tests> -P FixedWaits.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE sources RELATIVE ${TESTS_DIR} ${TESTS_DIR}/*.cpp ${TESTS_DIR}/*.h)
set(faults "")
foreach(source ${sources})
  if(source MATCHES "node_modules/")
    continue()
  endif()
  file(STRINGS ${TESTS_DIR}/${source} lines REGEX "qWait\\([0-9'_ ]+\\)")
  foreach(line ${lines})
    if(NOT line MATCHES "// fixed: [^ ]")
      string(STRIP "${line}" shown)
      list(APPEND faults "${source}: ${shown}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "fixed waits without a reason (wait for a condition, or say why after \"// fixed:\"):\n  ${shown}")
endif()
