# Install layout and the Debian package.
#   cmake --install build [--prefix DIR]   bin/zr, share/man/man1/zr.1, the sample BBS
#   make package  (or cpack -G DEB in the build folder)   pelorix_<version>_<arch>.deb
include(GNUInstallDirs)

install(TARGETS zr RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/zr.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The sample BBS, for a first conversion (see EXAMPLES in zr(1)).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/bbs DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelorix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "QVX")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drop-file converter for bulletin-board doors")
set(CPACK_PACKAGE_DESCRIPTION
  "zr runs from a BBS batch file just before a door. It reads the host's\n"
  "PCBoard-14-style files (PCBOARD.SYS, the caller's USERS record found\n"
  "through PCBOARD.DAT) and its own ZR.DAT, and writes the drop files the\n"
  "door type asks for (DOOR.SYS, DORINFOx.DEF, CALLINFO.BBS, CHAIN.TXT, ...).")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QVX Pelorix maintainers <maintainers@users.noreply.c-seed-58a20813.example>")
# The run-time libraries from the binary itself where the Debian tool is
# there; else the three every C++ program on Debian needs and the INI
# reader of the configuration file.
find_program(ZR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libinih1")
endif()
include(CPack)
