# Installing OrbitalQuiz and building its Debian package: the --help/--version answer, the install
# rules (program, manual page, desktop entry, icons, copyright notice) and the CPack settings.
# `cmake --install` follows GNUInstallDirs (bin/ under the prefix); the `package` preset sets the
# prefix to /usr and the program directory to games, so the .deb puts the game in /usr/games as
# Debian does for games.
include(GNUInstallDirs)

# The command line (--help, --version, the start-up answers). An object library, so that adding it
# to the executable needs no target_link_libraries call (whose plain and keyword forms must not be
# mixed on one target).
add_library(oq_command_line OBJECT src/command_line.cpp)
target_include_directories(oq_command_line PUBLIC src)
target_compile_definitions(oq_command_line PUBLIC OQ_VERSION="${PROJECT_VERSION}")
target_link_libraries(oq_command_line PUBLIC oq_flags)

set(OQ_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

if(TARGET orbitalquiz)
  target_sources(orbitalquiz PRIVATE $<TARGET_OBJECTS:oq_command_line>)
endif()

# The manual page and the change log, compressed as Debian policy asks (man and zless read them
# so on every distribution). Done when the tree is configured, again whenever a source changes;
# -n keeps the name and time out of the gzip header, so the same text gives the same bytes.
find_program(OQ_GZIP gzip)
function(oq_compressed_copy source result_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  if(NOT OQ_GZIP)
    set(${result_var} ${source} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(name ${source} NAME)
  execute_process(COMMAND ${OQ_GZIP} -9 -n -c ${source}
                  OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${source}")
  endif()
  set(${result_var} ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz PARENT_SCOPE)
endfunction()

oq_compressed_copy(${OQ_PACKAGING_DIR}/orbitalquiz.6 OQ_INSTALLED_MANPAGE)
install(FILES ${OQ_INSTALLED_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
oq_compressed_copy(${OQ_PACKAGING_DIR}/changelog OQ_INSTALLED_CHANGELOG)
install(FILES ${OQ_INSTALLED_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The desktop entry names the program by its full installed path: /usr/games, where the package
# puts it, is not on every desktop session's PATH.
set(OQ_DESKTOP_EXEC ${CMAKE_INSTALL_FULL_BINDIR}/orbitalquiz)
configure_file(${OQ_PACKAGING_DIR}/orbitalquiz.desktop.in
               ${CMAKE_CURRENT_BINARY_DIR}/orbitalquiz.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orbitalquiz.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon: the hand-drawn SVG, and a 48x48 PNG made from it (rsvg-convert -w 48 -h 48) for menus
# that do not draw SVG.
install(FILES ${OQ_PACKAGING_DIR}/orbitalquiz.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${OQ_PACKAGING_DIR}/orbitalquiz-48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
        RENAME orbitalquiz.png)

install(FILES ${OQ_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The series guide for players (the canon the questions draw on), compressed as Debian asks of
# documents of its size; zless reads it.
oq_compressed_copy(${CMAKE_CURRENT_SOURCE_DIR}/data/series-guide.md OQ_INSTALLED_GUIDE)
install(FILES ${OQ_INSTALLED_GUIDE} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- The Debian package (cpack -G DEB in a tree configured with the `package` preset) ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbitalquiz)
set(CPACK_PACKAGE_VENDOR "Ombrex Software")
set(CPACK_PACKAGE_CONTACT "Ombrex Software <packages@ombrex.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package installs where the tree was configured to install, so that the desktop entry's
# path and the program's place always agree.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode trivia game about a science-fiction series")
# The long description only: CPack puts the summary above it as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "OrbitalQuiz puts 100 multiple-choice questions about Skyguard, a television
science-fiction series, on an 80x25 text screen with the sixteen PC colours,
box-drawing glyphs and PC-speaker tones. You start with 20 credits; a wrong
answer costs one, every tenth right answer earns one, and at the end your
points earn you one of fifteen ranks.
.
It plays in any terminal of at least 80 columns and 21 rows, in colour or
monochrome, or in a desktop window of its own that shows the PC's text screen
as the VGA drew it; the desktop menu's entry opens the window.
.
The window and the sound use SDL2 (libsdl2-2.0-0), which is recommended, not
required: without it the game plays in the terminal, silent.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps (Debian's dpkg-dev) reads the libraries the program really links and the lowest
# versions it needs; without it the list is written out by hand for Debian 12.
find_program(OQ_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(OQ_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12), libtinfo6 (>= 6)")
endif()
# SDL2 is loaded only when the first tone plays, and without it the game runs silent: recommended,
# not required, so a headless server need not pull in the X11, Wayland and sound servers it brings.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0 (>= 2.0.12)")

# `make package_source`: the sources without build trees and version-control data.
set(CPACK_SOURCE_GENERATOR TGZ)
# Bracket arguments: the patterns are parsed once more when CPack reads its generated config.
set(CPACK_SOURCE_IGNORE_FILES [[/\\.git/]] [[/build/]] [[/out/]] [[\\.swp$]])

include(CPack)
