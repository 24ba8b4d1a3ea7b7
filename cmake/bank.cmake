# The question bank: the texts of data/questions.txt, turned into the constant table bank_texts by
# a small host program at build time, and the code that loads and measures it (library oq_bank).
# Included by the top-level CMakeLists.txt, so paths are relative to the source root.

set(OQ_BANK_DATA ${CMAKE_CURRENT_SOURCE_DIR}/data/questions.txt)
set(OQ_BANK_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/generated/engine/bank_texts.cpp)

# The generator runs on the build machine. It gets the project's flags (warnings, sanitizers)
# like any of our programs.
# It reads the file with the engine's own volume reader, the one the game uses at run time.
set(OQ_VOLUME_READER_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/volume_parser.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/volume.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/volume_diagnostic.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/correct_position.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/console/cp437.cpp)
add_executable(bank_gen cmake/bank_gen.cpp ${OQ_VOLUME_READER_SOURCES})
target_include_directories(bank_gen PRIVATE src)
target_link_libraries(bank_gen PRIVATE oq_flags)
if(EMSCRIPTEN)
  # In the browser edition's build the generator is WebAssembly too: one file node runs (CMake's
  # cross-compiling emulator), reading and writing the build machine's files.
  target_link_options(bank_gen PRIVATE -sSINGLE_FILE=1 -sNODERAWFS=1)
endif()

# Regenerated whenever the data file or the generator changes.
add_custom_command(
  OUTPUT ${OQ_BANK_GENERATED}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated/engine
  COMMAND bank_gen ${OQ_BANK_DATA} ${OQ_BANK_GENERATED}
  DEPENDS bank_gen ${OQ_BANK_DATA}
  COMMENT "Generating the question bank table from data/questions.txt"
  VERBATIM)

set(OQ_BANK_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/question_bank.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/our_volume.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/volume_parser.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/volume.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/volume_diagnostic.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/correct_position.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/bank_shape.cpp)

add_library(oq_bank STATIC ${OQ_BANK_SOURCES} ${OQ_BANK_GENERATED})
target_include_directories(oq_bank PUBLIC src)
target_link_libraries(oq_bank PUBLIC oq_console)
