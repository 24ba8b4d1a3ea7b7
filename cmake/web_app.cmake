# The page as an installable app that also plays offline: its icons, drawn from the project's icon,
# and its service worker, which carries the build's version and the list of the site's files.
# Included by web.cmake once the page's files are listed in `copied`.
find_program(OQ_RSVG_CONVERT rsvg-convert)
if(NOT OQ_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing: run ./scripts/ensure-packages web.")
endif()

set(OQ_WEB_ICONS)
foreach(size 192 512)
  set(icon ${OQ_WEB_SITE_DIR}/icon-${size}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${OQ_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon}
            ${CMAKE_SOURCE_DIR}/packaging/orbitalquiz.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/orbitalquiz.svg VERBATIM)
  list(APPEND OQ_WEB_ICONS ${icon})
endforeach()

# Everything the worker keeps: the page's files, the icon the page shows and the program. The
# large icon is only the app's, which the browser fetches itself when the page is installed.
set(OQ_WEB_CACHED ${copied} ${OQ_WEB_SITE_DIR}/icon-192.png ${OQ_WEB_SITE_DIR}/orbitalquiz.js
                  ${OQ_WEB_SITE_DIR}/orbitalquiz.wasm)
add_custom_command(
  OUTPUT ${OQ_WEB_SITE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${OQ_WEB_SITE_DIR} "-DFILES=${OQ_WEB_CACHED}"
          -DTEMPLATE=${OQ_WEB_PAGE_DIR}/sw.js -DOUTPUT=${OQ_WEB_SITE_DIR}/sw.js -P
          ${CMAKE_SOURCE_DIR}/cmake/site_version.cmake
  # The program's .wasm is written with its .js, which the target `orbitalquiz` stands for.
  DEPENDS ${copied} ${OQ_WEB_ICONS} orbitalquiz ${OQ_WEB_PAGE_DIR}/sw.js
          ${CMAKE_SOURCE_DIR}/cmake/site_version.cmake VERBATIM)
set(OQ_WEB_APP_FILES ${OQ_WEB_ICONS} ${OQ_WEB_SITE_DIR}/sw.js)
