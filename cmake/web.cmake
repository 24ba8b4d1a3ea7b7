# The browser edition: the game and the web device compiled to WebAssembly with Emscripten, and
# the page around them, as static files in OQ_WEB_SITE_DIR (build/web by default).
set(OQ_WEB_SITE_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page's files are put")
set(OQ_WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/web)
set(OQ_XTERM_DIR ${OQ_WEB_PAGE_DIR}/node_modules/@xterm/xterm)
if(NOT EXISTS ${OQ_XTERM_DIR}/lib/xterm.js)
  message(FATAL_ERROR "xterm.js is missing: run `npm ci` in web/ (./scripts/web does).")
endif()

# The speaker's synthesis figures (src/console/audio/square_synth.*) are shared with the browser.
file(GLOB OQ_WEB_SOURCES CONFIGURE_DEPENDS src/console/web/*.cpp)
add_library(oq_web STATIC ${OQ_WEB_SOURCES} src/console/audio/square_synth.cpp)
target_link_libraries(oq_web PUBLIC oq_ansi)

add_executable(orbitalquiz src/web_main.cpp)
target_link_libraries(orbitalquiz PRIVATE oq_web oq_game)
# Asyncify turns every wait into a browser wait; the game's end still unwinds by exception.
target_link_options(orbitalquiz PRIVATE -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
                    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINITIAL_MEMORY=16777216
                    -sFILESYSTEM=0 -sEXPORTED_RUNTIME_METHODS=[])
set_target_properties(orbitalquiz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${OQ_WEB_SITE_DIR})

# The page: our own files, and xterm.js as npm installed it (no CDN: the page fetches only its own
# files).
set(OQ_WEB_FILES
    ${OQ_WEB_PAGE_DIR}/index.html ${OQ_WEB_PAGE_DIR}/page.js ${OQ_WEB_PAGE_DIR}/page.css
    ${OQ_WEB_PAGE_DIR}/web-speaker.js ${OQ_WEB_PAGE_DIR}/tap-guard.js
    ${OQ_WEB_PAGE_DIR}/loader.js ${OQ_WEB_PAGE_DIR}/manifest.webmanifest
    ${OQ_XTERM_DIR}/lib/xterm.js ${OQ_XTERM_DIR}/css/xterm.css
    ${OQ_WEB_PAGE_DIR}/node_modules/@xterm/addon-webgl/lib/addon-webgl.js)
set(copied)
foreach(f ${OQ_WEB_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${OQ_WEB_SITE_DIR}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${OQ_WEB_SITE_DIR}/${name}
                     DEPENDS ${f} VERBATIM)
  list(APPEND copied ${OQ_WEB_SITE_DIR}/${name})
endforeach()
include(cmake/web_app.cmake)
add_custom_target(web_page ALL DEPENDS ${copied} ${OQ_WEB_APP_FILES})
