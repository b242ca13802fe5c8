# Copies the page files of web/ into the site and names the build: the
# service worker's cache is named after a hash of everything the site serves
# (so a new build is a new worker and an unchanged one is not), and the page
# learns the sizes of the game's downloads for its loading bar.
#   cmake -DSRC=web -DDST=site -P copy_site.cmake   (after the game is linked)
file(MAKE_DIRECTORY ${DST})
# sw.js and page.js are written below with the build's figures filled in.
file(COPY ${SRC}/ DESTINATION ${DST} PATTERN sw.js EXCLUDE PATTERN page.js EXCLUDE)

file(GLOB served RELATIVE ${DST} ${DST}/*)
list(REMOVE_ITEM served sw.js page.js)
list(SORT served)
set(hashes "")
foreach(name IN LISTS served)
  if(NOT IS_DIRECTORY ${DST}/${name})
    file(SHA256 ${DST}/${name} hash)
    string(APPEND hashes "${name} ${hash}\n")
  endif()
endforeach()
foreach(name sw.js page.js)
  file(SHA256 ${SRC}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 build)

# Writes `file` only when it changes, so an unchanged build keeps its dates.
function(write_if_changed file content)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

file(READ ${SRC}/sw.js worker)
string(REPLACE "__FARM_BUILD_ID__" "${build}" worker "${worker}")
write_if_changed(${DST}/sw.js "${worker}")

foreach(part wasm data)
  set(${part}_bytes 0)
  if(EXISTS ${DST}/farmstead.${part})
    file(SIZE ${DST}/farmstead.${part} ${part}_bytes)
  endif()
endforeach()
file(READ ${SRC}/page.js page)
string(REPLACE "__FARM_BUILD_ID__" "${build}" page "${page}")
string(REPLACE "__FARM_WASM_BYTES__" "${wasm_bytes}" page "${page}")
string(REPLACE "__FARM_DATA_BYTES__" "${data_bytes}" page "${page}")
write_if_changed(${DST}/page.js "${page}")
