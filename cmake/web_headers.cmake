# Header-only libraries for the browser build, from the host's Debian packages.
# Only their own folders are linked into one of the build's: the host's
# /usr/include on the include path would shadow emscripten's libc headers.
set(FARM_HOST_INCLUDE /usr/include CACHE PATH "Where nlohmann/ and stb/ are on the host")
set(FARM_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${FARM_WEB_INCLUDE})
foreach(folder nlohmann stb)
  if(NOT EXISTS ${FARM_HOST_INCLUDE}/${folder})
    message(FATAL_ERROR "${FARM_HOST_INCLUDE}/${folder} is missing: scripts/web.sh installs it")
  endif()
  if(NOT EXISTS ${FARM_WEB_INCLUDE}/${folder})
    file(CREATE_LINK ${FARM_HOST_INCLUDE}/${folder} ${FARM_WEB_INCLUDE}/${folder} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${FARM_WEB_INCLUDE})

# Scene and profile faults are exceptions the game catches: WebAssembly's own
# exception handling (every browser with WebGL 2 has it since 2022), so a call
# that may throw costs nothing until it does. Emscripten's JavaScript
# exceptions route each such call through JavaScript, which was most of a
# level frame's game logic in the browser.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The compatibility header's <experimental/coroutine> and EM_ASM's $0 are
# what this toolchain offers; its warnings about them say nothing to fix.
list(APPEND FARM_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
# -O3 with WebAssembly's SIMD instructions (which every browser with WebGL 2
# has), without link-time optimisation: a build in CI's time budget.
set(CMAKE_CXX_FLAGS_RELEASE "-O3 -msimd128 -DNDEBUG")
add_link_options($<$<CONFIG:Release>:-O3> $<$<CONFIG:Release>:-msimd128>)
