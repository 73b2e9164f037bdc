# The manual pages as man shows them: troff says nothing (no line it cannot break), and the
# English pages are plain ASCII, so that LC_ALL=C shows no question marks.
# Usage: cmake -DDIR=<build>/data -P CheckManualPages.cmake
foreach(page lumora.1 lumora-cli.1 orvella-receive.1 zh_CN/lumora.1 zh_CN/lumora-cli.1 zh_CN/orvella-receive.1)
  foreach(width 80 60)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=${width} man --warnings -l ${DIR}/${page}
      OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
      message(FATAL_ERROR "${page} at ${width} columns: ${status}\n${warnings}")
    endif()
  endforeach()
endforeach()
foreach(page lumora.1 lumora-cli.1 orvella-receive.1)
  file(READ ${DIR}/${page} text HEX)
  if(text MATCHES "^(..)*[89a-f][0-9a-f]")
    message(FATAL_ERROR "${page} is not plain ASCII")
  endif()
endforeach()
