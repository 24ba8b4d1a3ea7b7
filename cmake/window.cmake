# The desktop window (orbitalquiz --window): SDL2's video, loaded at run time like its audio, so
# only SDL2's headers are needed here and the terminal game runs where SDL2 is missing.
if(NOT TARGET oq_terminal)
  return()
endif()
file(GLOB OQ_WINDOW_SOURCES CONFIGURE_DEPENDS src/console/window/*.cpp)
# The window's icon is the one the package installs, made a table at build time.
add_subdirectory(cmake/icon_gen)
set(OQ_WINDOW_ICON ${CMAKE_CURRENT_BINARY_DIR}/generated/console/window/window_icon.cpp)
add_custom_command(
  OUTPUT ${OQ_WINDOW_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated/console/window
  COMMAND icon_gen ${CMAKE_CURRENT_SOURCE_DIR}/packaging/orbitalquiz-48.png 48 ${OQ_WINDOW_ICON}
  DEPENDS icon_gen ${CMAKE_CURRENT_SOURCE_DIR}/packaging/orbitalquiz-48.png
  COMMENT "Making the window's icon from packaging/orbitalquiz-48.png"
  VERBATIM)
add_library(oq_window STATIC ${OQ_WINDOW_SOURCES} ${OQ_WINDOW_ICON})
target_include_directories(oq_window SYSTEM PUBLIC ${SDL2_INCLUDE_DIRS})
target_compile_options(oq_window PUBLIC ${SDL2_CFLAGS_OTHER})
target_link_libraries(oq_window PUBLIC oq_speaker oq_sdl oq_pixels)

if(TARGET orbitalquiz)
  target_sources(orbitalquiz PRIVATE src/play_in_window.cpp)
  target_link_libraries(orbitalquiz PRIVATE oq_window)
endif()
