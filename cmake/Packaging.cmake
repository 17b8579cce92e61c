# CPack: `cpack --config build/<preset>/CPackConfig.cmake` (or `cmake --build ... --target
# package`) makes nightcar-<version>-Linux.tar.gz and a .deb of the whole install tree.
set(CPACK_PACKAGE_NAME "nightcar")
set(CPACK_PACKAGE_VENDOR "Nightcar developers")
set(CPACK_PACKAGE_CONTACT "Nightcar developers <nightcar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Nightcar, a story game, with its ink player and save tools")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR "TGZ;DEB")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# The run-time libraries (SDL2 and its image and mixer libraries, FreeType, HarfBuzz, simdjson)
# come from the executables' own links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
