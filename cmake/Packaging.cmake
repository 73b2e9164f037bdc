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
# Stripped by the debugging-symbols split below (CPACK_STRIP_FILES would leave it nothing to split).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://lumora.app/)
# The libraries' packages come from what the programs link; the rest is what they run or show.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, xdg-utils")
# The Chinese interface wants a CJK font; the large Noto set is the one we test with, but any
# other the user has will do.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
# The programs' debugging information goes into lumora-dbgsym, as Debian splits it.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
