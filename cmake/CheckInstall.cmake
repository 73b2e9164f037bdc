# Installs the build into a scratch root and checks that everything lands where a Debian desktop
# looks for it, and that the menu entry and the software-centre entry validate.
# cmake -DBUILD_DIR=… -DSCRATCH=… -P CheckInstall.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH}
                        ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path
    usr/bin/lumora usr/bin/lumora-cli usr/bin/orvella-receive
    usr/share/applications/lumora.desktop
    usr/share/icons/hicolor/scalable/apps/lumora.svg
    usr/share/icons/hicolor/256x256/apps/lumora.png
    usr/share/metainfo/com.lumora.Lumora.metainfo.xml
    usr/share/man/man1/lumora.1.gz usr/share/man/man1/lumora-cli.1.gz usr/share/man/man1/orvella-receive.1.gz
    usr/share/doc/lumora/copyright usr/share/doc/lumora/changelog.gz
    usr/share/bash-completion/completions/lumora-cli
    usr/share/zsh/vendor-completions/_lumora-cli)
  if(NOT EXISTS "${SCRATCH}/${path}")
    message(FATAL_ERROR "not installed: /${path}")
  endif()
endforeach()
execute_process(COMMAND desktop-file-validate "${SCRATCH}/usr/share/applications/lumora.desktop"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR out MATCHES "error")
  message(FATAL_ERROR "lumora.desktop: ${out}")
endif()
execute_process(COMMAND appstreamcli validate --no-net
                        "${SCRATCH}/usr/share/metainfo/com.lumora.Lumora.metainfo.xml"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "metainfo: ${out}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
