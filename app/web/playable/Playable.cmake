# The playable ad, runway-duel-playable.html: one level of the game with its own content only, in
# one page small enough for ad networks (the `playable` preset builds it at -Oz). The settings:
set(RUNWAY_PLAYABLE_LEVEL level01 CACHE STRING "The level the playable plays (a file of content/data/Level, without .json)")
set(RUNWAY_PLAYABLE_STORE_URL "https://play.google.com/store/apps/details?id=com.runwayduel.game"
    CACHE STRING "Where the playable's install button leads")
set(RUNWAY_PLAYABLE_ADAPTER mraid CACHE STRING "How the playable speaks to its ad container: mraid or exitapi")
set_property(CACHE RUNWAY_PLAYABLE_ADAPTER PROPERTY STRINGS mraid exitapi)
set(RUNWAY_PLAYABLE_END_SECONDS 75 CACHE STRING "Seconds of play after which the end card shows, mid-match or not")
set(RUNWAY_PLAYABLE_RESULT_SECONDS 3 CACHE STRING "Seconds the match's result stays on before the end card")

set(playable_dir ${CMAKE_SOURCE_DIR}/app/web/playable)
set(playable_adapter ${playable_dir}/adapters/${RUNWAY_PLAYABLE_ADAPTER}.js)
if(NOT EXISTS ${playable_adapter})
  message(FATAL_ERROR "RUNWAY_PLAYABLE_ADAPTER is '${RUNWAY_PLAYABLE_ADAPTER}': no such adapter in ${playable_dir}/adapters "
                      "(mraid or exitapi)")
endif()
find_program(RUNWAY_NODE node REQUIRED)
find_program(RUNWAY_PYTHON python3 REQUIRED)

set(playable_content ${CMAKE_BINARY_DIR}/playable-content)
add_custom_command(OUTPUT ${playable_content}.stamp
  COMMAND ${RUNWAY_PYTHON} ${playable_dir}/stage-playable.py ${RUNWAY_WEB_CONTENT} ${CMAKE_SOURCE_DIR}/content/models
          ${RUNWAY_PLAYABLE_LEVEL} ${playable_content}
  # Cut down from the page's, its JSON no longer matches the page's baked file: it reads the JSON.
  COMMAND ${CMAKE_COMMAND} -E rm -f ${playable_content}/content.baked
  COMMAND ${CMAKE_COMMAND} -E touch ${playable_content}.stamp
  DEPENDS ${RUNWAY_WEB_CONTENT_STAMP} ${playable_dir}/stage-playable.py
  COMMENT "Staging the playable's level")
add_custom_target(runway-playable-content DEPENDS ${playable_content}.stamp)

# Built as a module the page starts itself, once the container is ready, from the unpacked wasm.
set(playable_link
  -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=RunwayGame
  -sEXPORTED_FUNCTIONS=_main,_runway_probe,_runway_set_frames,_runway_set_viewable,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString --preload-file ${playable_content}@/content)
string(REPLACE ";" " " playable_link "${playable_link}")
add_executable(runway-playable-game app/web/WebMain.cpp)
target_link_libraries(runway-playable-game PRIVATE app_web)
set_target_properties(runway-playable-game PROPERTIES OUTPUT_NAME game SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/playable
  LINK_FLAGS "${playable_link}" LINK_DEPENDS ${playable_content}.stamp)
add_dependencies(runway-playable-game runway-playable-content)

set(playable_page ${CMAKE_SOURCE_DIR}/build/web/runway-duel-playable.html)
set(game ${CMAKE_BINARY_DIR}/playable/game)
add_custom_command(OUTPUT ${playable_page}
  COMMAND ${RUNWAY_NODE} ${playable_dir}/pack.mjs --template ${playable_dir}/playable.html
          --game ${game}.js --wasm ${game}.wasm --data ${game}.data --hero ${playable_dir}/hero.jpg --adapter ${playable_adapter}
          --store-url ${RUNWAY_PLAYABLE_STORE_URL} --end-seconds ${RUNWAY_PLAYABLE_END_SECONDS}
          --result-seconds ${RUNWAY_PLAYABLE_RESULT_SECONDS} --out ${playable_page}
  DEPENDS runway-playable-game ${playable_dir}/pack.mjs ${playable_dir}/playable.html ${playable_dir}/hero.jpg ${playable_adapter}
  COMMENT "Packing the playable ad" VERBATIM)
add_custom_target(runway-playable ALL DEPENDS ${playable_page})
