# Writes the service worker (cmake -P): TEMPLATE with the site's version, a hash of the contents
# of FILES (so any change to the site makes a new worker), and their names relative to SITE_DIR.
set(digests "")
set(names "")
foreach(f ${FILES})
  file(SHA256 ${f} digest)
  file(RELATIVE_PATH name ${SITE_DIR} ${f})
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND names ${name})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 OQ_SITE_VERSION)
list(JOIN names " " OQ_SITE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
