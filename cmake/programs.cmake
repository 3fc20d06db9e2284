# The programs, the bundled drive C of the build tree, and the install rules.

function(lumi_program name folder)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/${folder}/main.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  lumi_warnings(${name})
endfunction()

# Each of the three starts any backend; COMMAND.COM shows nothing of its own.
lumi_program(logoshow logoview lumi_logoview lumi_display_platform)
lumi_program(logospin logopick lumi_logopick lumi_display_platform)
lumi_program(lumidir browser lumi_browser lumi_display_platform)
lumi_program(lumi_command shell lumi_shell)

# The bundled drive: COMMAND.COM in its root, LUMIVENT\ with the sample logos.
set_target_properties(lumi_command PROPERTIES
  OUTPUT_NAME COMMAND.COM RUNTIME_OUTPUT_DIRECTORY ${LUMI_DRIVE_DIR}/C)

# The sample logos, made by our own GIF writer into a folder of their own
# that nothing runs in, then copied into the drive's LUMIVENT\: what the
# build-tree programs change there is never installed.
add_executable(lumi_make_logos ${CMAKE_SOURCE_DIR}/tools/make_logos/main.cpp)
target_link_libraries(lumi_make_logos PRIVATE lumi_tools)
lumi_warnings(lumi_make_logos)
set(LUMI_SAMPLE_LOGOS ${CMAKE_BINARY_DIR}/sample_logos/LUMIVENT)
set(LUMI_LOGO_STAMP ${CMAKE_BINARY_DIR}/sample_logos.stamp)
add_custom_command(OUTPUT ${LUMI_LOGO_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMI_SAMPLE_LOGOS} ${LUMI_DRIVE_DIR}/C/LUMIVENT
  COMMAND lumi_make_logos ${LUMI_SAMPLE_LOGOS}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMI_SAMPLE_LOGOS} ${LUMI_DRIVE_DIR}/C/LUMIVENT
  COMMAND ${CMAKE_COMMAND} -E touch ${LUMI_LOGO_STAMP}
  DEPENDS lumi_make_logos
  COMMENT "Sample logos into drive/C/LUMIVENT")
add_custom_target(lumi_sample_logos ALL DEPENDS ${LUMI_LOGO_STAMP})
add_dependencies(logoshow lumi_sample_logos)

# Installed: the programs in bin, COMMAND.COM (no user command) in
# libexec/lumivent, the read-only drive C in share/lumivent/drive/C; each
# user's own drive C is laid out from it at the first run (dos/user_drive).
install(TARGETS logoshow logospin lumidir RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS lumi_command RUNTIME DESTINATION ${LUMI_INSTALL_LIBEXEC_DIR})
install(DIRECTORY ${LUMI_SAMPLE_LOGOS} DESTINATION ${LUMI_INSTALL_DRIVE_DIR}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${CMAKE_SOURCE_DIR}/man/logoshow.1 ${CMAKE_SOURCE_DIR}/man/logospin.1
              ${CMAKE_SOURCE_DIR}/man/lumidir.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
