# Writes the page (cmake -P): TEMPLATE, whose line "<!-- the page's scripts -->" becomes one
# inline script holding SCRIPTS in order, to OUTPUT. Inline, the scripts cost a first visit no
# request of their own and hold nothing back: the program's own files are already on their way.
set(joined "")
foreach(f ${SCRIPTS})
  file(READ ${f} text)
  get_filename_component(name ${f} NAME)
  string(APPEND joined "// ---- ${name} ----\n${text}")
endforeach()
# A script's text may not close the element it sits in.
string(FIND "${joined}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "A page script holds \"</script\", which would end the inline script early.")
endif()
file(READ ${TEMPLATE} page)
set(marker "<!-- the page's scripts -->")
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE} has no line \"${marker}\" for the page's scripts.")
endif()
string(REPLACE "${marker}" "<script>\n${joined}</script>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
