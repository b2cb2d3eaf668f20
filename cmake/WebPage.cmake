# Writes a page from the page template: its {{{ SCRIPT }}} line becomes a
# script tag that loads SCRIPT_SRC, or (with INLINE_JS) the whole program
# inline, for the single-file playable; {{{ DOWNLOADS }}} becomes the sizes
# of the files the page fetches (DOWNLOADS, beside OUTPUT), which the loading
# screen counts. Run as
#   cmake -DTEMPLATE=shell.html -DOUTPUT=page.html (-DSCRIPT_SRC=index.js | -DINLINE_JS=program.js)
#         [-DDOWNLOADS=index.wasm,index.data] -P WebPage.cmake
# (The compiler's own HTML step needs an HTML minifier Debian does not ship.)
file(READ "${TEMPLATE}" page)
if(DEFINED INLINE_JS)
  file(READ "${INLINE_JS}" program)
  # Nothing inside may close the script element early.
  string(REPLACE "</script" "<\\/script" program "${program}")
  set(script "<script>\n${program}\n</script>")
else()
  set(script "<script async src=\"${SCRIPT_SRC}\"></script>")
endif()
string(FIND "${page}" "{{{ SCRIPT }}}" at)
if(at LESS 0)
  message(FATAL_ERROR "${TEMPLATE} has no {{{ SCRIPT }}} line")
endif()
string(REPLACE "{{{ SCRIPT }}}" "${script}" page "${page}")
get_filename_component(site "${OUTPUT}" DIRECTORY)
set(downloads "")
string(REPLACE "," ";" download_names "${DOWNLOADS}")
foreach(name IN LISTS download_names)
  file(SIZE "${site}/${name}" bytes)
  if(downloads)
    string(APPEND downloads ", ")
  endif()
  string(APPEND downloads "\"${name}\": ${bytes}")
endforeach()
string(REPLACE "{{{ DOWNLOADS }}}" "{${downloads}}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
