# Copies the page files of web/ into the site.
file(MAKE_DIRECTORY ${DST})
file(COPY ${SRC}/ DESTINATION ${DST})
