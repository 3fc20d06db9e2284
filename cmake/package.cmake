# `make package`: a Debian package of what cmake/programs.cmake installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivent)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "logo viewer, logo picker and directory browser of DOS")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "LOGOSHOW shows a GIF87a logo in EGA graphics or types a text logo, LOGOSPIN\n"
       "replaces the logo by a random other picture of its folder, and LUMIDIR\n"
       "browses a directory in a text-mode window. All three are the DOS programs\n"
       "they were, running on a small emulated PC and DOS shown in a terminal, in\n"
       "an SDL2 window of their own, or headless for scripts and tests.")
set(CPACK_PACKAGE_CONTACT "Lumivent developers <lumivent@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window opens SDL2 by name, the terminal libtinfo, the symbols libchafa
# and the PNG writers libpng, which dpkg-shlibdeps cannot see: each version is that of the
# newest function called (the library's symbols file's or changelog's).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.12), libtinfo6 (>= 6), libchafa0 (>= 1.10.0), libpng16-16 (>= 1.6.22)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# The copyright file, the changelog, compressed manual pages and binaries
# stripped as Debian strips them, added to the staged files.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debian_files.cmake)
set(CPACK_LUMI_DEBIAN_DIR ${CMAKE_SOURCE_DIR}/cmake/debian)
set(CPACK_LUMI_STRIP ${CMAKE_STRIP})
include(CPack)
