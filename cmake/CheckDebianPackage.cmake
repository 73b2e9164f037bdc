# Builds the Debian package from the build, then checks its contents, its control fields, its
# debugging-symbols package, and that lintian --pedantic finds no error or warning in it.
# cmake -DBUILD_DIR=… -DSCRATCH=… -P CheckDebianPackage.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND cpack -G DEB -B "${SCRATCH}" WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs "${SCRATCH}/lumora_*_*.deb")
list(LENGTH debs count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made no package: ${out}")
endif()

execute_process(COMMAND dpkg-deb --contents ${debs} OUTPUT_VARIABLE contents RESULT_VARIABLE status)
foreach(path
    ./usr/bin/lumora ./usr/bin/lumora-cli ./usr/bin/orvella-receive
    ./usr/share/applications/com.lumora.Lumora.desktop ./usr/share/icons/hicolor/scalable/apps/lumora.svg
    ./usr/share/metainfo/com.lumora.Lumora.metainfo.xml ./usr/share/mime/packages/com.lumora.Lumora.xml ./usr/share/man/man1/lumora-cli.1.gz ./usr/share/man/zh_CN/man1/lumora-cli.1.gz
    ./usr/share/bash-completion/completions/lumora-cli ./usr/share/doc/lumora/copyright)
  string(FIND "${contents}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}:\n${contents}")
  endif()
endforeach()

foreach(field Package Version Architecture Depends Maintainer Section Description)
  execute_process(COMMAND dpkg-deb --field ${debs} ${field} OUTPUT_VARIABLE value)
  string(STRIP "${value}" value)
  if(value STREQUAL "")
    message(FATAL_ERROR "the package has no ${field} field")
  endif()
  set(field_${field} "${value}")
endforeach()
foreach(dependency libqt6webenginewidgets6 libqt6webenginecore6-bin libqrencode4 qt6-qpa-plugins)
  string(FIND "${field_Depends}" "${dependency}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Depends lacks ${dependency}: ${field_Depends}")
  endif()
endforeach()
# The fonts are large and any CJK font serves: recommended, not required.
execute_process(COMMAND dpkg-deb --field ${debs} Recommends OUTPUT_VARIABLE recommends)
if(NOT recommends MATCHES "fonts-noto-cjk" OR field_Depends MATCHES "fonts-noto-cjk")
  message(FATAL_ERROR "fonts-noto-cjk should be recommended: Depends ${field_Depends}, Recommends ${recommends}")
endif()

# The debugging information, split off into its own package.
file(GLOB dbgsym "${SCRATCH}/lumora-dbgsym_*.ddeb")
list(LENGTH dbgsym count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "no lumora-dbgsym package: ${out}")
endif()
execute_process(COMMAND dpkg-deb --contents ${dbgsym} OUTPUT_VARIABLE symbols)
if(NOT symbols MATCHES "/usr/lib/debug/\\.build-id/[0-9a-f][0-9a-f]/[0-9a-f]+\\.debug")
  message(FATAL_ERROR "lumora-dbgsym holds no debugging information:\n${symbols}")
endif()

# lintian, pedantic and with its notes: no error; from a hardened build (-DHARDENED=ON) no
# warning either and every program hardened. A sanitized build is neither, by design.
execute_process(COMMAND lintian --pedantic --display-info --tag-display-limit 0 ${debs}
                OUTPUT_VARIABLE found ERROR_VARIABLE ignored)
if(found MATCHES "(^|\n)E: " OR (HARDENED AND (found MATCHES "(^|\n)W: " OR found MATCHES "hardening-no-")))
  message(FATAL_ERROR "lintian:\n${found}")
endif()
message(STATUS "lintian --pedantic:\n${found}")
file(REMOVE_RECURSE "${SCRATCH}")
