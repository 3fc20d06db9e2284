# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the package's staged files just
# before they are packed: what Debian asks of a package and a plain install
# does without. The binaries lose their symbols and the sections nothing
# reads, the manual pages and the changelog are compressed the same on
# every build, and the copyright file joins them.
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})

function(lumi_run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "debian_files.cmake: ${ARGV} failed: ${status}")
  endif()
endfunction()

file(GLOB binaries ${root}/bin/* ${root}/libexec/${CPACK_PACKAGE_NAME}/*)
if(NOT binaries)
  message(FATAL_ERROR "debian_files.cmake: no programs under ${root}")
endif()
foreach(binary IN LISTS binaries)
  lumi_run(${CPACK_LUMI_STRIP} --remove-section=.comment --remove-section=.note ${binary})
endforeach()

file(GLOB pages ${root}/share/man/man1/*.1)
if(NOT pages)
  message(FATAL_ERROR "debian_files.cmake: no manual pages under ${root}")
endif()
foreach(page IN LISTS pages)
  lumi_run(gzip -9nf ${page})
endforeach()

file(COPY ${CPACK_LUMI_DEBIAN_DIR}/copyright ${CPACK_LUMI_DEBIAN_DIR}/changelog
     DESTINATION ${doc} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
lumi_run(gzip -9nf ${doc}/changelog)
