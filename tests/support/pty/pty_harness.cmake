# The pseudo-terminal harness (a program in a pty, read through libvterm) and the device probe,
# shared by the end-to-end tests and the benchmarks; whichever comes first defines them. Built only
# when something that uses them is built, so a player's build of the game does not wait for them.
# Without libvterm they are simply not defined; the end-to-end tests then stop the configuration.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
if(NOT TARGET oq_pty_harness AND TARGET oq_terminal AND VTERM_FOUND)
  set(dir ${CMAKE_SOURCE_DIR}/tests/support/pty)
  add_library(oq_pty_harness STATIC EXCLUDE_FROM_ALL ${dir}/player_session.cpp
                                                    ${dir}/terminal_view.cpp)
  target_include_directories(oq_pty_harness PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(oq_pty_harness PUBLIC oq_flags PRIVATE oq_console PkgConfig::VTERM util)

  # The probe plays some of the game's own pieces (the answer prompt, the click, the tone figures).
  add_executable(oq_device_probe EXCLUDE_FROM_ALL ${dir}/device_probe.cpp)
  target_include_directories(oq_device_probe PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(oq_device_probe PRIVATE oq_terminal oq_game)
endif()
