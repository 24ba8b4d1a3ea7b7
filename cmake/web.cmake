# The browser edition: the game and the web device compiled to WebAssembly with Emscripten, and
# the page around them, as static files in OQ_WEB_SITE_DIR (build/web by default).
set(OQ_WEB_SITE_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page's files are put")
set(OQ_WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/web)

# The speaker's synthesis figures (src/console/audio/square_synth.*) are shared with the browser.
file(GLOB OQ_WEB_SOURCES CONFIGURE_DEPENDS src/console/web/*.cpp)
add_library(oq_web STATIC ${OQ_WEB_SOURCES} src/console/audio/square_synth.cpp)
target_link_libraries(oq_web PUBLIC oq_console oq_pixels)
# Nothing is thrown inside the web device or through it: the game's end leaves from the console's
# own code, never from within a device call. Built without exception support, its text work stays
# in WebAssembly; with it, each library call made while a string is alive goes out to a JavaScript
# trampoline and back, hundreds of times a frame as the device reads the screen's words.
target_compile_options(oq_web PRIVATE -fno-exceptions)

add_executable(orbitalquiz src/web_main.cpp)
target_link_libraries(orbitalquiz PRIVATE oq_web oq_game)
# Asyncify turns every wait into a browser wait; the game's end still unwinds by exception.
target_link_options(orbitalquiz PRIVATE -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
                    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINITIAL_MEMORY=16777216
                    -sFILESYSTEM=0 -sEXPORTED_RUNTIME_METHODS=[])
# The link-time optimiser folds every function with a single caller into that caller, which made
# the whole game one function of 18 KB. The browser compiles a function again with its optimising
# compiler once it runs hot: that one took 80 ms of a core at the first answer prompt, whose loop
# it held. Kept apart, a large function is compiled on its own when it gets hot, and most never do.
target_link_options(orbitalquiz PRIVATE
                    -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100)
# The program's script runs nearly every function it has as the game starts. A compile hint on
# its first line has the browser compile them all as it first reads the script, on a thread of
# its own while the script streams in, not each on the page's thread at its first call, in the
# long task that runs the game to its first screen.
target_link_options(orbitalquiz PRIVATE "--extern-pre-js=${OQ_WEB_PAGE_DIR}/program-compile-hint.js")
set_property(TARGET orbitalquiz APPEND PROPERTY LINK_DEPENDS ${OQ_WEB_PAGE_DIR}/program-compile-hint.js)
set_target_properties(orbitalquiz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${OQ_WEB_SITE_DIR})

# The page: our own files only (the page fetches nothing from anywhere else). Its scripts are
# written into index.html, in the order they run: the program's fetch in the head, the rest at
# the end.
set(OQ_WEB_HEAD_SCRIPTS ${OQ_WEB_PAGE_DIR}/program-fetch.js)
set(OQ_WEB_SCRIPTS
    ${OQ_WEB_PAGE_DIR}/web-speaker.js ${OQ_WEB_PAGE_DIR}/tap-guard.js ${OQ_WEB_PAGE_DIR}/layout.js
    ${OQ_WEB_PAGE_DIR}/saved-game.js ${OQ_WEB_PAGE_DIR}/volume.js ${OQ_WEB_PAGE_DIR}/page.js
    ${OQ_WEB_PAGE_DIR}/loader.js)
add_custom_command(
  OUTPUT ${OQ_WEB_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${OQ_WEB_PAGE_DIR}/index.html "-DHEAD_SCRIPTS=${OQ_WEB_HEAD_SCRIPTS}"
          "-DSCRIPTS=${OQ_WEB_SCRIPTS}"
          -DOUTPUT=${OQ_WEB_SITE_DIR}/index.html -P ${CMAKE_SOURCE_DIR}/cmake/page_scripts.cmake
  DEPENDS ${OQ_WEB_PAGE_DIR}/index.html ${OQ_WEB_HEAD_SCRIPTS} ${OQ_WEB_SCRIPTS} ${CMAKE_SOURCE_DIR}/cmake/page_scripts.cmake
  VERBATIM)
set(copied ${OQ_WEB_SITE_DIR}/index.html)
add_custom_command(
  OUTPUT ${OQ_WEB_SITE_DIR}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OQ_WEB_PAGE_DIR}/manifest.webmanifest
          ${OQ_WEB_SITE_DIR}/manifest.webmanifest
  DEPENDS ${OQ_WEB_PAGE_DIR}/manifest.webmanifest VERBATIM)
list(APPEND copied ${OQ_WEB_SITE_DIR}/manifest.webmanifest)
# The series guide for players, as a page of its own beside the game's (linked from index.html).
set(OQ_GUIDE_PAGE ${OQ_WEB_SITE_DIR}/series-guide.html)
add_custom_command(
  OUTPUT ${OQ_GUIDE_PAGE}
  COMMAND guide_page ${CMAKE_SOURCE_DIR}/data/series-guide.md ${OQ_GUIDE_PAGE}
  DEPENDS guide_page ${CMAKE_SOURCE_DIR}/data/series-guide.md
  COMMENT "Writing the series guide's page from data/series-guide.md"
  VERBATIM)
list(APPEND copied ${OQ_GUIDE_PAGE})
# How to write a volume of one's own, by the same converter, and the example volume it shows.
set(OQ_AUTHORS_PAGE ${OQ_WEB_SITE_DIR}/writing-a-volume.html)
add_custom_command(
  OUTPUT ${OQ_AUTHORS_PAGE}
  COMMAND guide_page ${CMAKE_SOURCE_DIR}/data/writing-a-volume.md ${OQ_AUTHORS_PAGE}
  DEPENDS guide_page ${CMAKE_SOURCE_DIR}/data/writing-a-volume.md
  COMMENT "Writing the authors' page from data/writing-a-volume.md"
  VERBATIM)
add_custom_command(
  OUTPUT ${OQ_WEB_SITE_DIR}/example-volume.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/example-volume.txt
          ${OQ_WEB_SITE_DIR}/example-volume.txt
  DEPENDS ${CMAKE_SOURCE_DIR}/data/example-volume.txt VERBATIM)
list(APPEND copied ${OQ_AUTHORS_PAGE} ${OQ_WEB_SITE_DIR}/example-volume.txt)
include(cmake/web_app.cmake)
add_custom_target(web_page ALL DEPENDS ${copied} ${OQ_WEB_APP_FILES})

# A file an older build left in the site (a script the page no longer loads) would be published
# with it: the site holds the page's files and the program, nothing else.
file(GLOB OQ_WEB_SITE_NOW ${OQ_WEB_SITE_DIR}/*)
list(REMOVE_ITEM OQ_WEB_SITE_NOW ${copied} ${OQ_WEB_APP_FILES} ${OQ_WEB_SITE_DIR}/orbitalquiz.js
     ${OQ_WEB_SITE_DIR}/orbitalquiz.wasm)
if(OQ_WEB_SITE_NOW)
  file(REMOVE ${OQ_WEB_SITE_NOW})
endif()
