# The desktop's parts: the real terminal (ncurses' terminfo library), SDL2's loader, the speaker
# and the program's clock, whole writes and the saved game's file; and the orbitalquiz executable
# players run.
include(GNUInstallDirs)
find_package(PkgConfig REQUIRED)
# The screen writes its own bytes (src/console/ansi/screen_writer.cpp); of ncurses it uses only
# terminfo, to know what each terminal understands.
pkg_check_modules(TINFO REQUIRED IMPORTED_TARGET tinfo)
# SDL2 is loaded when the first tone plays (src/console/sdl/sdl_library.cpp): only its headers
# are needed here, and the program does not link it.
pkg_check_modules(SDL2 REQUIRED sdl2)

# The POSIX calls the desktop editions share: whole writes to a descriptor.
file(GLOB OQ_POSIX_SOURCES CONFIGURE_DEPENDS src/console/posix/*.cpp)
add_library(oq_posix STATIC ${OQ_POSIX_SOURCES})
target_include_directories(oq_posix PUBLIC src)
target_link_libraries(oq_posix PUBLIC oq_flags)

# SDL2 loaded at run time, for the speaker and the window alike.
file(GLOB OQ_SDL_SOURCES CONFIGURE_DEPENDS src/console/sdl/*.cpp)
add_library(oq_sdl STATIC ${OQ_SDL_SOURCES})
target_include_directories(oq_sdl PUBLIC src)
target_include_directories(oq_sdl SYSTEM PUBLIC ${SDL2_INCLUDE_DIRS})
target_compile_options(oq_sdl PUBLIC ${SDL2_CFLAGS_OTHER})
target_link_libraries(oq_sdl PUBLIC oq_flags PRIVATE ${CMAKE_DL_LIBS})

# The PC speaker on SDL2's audio, and the program's clock it shares with the terminal and the
# window.
file(GLOB OQ_SPEAKER_SOURCES CONFIGURE_DEPENDS src/console/audio/*.cpp)
add_library(oq_speaker STATIC ${OQ_SPEAKER_SOURCES})
target_link_libraries(oq_speaker PUBLIC oq_console PRIVATE oq_sdl)

file(GLOB OQ_TERMINAL_SOURCES CONFIGURE_DEPENDS src/console/terminal/*.cpp)
add_library(oq_terminal STATIC ${OQ_TERMINAL_SOURCES})
target_link_libraries(oq_terminal PUBLIC oq_ansi oq_speaker oq_posix PRIVATE PkgConfig::TINFO)

# The saved game as a file under the player's state folder: POSIX only, shared by the editions
# that run on the desktop.
file(GLOB OQ_FILES_SOURCES CONFIGURE_DEPENDS src/console/files/*.cpp)
add_library(oq_files STATIC ${OQ_FILES_SOURCES})
target_link_libraries(oq_files PUBLIC oq_console PRIVATE oq_posix)

# The plain edition: the game's words as lines on standard output, keys as lines from standard
# input, the same speaker as the terminal's.
file(GLOB OQ_PLAIN_SOURCES CONFIGURE_DEPENDS src/console/plain/*.cpp)
add_library(oq_plain STATIC ${OQ_PLAIN_SOURCES})
target_link_libraries(oq_plain PUBLIC oq_terminal oq_speaker oq_posix)

if(TARGET oq_game)
  add_executable(orbitalquiz src/main.cpp src/check_volume.cpp src/volume_file.cpp
                             src/edition_choice.cpp src/play_plain.cpp)
  target_link_libraries(orbitalquiz PRIVATE oq_terminal oq_plain oq_files oq_game oq_posix)
  install(TARGETS orbitalquiz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
