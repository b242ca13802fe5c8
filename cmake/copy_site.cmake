# Copies the page files of web/ into the site; without a page there yet, a
# bare one that only runs the game.
file(MAKE_DIRECTORY ${DST})
if(EXISTS ${SRC})
  file(COPY ${SRC}/ DESTINATION ${DST})
endif()
if(NOT EXISTS ${SRC}/index.html)
  file(COPY_FILE ${FALLBACK} ${DST}/index.html ONLY_IF_DIFFERENT)
endif()
