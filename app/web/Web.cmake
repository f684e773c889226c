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
  -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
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

# The single file carries its content beside the script rather than inside the wasm, so the
# page unpacks it while the wasm compiles (app/web/content-loader.js).
add_executable(runway-single app/web/WebMain.cpp)
target_link_libraries(runway-single PRIVATE app_web)
set_target_properties(runway-single PROPERTIES OUTPUT_NAME runway-duel SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_SOURCE_DIR}/build/web
  LINK_FLAGS "${RUNWAY_WEB_LINK_TEXT} -sSINGLE_FILE=1 -sFORCE_FILESYSTEM=1 --pre-js ${CMAKE_SOURCE_DIR}/app/web/content-loader.js"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/shell.html;${CMAKE_SOURCE_DIR}/app/web/content-loader.js;${CMAKE_SOURCE_DIR}/app/web/embed-content.py;${RUNWAY_WEB_CONTENT_STAMP}")
find_program(RUNWAY_PYTHON python3 REQUIRED)
add_custom_command(TARGET runway-single POST_BUILD
  COMMAND ${RUNWAY_PYTHON} ${CMAKE_SOURCE_DIR}/app/web/embed-content.py $<TARGET_FILE:runway-single> ${RUNWAY_WEB_CONTENT}
  COMMENT "Putting the content into the single-file page")
add_dependencies(runway-single runway-web-content)
target_compile_definitions(runway-page PRIVATE RUNWAY_WEB_BAKED="/content/content.baked")
target_compile_definitions(runway-single PRIVATE RUNWAY_WEB_BAKED="/content/content.baked")

if(RUNWAY_PLAYABLE)
  include(app/web/playable/Playable.cmake)
endif()
