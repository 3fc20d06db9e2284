# Where a program finds its drive C and COMMAND.COM, worked out once here
# from the install directories and handed to dos/ as a generated header.
# Installed, the paths are relative to the program's own folder, so the same
# files work under any prefix; the build tree is known by its own folder.
set(LUMI_INSTALL_DRIVE_DIR ${CMAKE_INSTALL_DATADIR}/lumivent/drive/C)
set(LUMI_INSTALL_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/lumivent)

# GNUInstallDirs' FULL_ forms against the configured prefix; only the
# differences between them end up in the programs.
set(full_bin ${CMAKE_INSTALL_FULL_BINDIR})
cmake_path(ABSOLUTE_PATH LUMI_INSTALL_DRIVE_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           NORMALIZE OUTPUT_VARIABLE full_drive)
cmake_path(ABSOLUTE_PATH LUMI_INSTALL_LIBEXEC_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           NORMALIZE OUTPUT_VARIABLE full_libexec)
file(RELATIVE_PATH LUMI_DRIVE_FROM_BIN ${full_bin} ${full_drive})
file(RELATIVE_PATH LUMI_LIBEXEC_FROM_BIN ${full_bin} ${full_libexec})
file(RELATIVE_PATH LUMI_DRIVE_FROM_LIBEXEC ${full_libexec} ${full_drive})
file(REAL_PATH ${CMAKE_BINARY_DIR} LUMI_BUILD_ROOT)
file(RELATIVE_PATH drive_in_build ${CMAKE_BINARY_DIR} ${LUMI_DRIVE_DIR})
set(LUMI_BUILD_DRIVE_C ${LUMI_BUILD_ROOT}/${drive_in_build}/C)

configure_file(${CMAKE_SOURCE_DIR}/cmake/install_paths.h.in
               ${CMAKE_BINARY_DIR}/generated/dos/install_paths.h @ONLY)
target_include_directories(lumi_dos PUBLIC ${CMAKE_BINARY_DIR}/generated)
