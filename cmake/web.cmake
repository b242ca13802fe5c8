# The browser build: the engine and the game with the WebGL 2 / Web Audio
# platform in src/platform/web, linked into build-web/site as farmstead.js,
# farmstead.wasm and farmstead.data (the baked assets).
set(FARM_WEB_ASSETS ${CMAKE_BINARY_DIR}/assets
    CACHE PATH "The assets for the browser (scripts/web.sh makes them)")
set(FARM_SITE_DIR ${CMAKE_BINARY_DIR}/site)
if(NOT EXISTS ${FARM_WEB_ASSETS}/scenes/build.json)
  message(FATAL_ERROR "no baked assets in ${FARM_WEB_ASSETS}: run scripts/web.sh")
endif()

# The platform parts that need no SDL, SQLite or zlib, and the browser's own.
file(GLOB FARM_WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
list(APPEND FARM_WEB_PLATFORM_SOURCES
  src/platform/letterbox.cpp src/platform/platform_log.cpp src/platform/memory_profile_store.cpp
  src/platform/headless_audio_backend.cpp src/platform/null_render_backend.cpp
  src/platform/headless_device.cpp
  src/platform/overlay_painter.cpp src/platform/sandbox_ad_network.cpp
  src/platform/sandbox_video_ads.cpp src/platform/sandbox_store.cpp src/platform/system_clock.cpp
  src/platform/page_packer.cpp src/platform/text_layout.cpp
  src/platform/press_release.cpp src/platform/screenshot_device.cpp src/platform/share_notice.cpp
  src/platform/url_policy.cpp)
add_library(farm_platform STATIC ${FARM_WEB_PLATFORM_SOURCES})
target_compile_options(farm_platform PRIVATE ${FARM_WARNINGS})
target_compile_definitions(farm_platform PUBLIC FARM_DEFAULT_ASSET_DIR="/assets")
target_link_libraries(farm_platform PUBLIC farm_engine PRIVATE nlohmann_json::nlohmann_json)

add_library(farm_app STATIC src/app/start_scene.cpp src/app/profile_notice.cpp
                            src/app/log_printer.cpp src/app/app_options.cpp)
target_compile_options(farm_app PRIVATE ${FARM_WARNINGS})
target_link_libraries(farm_app PUBLIC farm_game farm_platform)

add_executable(farmstead src/app/web_main.cpp)
target_compile_options(farmstead PRIVATE ${FARM_WARNINGS})
target_link_libraries(farmstead PRIVATE farm_app nlohmann_json::nlohmann_json)
set_target_properties(farmstead PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FARM_SITE_DIR} SUFFIX ".js")
# Everything the game reads, at /assets in the browser's file system.
file(GLOB_RECURSE FARM_WEB_ASSET_FILES CONFIGURE_DEPENDS ${FARM_WEB_ASSETS}/*)
set_property(TARGET farmstead APPEND PROPERTY LINK_DEPENDS ${FARM_WEB_ASSET_FILES})
target_link_options(farmstead PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_farm_state_dump,_farm_world_to_page,_farm_frame,_farm_hold,_farm_step,_farm_heap_in_use
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  --preload-file ${FARM_WEB_ASSETS}@/assets
  --js-library ${CMAKE_SOURCE_DIR}/src/platform/web/farm_web.js)
set_property(TARGET farmstead APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/web/farm_web.js)

# The page, its manifest, service worker and icons from web/.
add_custom_target(farm_site ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/web -DDST=${FARM_SITE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/copy_site.cmake
  COMMENT "Copying the page into ${FARM_SITE_DIR}")
# The page names the build after what the game's files hold.
add_dependencies(farm_site farmstead)
