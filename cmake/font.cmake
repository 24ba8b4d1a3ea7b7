# The 9x16 VGA text font: Debian's fonts-pc Px_IBM_VGA9.ttf (CC BY-SA 4.0) rendered by the host
# program font_gen into the glyph table generated/console/pixels/font_glyphs.cpp, and the pure
# pixel parts built on it (library oq_pixels). Included by the top-level CMakeLists.txt.

set(OQ_FONT_FILE /usr/share/fonts/pc/Px_IBM_VGA9.ttf
    CACHE FILEPATH "The 9x16 VGA text font the glyph table is rendered from")
if(NOT EXISTS ${OQ_FONT_FILE})
  message(FATAL_ERROR "The VGA text font ${OQ_FONT_FILE} is missing: install Debian's fonts-pc "
                      "(./scripts/ensure-packages play).")
endif()
set(OQ_FONT_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/generated/console/pixels/font_glyphs.cpp)

if(NOT EMSCRIPTEN)
  add_subdirectory(cmake/font_gen)
  set(OQ_FONT_GEN font_gen)
  set(OQ_FONT_GEN_TARGET font_gen)
else()
  # Emscripten's compiler makes WebAssembly, and FreeType is the build machine's: the generator is
  # a project of its own, configured with the host's compiler.
  include(ExternalProject)
  set(host_dir ${CMAKE_CURRENT_BINARY_DIR}/font_gen_host)
  ExternalProject_Add(font_gen_host
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/cmake/font_gen
    BINARY_DIR ${host_dir}/build
    INSTALL_DIR ${host_dir}
    CMAKE_ARGS -DCMAKE_INSTALL_PREFIX=${host_dir} -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_CXX_COMPILER=c++
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_dir}/bin/font_gen)
  set(OQ_FONT_GEN ${host_dir}/bin/font_gen)
  set(OQ_FONT_GEN_TARGET font_gen_host)
endif()

add_custom_command(
  OUTPUT ${OQ_FONT_GENERATED}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated/console/pixels
  COMMAND ${OQ_FONT_GEN} ${OQ_FONT_FILE} ${OQ_FONT_GENERATED}
  DEPENDS ${OQ_FONT_GEN_TARGET} ${OQ_FONT_FILE}
  COMMENT "Rendering the 9x16 glyph table from ${OQ_FONT_FILE}"
  VERBATIM)

file(GLOB OQ_PIXELS_SOURCES CONFIGURE_DEPENDS src/console/pixels/*.cpp)
add_library(oq_pixels STATIC ${OQ_PIXELS_SOURCES} ${OQ_FONT_GENERATED})
target_link_libraries(oq_pixels PUBLIC oq_console)
