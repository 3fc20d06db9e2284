# The window's PC fonts: Debian's console fonts (console-data, console-setup)
# read at build time into a source of lumi_display_window.
find_package(ZLIB REQUIRED)
set(LUMI_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Debian's console fonts")
add_executable(lumi_window_font_generate ${CMAKE_CURRENT_LIST_DIR}/generate.cpp)
target_link_libraries(lumi_window_font_generate PRIVATE lumi_pc ZLIB::ZLIB)
lumi_warnings(lumi_window_font_generate)
set(fonts ${LUMI_CONSOLE_FONTS})
# 8 x 16: the VGA font with its Unicode table. 8 x 14 and 8 x 8: the IBM
# fonts of code page 865, in code-page order, which is 437's but for the
# three Nordic letters at 9Bh, 9Dh and AFh, whose 437 glyphs (cent, yen,
# right guillemet) come from the Linux VGA fonts of the same heights.
set(font_args
  ${fonts}/default8x16.psf.gz - -
  ${fonts}/cp865-8x14.psf.gz ${fonts}/Uni2-VGA14.psf.gz 9B,9D,AF
  ${fonts}/cp865-8x8.psf.gz ${fonts}/Uni2-VGA8.psf.gz 9B,9D,AF)
set(glyphs ${CMAKE_BINARY_DIR}/generated/window_font_glyphs.cpp)
add_custom_command(OUTPUT ${glyphs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND lumi_window_font_generate ${glyphs} ${font_args}
  DEPENDS lumi_window_font_generate ${fonts}/default8x16.psf.gz ${fonts}/cp865-8x14.psf.gz
    ${fonts}/cp865-8x8.psf.gz ${fonts}/Uni2-VGA14.psf.gz ${fonts}/Uni2-VGA8.psf.gz
  COMMENT "The window's PC fonts from the console fonts")
target_sources(lumi_display_window PRIVATE ${glyphs})
