# Builds a program with one function defined two ways and checks that tools/check-odr names it;
# then checks the real build, whose every name must have one definition.
# Usage: cmake -DSOURCE_DIR=<repo> -DBUILD_DIR=<build> -DSCRATCH=<dir> -P PlantedOdr.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/data/odr-clash" -B "${SCRATCH}" -G Ninja
                RESULT_VARIABLE configured OUTPUT_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} --build "${SCRATCH}" RESULT_VARIABLE built OUTPUT_QUIET)
if(NOT configured EQUAL 0 OR NOT built EQUAL 0)
  message(FATAL_ERROR "the planted program did not build")
endif()
execute_process(COMMAND "${SOURCE_DIR}/tools/check-odr" "${SCRATCH}"
                RESULT_VARIABLE planted OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(planted EQUAL 0 OR NOT said MATCHES "clash: Sample::size\\(\\) defined in full and inline")
  message(FATAL_ERROR "check-odr missed the planted definitions:\n${said}")
endif()
execute_process(COMMAND "${SOURCE_DIR}/tools/check-odr" "${BUILD_DIR}"
                RESULT_VARIABLE real OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT real EQUAL 0)
  message(FATAL_ERROR "${said}")
endif()
message(STATUS "${said}")
