# The series guide as a page of the browser edition: a small converter of our own turns the
# players' guide (data/series-guide.md) into static HTML at build time. Library oq_guide_page
# (tested natively) and the program guide_page. Included by the top-level CMakeLists.txt, so
# paths are relative to the source root.
add_library(oq_guide_page STATIC tools/guide_page/markdown_page.cpp)
target_include_directories(oq_guide_page PUBLIC tools)
target_link_libraries(oq_guide_page PUBLIC oq_flags)

add_executable(guide_page tools/guide_page/guide_page.cpp)
target_link_libraries(guide_page PRIVATE oq_guide_page)
if(EMSCRIPTEN)
  # As the bank's generator: one file node runs, reading and writing the build machine's files.
  target_link_options(guide_page PRIVATE -sSINGLE_FILE=1 -sNODERAWFS=1)
endif()
