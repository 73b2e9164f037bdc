# A copy of the project with one upward include of each form and two bad links: the build of
# the copy must fail on each include, its configuration on each link.
#   cmake -DSOURCE_DIR=<repo> -DSCRATCH=<dir> -P PlantedViolations.cmake

cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/tree)
file(COPY ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/cmake ${SOURCE_DIR}/src ${SOURCE_DIR}/data
          ${SOURCE_DIR}/bench ${SOURCE_DIR}/tools DESTINATION ${SCRATCH}/tree)
set(tree ${SCRATCH}/tree)

function(configure_copy result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${SCRATCH}/build -G Ninja -DBUILD_TESTING=OFF
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect text haystack)
  string(FIND "${haystack}" "${text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "expected \"${text}\" in:\n${haystack}")
  endif()
endfunction()

# Each planted file and what the failure must say of it.
set(plants
  "cli/PlantQuoted.cpp|#include \"app/AppRoot.h\"|(cli) includes app/AppRoot.h from app, a higher layer"
  "cli/PlantAngled.cpp|#  include <gui/kit/Look.h>|(cli) includes gui/kit/Look.h from gui, a higher layer"
  "core/model/PlantRelative.h|#include \"../library/PackLibrary.h\"|reaches out with \"../library/PackLibrary.h\""
  "core/lan/PlantUnnamed.h|#include <model/ThemePack.h>|reaches core/model/ThemePack.h by <model/ThemePack.h>, which does not name its layer"
  "core/model/PlantCoreFolder.h|#include \"core/library/PackLibrary.h\"|(core/model) includes core/library/PackLibrary.h from core/library, a higher folder"
  "core/json/PlantJsonUp.h|#include \"core/model/ThemePack.h\"|(core/json) includes core/model/ThemePack.h from core/model, a higher folder"
  "core/colour/PlantColourUp.cpp|#include \"core/model/Palette.h\"|(core/colour) includes core/model/Palette.h from core/model, a higher folder"
  "gui/kit/PlantGuiFolder.h|#include \"gui/screens/PackListView.h\"|(gui/kit) includes gui/screens/PackListView.h from gui/screens, a higher folder"
  "receiver/PlantReceiver.cpp|#include <gui/editor/PreviewPair.h>|(receiver) includes gui/editor/PreviewPair.h from gui, a higher layer")

# The copy as it stands builds its check.
configure_copy(status out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the unchanged copy does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH}/build --target lumora_layers
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the unchanged copy fails its check:\n${out}${err}")
endif()

foreach(plant ${plants})
  string(REPLACE "|" ";" parts "${plant}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  file(WRITE ${tree}/src/${file} "#pragma once\n\n${line}\n")
endforeach()
# The build, not a test, is what fails.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH}/build --target lumora_core
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the build passed with upward includes planted")
endif()
foreach(plant ${plants})
  string(REPLACE "|" ";" parts "${plant}")
  list(GET parts 0 file)
  list(GET parts 2 said)
  expect("${file}" "${out}${err}")
  expect("${said}" "${out}${err}")
endforeach()

# A link its layer does not allow, and a target nobody listed.
file(APPEND ${tree}/src/cli/CMakeLists.txt
  "target_link_libraries(lumora_cli PUBLIC lumora_gui)\nadd_library(lumora_unlisted STATIC CliSupport.cpp)\n")
configure_copy(status out)
if(status EQUAL 0)
  message(FATAL_ERROR "the configuration passed with bad links planted")
endif()
expect("lumora_cli links lumora_gui, which its layer does not allow" "${out}")
expect("lumora_unlisted has no entry in the link allow-list" "${out}")
message(STATUS "Every planted violation fails the build")
