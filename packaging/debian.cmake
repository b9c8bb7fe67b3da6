# make deb: the Debian package by CPack, its dependencies computed from the binaries' libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tobul)
set(CPACK_PACKAGE_VENDOR "The TOBUL developers")
set(CPACK_PACKAGE_CONTACT "${TOBUL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulator of a tiny stored-program computer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Pick one of thirteen machine instructions and watch it run inside the CPU one\n"
  "micro-step at a time: register lamps light up, a value travels along the bus,\n"
  "control pulses fire, and a one-line Danish explanation says what happened.\n"
  "tobul shows the 80 x 25 text screen in a terminal, tobul-window pixel for\n"
  "pixel in a window.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TOBUL_WEB_ADDRESS}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)  # a package's place, whatever the build's own prefix
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)

# What Debian wants beyond the installed tree: the copyright file (the licence renamed), the
# changelog, and man pages and changelog compressed. Done in the package's staging tree only.
configure_file(debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog @ONLY)
set(CPACK_TOBUL_DEBIAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/debian)
set(CPACK_TOBUL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_TOBUL_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/debian/staging.cmake)
include(CPack)
