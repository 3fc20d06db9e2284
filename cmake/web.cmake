# The web page: the three programs built by emscripten for a browser (and
# node), with the canvas backend and headless, into LUMI_WEB_DIR beside the
# page. The terminal, the window's SDL and libpng are left out; the window's
# drawing (which needs no SDL) and its glyphs are shared with the canvas.
# The glyphs and the sample logos come from a native build (LUMI_NATIVE_BUILD),
# whose generators run on this machine.
set(LUMI_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build/default CACHE PATH "The native build's tree")
set(LUMI_WEB_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# What a page downloads: the smallest code, not the fastest.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

lumi_library(lumi_display display lumi_pc lumi_dos EXCLUDE platform.cpp platform_page.cpp
             png_encode.cpp png_library.cpp)
lumi_library(lumi_display_headless display/headless lumi_display)
add_library(lumi_display_frame STATIC ${CMAKE_SOURCE_DIR}/display/window/screen.cpp
            ${CMAKE_SOURCE_DIR}/display/window/font.cpp
            ${CMAKE_SOURCE_DIR}/display/window/frame_pointer.cpp
            ${LUMI_NATIVE_BUILD}/generated/window_font_glyphs.cpp)
target_include_directories(lumi_display_frame PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(lumi_display_frame PUBLIC lumi_pc lumi_display)
lumi_warnings(lumi_display_frame)
lumi_library(lumi_display_web display/web lumi_display lumi_display_frame)
add_library(lumi_display_platform STATIC ${CMAKE_SOURCE_DIR}/display/platform.cpp
            ${CMAKE_SOURCE_DIR}/display/platform_page.cpp)
target_link_libraries(lumi_display_platform PUBLIC lumi_display_headless lumi_display_web
                      lumi_host)
lumi_warnings(lumi_display_platform)
lumi_library(lumi_textscreen textscreen lumi_pc)
lumi_library(lumi_browser browser lumi_textscreen lumi_dos lumi_display)
lumi_library(lumi_logoview logoview lumi_pc lumi_dos lumi_display)
lumi_library(lumi_logopick logopick lumi_pc lumi_dos lumi_display)
lumi_library(lumi_shell shell lumi_dos)

# Each program a .js and its .wasm, optimised for size (what a page
# downloads), and both again as one script (.wasm.js) for a page opened
# from file://, where a browser fetches no .wasm; a factory per program
# (LumiLogoshow, ...), so a page runs one after the other. ASYNCIFY lets
# the canvas's waits give the browser its turn.
set(page ${CMAKE_SOURCE_DIR}/display/web/page)
set(web_link_options -Oz -sMODULARIZE=1 -sASYNCIFY=1 -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc
    -sENVIRONMENT=web,node -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
    -sEXPORTED_FUNCTIONS=_main,_umask -sEXPORTED_RUNTIME_METHODS=FS -lnodefs.js
    --pre-js ${page}/pre.js)
function(lumi_web_program name folder factory)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/${folder}/main.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE ${web_link_options} -sEXPORT_NAME=${factory})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LUMI_WEB_DIR}
                        LINK_DEPENDS ${page}/pre.js)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${page}/wasm_script.py ${name} ${LUMI_WEB_DIR}/${name}.wasm
            ${LUMI_WEB_DIR}/${name}.js ${LUMI_WEB_DIR}/${name}.wasm.js)
  lumi_warnings(${name})
endfunction()
lumi_web_program(logoshow logoview LumiLogoshow lumi_logoview lumi_display_platform lumi_shell)
lumi_web_program(logospin logopick LumiLogospin lumi_logopick lumi_display_platform lumi_shell)
lumi_web_program(lumidir browser LumiLumidir lumi_browser lumi_display_platform)

# The page, and drive C as a script of its files (a page from file:// can
# read no file beside it, but it can run a script).
set(native_drive ${LUMI_NATIVE_BUILD}/drive/C)
add_custom_command(OUTPUT ${LUMI_WEB_DIR}/drive.js
  COMMAND ${Python3_EXECUTABLE} ${page}/make_drive.py ${native_drive}/LUMIVENT
          ${LUMI_WEB_DIR}/drive.js
  DEPENDS ${page}/make_drive.py ${native_drive}/LUMIVENT/LUMIVENT.GIF
  COMMENT "Drive C of the page")
# The page's script goes into index.html: a script the page loads from
# the disk costs it several milliseconds before the first frame.
add_custom_command(OUTPUT ${LUMI_WEB_DIR}/index.html
  COMMAND ${Python3_EXECUTABLE} ${page}/inline_script.py ${page}/index.html ${page}/lumi_page.js
          ${LUMI_WEB_DIR}/index.html
  DEPENDS ${page}/inline_script.py ${page}/index.html ${page}/lumi_page.js)
add_custom_target(lumi_page ALL DEPENDS ${LUMI_WEB_DIR}/drive.js ${LUMI_WEB_DIR}/index.html)
