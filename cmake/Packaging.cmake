# A Debian package of the installed files: `cpack -G DEB` in a build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Lumora)
set(CPACK_PACKAGE_CONTACT "Lumora <maintainers@lumora.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "theme workshop for the Orvella reading app")
set(CPACK_PACKAGE_DESCRIPTION "Lumora (绘匣) makes, keeps, checks and signs colour themes
for the Orvella reading app: light and dark palettes of CSS custom properties
with a live preview, contrast checks and fixes, palettes generated from one
colour, a colour-vision preview, LAN import from a phone, and a command-line
tool.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://lumora.app/)
# The libraries' packages come from what the programs link; the rest is what they run or show.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
