# The browser build: the same engine, game and app layers with the web back ends
# (engine/platform/web, app/web), linked twice: a page (index.html with its .js, .wasm and .data beside
# it) and one self-contained runway-duel.html that opens from a file: URL.

# Header-only libraries come from the Debian include folders; the whole of /usr/include would
# shadow emscripten's own system headers, so only these folders are let in.
set(RUNWAY_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${RUNWAY_HOST_HEADERS})
foreach(dir nlohmann glm stb tiny_gltf.h CLI)
  file(CREATE_LINK /usr/include/${dir} ${RUNWAY_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

include(cmake/Warnings.cmake)
# The prebuilt system libraries offer exceptions through JavaScript only (no wasm exception variant).
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
add_library(runway_stb INTERFACE)
target_include_directories(runway_stb SYSTEM INTERFACE ${RUNWAY_HOST_HEADERS}/stb)

set(RUNWAY_WEB ON)
include(cmake/Layers.cmake)
target_include_directories(runway_header_libraries SYSTEM INTERFACE ${RUNWAY_HOST_HEADERS})
target_include_directories(runway_header_libraries INTERFACE ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)

# The browser's back ends: only these use the browser's GL, input and audio.
runway_layer(engine_render_gles DIRS engine/render/gles LINKS engine_anim PRIVATE_LINKS runway_stb engine_model)
runway_layer(engine_platform_web DIRS engine/platform/web LINKS engine_platform engine_store
  EXCLUDE engine/platform/web/BrowserKeyValueStore.cpp)
runway_layer(app_web DIRS app/web LINKS app engine_platform_web engine_render_gles EXCLUDE app/web/WebMain.cpp)

set(RUNWAY_WEB_FONT ${CMAKE_SOURCE_DIR}/content/fonts/DejaVuSans-Bold.ttf)
# What the page carries, staged from content/ whenever a file there changes.
file(GLOB_RECURSE RUNWAY_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(RUNWAY_WEB_CONTENT ${CMAKE_BINARY_DIR}/web-content)
set(RUNWAY_WEB_CONTENT_STAMP ${CMAKE_BINARY_DIR}/web-content.stamp)
# The page starts from baked content (content/content.baked in its files). A build cannot run
# what emscripten makes, so the desktop game of the same checkout checks and bakes it; bash
# tools/bootstrap.sh web builds that first.
set(RUNWAY_HOST_GAME ${CMAKE_SOURCE_DIR}/build/release/runway-duel CACHE FILEPATH
  "The desktop game, which checks and bakes the page's content")
if(NOT EXISTS ${RUNWAY_HOST_GAME})
  message(FATAL_ERROR "The page's content is baked by the desktop game, and ${RUNWAY_HOST_GAME} is not built: "
                      "cmake --preset release && cmake --build --preset release --target runway-duel")
endif()
add_custom_command(OUTPUT ${RUNWAY_WEB_CONTENT_STAMP}
  COMMAND bash ${CMAKE_SOURCE_DIR}/app/web/stage-content.sh ${CMAKE_SOURCE_DIR}/content ${RUNWAY_WEB_FONT} ${RUNWAY_WEB_CONTENT}
  COMMAND ${RUNWAY_HOST_GAME} check-content ${CMAKE_SOURCE_DIR}/content --bake ${RUNWAY_WEB_CONTENT}/content.baked
  COMMAND ${CMAKE_COMMAND} -E touch ${RUNWAY_WEB_CONTENT_STAMP}
  DEPENDS ${RUNWAY_CONTENT_FILES} ${CMAKE_SOURCE_DIR}/app/web/stage-content.sh ${RUNWAY_HOST_GAME}
  COMMENT "Staging and baking the page's content")
add_custom_target(runway-web-content DEPENDS ${RUNWAY_WEB_CONTENT_STAMP})

set(RUNWAY_WEB_LINK
  -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc
  -sENVIRONMENT=web -sEXPORTED_FUNCTIONS=_main,_runway_probe,_runway_set_frames,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -sMINIFY_HTML=0 --shell-file ${CMAKE_SOURCE_DIR}/app/web/shell.html)
string(REPLACE ";" " " RUNWAY_WEB_LINK_TEXT "${RUNWAY_WEB_LINK}")

add_executable(runway-page app/web/WebMain.cpp)
target_link_libraries(runway-page PRIVATE app_web)
set_target_properties(runway-page PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_SOURCE_DIR}/build/web
  LINK_FLAGS "${RUNWAY_WEB_LINK_TEXT} --preload-file ${RUNWAY_WEB_CONTENT}@/content"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/shell.html;${RUNWAY_WEB_CONTENT_STAMP}")
add_dependencies(runway-page runway-web-content)

# The single file is packed from a page linked on its own (its script and wasm beside it): the
# wasm and the content go in gzipped, so the page stays small once served gzipped, and the page
# unpacks the content while the wasm compiles (app/web/page-loader.js).
set(RUNWAY_WEB_MAX_GZIP_BYTES 2000000 CACHE STRING "The most runway-duel.html may take, gzipped at the strongest level")
set(single_dir ${CMAKE_BINARY_DIR}/single)
add_executable(runway-single app/web/WebMain.cpp)
target_link_libraries(runway-single PRIVATE app_web)
set_target_properties(runway-single PROPERTIES OUTPUT_NAME runway-duel SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${single_dir}
  LINK_FLAGS "${RUNWAY_WEB_LINK_TEXT} -sFORCE_FILESYSTEM=1 --pre-js ${CMAKE_SOURCE_DIR}/app/web/page-loader.js"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/shell.html;${CMAKE_SOURCE_DIR}/app/web/page-loader.js")
find_program(RUNWAY_PYTHON python3 REQUIRED)
set(single_page ${CMAKE_SOURCE_DIR}/build/web/runway-duel.html)
add_custom_command(OUTPUT ${single_page}
  COMMAND ${RUNWAY_PYTHON} ${CMAKE_SOURCE_DIR}/app/web/pack-page.py ${single_dir}/runway-duel.html ${single_dir}/runway-duel.js
          ${single_dir}/runway-duel.wasm ${RUNWAY_WEB_CONTENT} ${single_page} ${RUNWAY_WEB_MAX_GZIP_BYTES}
  DEPENDS runway-single ${RUNWAY_WEB_CONTENT_STAMP} ${CMAKE_SOURCE_DIR}/app/web/pack-page.py
  COMMENT "Packing the single-file page" VERBATIM)
add_custom_target(runway-single-page ALL DEPENDS ${single_page})
target_compile_definitions(runway-page PRIVATE RUNWAY_WEB_BAKED="/content/content.baked")
target_compile_definitions(runway-single PRIVATE RUNWAY_WEB_BAKED="/content/content.baked")

if(RUNWAY_PLAYABLE)
  include(app/web/playable/Playable.cmake)
endif()
