# The programs and the bundled drive C of the build tree.
# A program is built once its folder has a main.cpp.

function(lumi_program name folder)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/main.cpp)
    add_executable(${name} ${CMAKE_SOURCE_DIR}/${folder}/main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  endif()
endfunction()

lumi_program(logoshow logoview lumi_logoview lumi_display)
lumi_program(logospin logopick lumi_logopick lumi_display)
lumi_program(lumidir browser lumi_browser lumi_display)
lumi_program(lumi_command shell lumi_shell lumi_display)

# The bundled drive: COMMAND.COM in its root, LUMIVENT\ with the sample logos.
if(TARGET lumi_command)
  set_target_properties(lumi_command PROPERTIES
    OUTPUT_NAME COMMAND.COM RUNTIME_OUTPUT_DIRECTORY ${LUMI_DRIVE_DIR}/C)
  add_custom_command(TARGET lumi_command POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMI_DRIVE_DIR}/C/LUMIVENT)
endif()

# The sample logos of the bundled drive's LUMIVENT\, made by our own GIF writer.
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/make_logos/main.cpp)
  add_executable(lumi_make_logos ${CMAKE_SOURCE_DIR}/tools/make_logos/main.cpp)
  target_link_libraries(lumi_make_logos PRIVATE lumi_tools)
  set(LUMI_LOGO_STAMP ${CMAKE_BINARY_DIR}/sample_logos.stamp)
  add_custom_command(OUTPUT ${LUMI_LOGO_STAMP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMI_DRIVE_DIR}/C/LUMIVENT
    COMMAND lumi_make_logos ${LUMI_DRIVE_DIR}/C/LUMIVENT
    COMMAND ${CMAKE_COMMAND} -E touch ${LUMI_LOGO_STAMP}
    DEPENDS lumi_make_logos
    COMMENT "Sample logos into drive/C/LUMIVENT")
  add_custom_target(lumi_sample_logos ALL DEPENDS ${LUMI_LOGO_STAMP})
  if(TARGET logoshow)
    add_dependencies(logoshow lumi_sample_logos)
  endif()
endif()

# Installed: the programs in bin/, the bundled drive in share/lumivent/drive/C,
# where the programs look for it beside their own folder.
foreach(program logoshow logospin lumidir)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin COMPONENT programs)
  endif()
endforeach()
if(TARGET lumi_command)
  install(TARGETS lumi_command RUNTIME DESTINATION share/lumivent/drive/C COMPONENT drive)
  install(DIRECTORY ${LUMI_DRIVE_DIR}/C/LUMIVENT DESTINATION share/lumivent/drive/C
          COMPONENT drive)
endif()
