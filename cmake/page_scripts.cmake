# Writes the page (cmake -P): TEMPLATE, whose line "<!-- the program's fetch -->" in the head
# becomes one inline script holding HEAD_SCRIPTS and whose line "<!-- the page's scripts -->"
# becomes one holding SCRIPTS, in order, to OUTPUT. Inline, the scripts cost a first visit no
# request of their own and hold nothing back: the program's own files are already on their way.
file(READ ${TEMPLATE} page)
function(inline_scripts marker scripts)
  set(joined "")
  foreach(f ${scripts})
    file(READ ${f} text)
    get_filename_component(name ${f} NAME)
    string(APPEND joined "// ---- ${name} ----\n${text}")
  endforeach()
  # A script's text may not close the element it sits in.
  string(FIND "${joined}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "A page script holds \"</script\", which would end the inline script early.")
  endif()
  string(FIND "${page}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no line \"${marker}\" for the page's scripts.")
  endif()
  string(REPLACE "${marker}" "<script>\n${joined}</script>" page "${page}")
  set(page "${page}" PARENT_SCOPE)
endfunction()
inline_scripts("<!-- the program's fetch -->" "${HEAD_SCRIPTS}")
inline_scripts("<!-- the page's scripts -->" "${SCRIPTS}")
file(WRITE ${OUTPUT} "${page}")
