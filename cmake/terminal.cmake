# The real terminal (ncursesw) and speaker (SDL2 audio), and the orbitalquiz executable players run.
include(GNUInstallDirs)
find_package(PkgConfig REQUIRED)
pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

file(GLOB OQ_TERMINAL_SOURCES CONFIGURE_DEPENDS src/console/terminal/*.cpp src/console/audio/*.cpp)
add_library(oq_terminal STATIC ${OQ_TERMINAL_SOURCES})
target_include_directories(oq_terminal PUBLIC src)
# ncurses' extended functions (alloc_pair, use_env) are part of the Debian build; ask for them by name.
target_compile_definitions(oq_terminal PRIVATE NCURSES_WIDECHAR=1 NCURSES_EXT_FUNCS=1)
target_link_libraries(oq_terminal PUBLIC oq_flags oq_console PRIVATE PkgConfig::NCURSESW PkgConfig::SDL2)

if(TARGET oq_game)
  add_executable(orbitalquiz src/main.cpp)
  target_link_libraries(orbitalquiz PRIVATE oq_terminal oq_game)
  install(TARGETS orbitalquiz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
