# Installs the build into a scratch root and checks that everything lands where a Debian desktop
# looks for it, that the menu entry and the software-centre entry validate, and that a file
# manager names theme files as Lumora's and opens them with it.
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
    usr/share/applications/com.lumora.Lumora.desktop
    usr/share/icons/hicolor/scalable/apps/lumora.svg
    usr/share/icons/hicolor/256x256/apps/lumora.png
    usr/share/metainfo/com.lumora.Lumora.metainfo.xml usr/share/mime/packages/com.lumora.Lumora.xml
    usr/share/man/man1/lumora.1.gz usr/share/man/man1/lumora-cli.1.gz usr/share/man/man1/orvella-receive.1.gz
    usr/share/man/zh_CN/man1/lumora.1.gz usr/share/man/zh_CN/man1/lumora-cli.1.gz
    usr/share/man/zh_CN/man1/orvella-receive.1.gz
    usr/share/doc/lumora/copyright usr/share/doc/lumora/changelog.gz
    usr/share/bash-completion/completions/lumora-cli
    usr/share/zsh/vendor-completions/_lumora-cli)
  if(NOT EXISTS "${SCRATCH}/${path}")
    message(FATAL_ERROR "not installed: /${path}")
  endif()
endforeach()
# The installed command line finds its picture module where the install put it.
file(GLOB module "${SCRATCH}/usr/lib*/lumora/plugins/lumora-picture.so" "${SCRATCH}/usr/lib/*/lumora/plugins/lumora-picture.so")
if(NOT module)
  message(FATAL_ERROR "not installed: the picture module under /usr/lib…/lumora/plugins")
endif()
file(WRITE "${SCRATCH}/cover.svg"
  "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='40'><rect width='60' height='40' fill='#2B5BC7'/></svg>")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LUMORA_BRIDGE_KEY=Lumora-Install-Check-0123456
                        "${SCRATCH}/usr/bin/lumora-cli" generate --from-image "${SCRATCH}/cover.svg"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "#2B5BC7")
  message(FATAL_ERROR "the installed lumora-cli cannot read a picture: ${out}")
endif()
execute_process(COMMAND desktop-file-validate "${SCRATCH}/usr/share/applications/com.lumora.Lumora.desktop"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR out MATCHES "error")
  message(FATAL_ERROR "com.lumora.Lumora.desktop: ${out}")
endif()
execute_process(COMMAND appstreamcli validate --no-net
                        "${SCRATCH}/usr/share/metainfo/com.lumora.Lumora.metainfo.xml"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "metainfo: ${out}")
endif()
# A file manager names a theme file by Lumora's type and opens it with Lumora. GIO (what
# xdg-mime asks under GNOME) reads the shared MIME database built here.
set(share "${SCRATCH}/usr/share")
execute_process(COMMAND update-mime-database "${share}/mime" RESULT_VARIABLE status)
execute_process(COMMAND update-desktop-database "${share}/applications" RESULT_VARIABLE status2)
if(NOT status EQUAL 0 OR NOT status2 EQUAL 0)
  message(FATAL_ERROR "update-mime-database or update-desktop-database failed")
endif()
file(WRITE "${SCRATCH}/晨雾 & 夜.themepack" "{\"name\":\"x\"}")
file(WRITE "${SCRATCH}/all.themepackbundle" "[]")
foreach(case "晨雾 & 夜.themepack=application/x-lumora-themepack"
             "all.themepackbundle=application/x-lumora-themepackbundle")
  string(REPLACE "=" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${SCRATCH}/none XDG_DATA_DIRS=${share}
                          XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "${SCRATCH}/${name}"
                  OUTPUT_VARIABLE type OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT type STREQUAL expected)
    message(FATAL_ERROR "xdg-mime names ${name} as '${type}', not ${expected}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${SCRATCH}/none XDG_CONFIG_HOME=${SCRATCH}/none
                          XDG_DATA_DIRS=${share} XDG_CURRENT_DESKTOP=GNOME xdg-mime query default ${expected}
                  OUTPUT_VARIABLE handler OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT handler STREQUAL "com.lumora.Lumora.desktop")
    message(FATAL_ERROR "xdg-mime opens ${expected} with '${handler}'")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
