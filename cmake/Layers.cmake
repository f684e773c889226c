# The engine's modules and the game's folders, each a library that links only the layers below
# it. A layer's headers live in <dir>/include/<dir>/, so a layer sees exactly the headers of what
# it links and an include past its layer is refused by the compiler. The desktop and the browser
# builds both define the layers here; RUNWAY_WEB picks the browser's back ends.
#
# runway_layer(<target> DIRS <dir>... LINKS <target>... [PRIVATE_LINKS <target>...] [SOURCES <file>...])
# Every .cpp directly in a DIR belongs to the layer; adding a file needs no edit here.
function(runway_layer name)
  cmake_parse_arguments(L "" "" "DIRS;LINKS;PRIVATE_LINKS;SOURCES;EXCLUDE" ${ARGN})
  set(sources ${L_SOURCES})
  set(includes)
  foreach(dir ${L_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/include)
      list(APPEND includes ${CMAKE_SOURCE_DIR}/${dir}/include)
    endif()
  endforeach()
  foreach(file ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${includes})
  target_link_libraries(${name} PUBLIC runway_warnings ${L_LINKS} PRIVATE ${L_PRIVATE_LINKS})
  target_precompile_headers(${name} REUSE_FROM runway_precompiled)
endfunction()

# Header-only libraries every layer may use.
add_library(runway_header_libraries INTERFACE)
target_link_libraries(runway_header_libraries INTERFACE nlohmann_json::nlohmann_json glm::glm)

# The standard and header-only library headers nearly every file includes, parsed once per build
# into one precompiled header that every layer (and the binaries built on them) reuses. Only
# outside headers go in, so the layers' include checks still hold.
set(RUNWAY_PRECOMPILED_HEADERS <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <stdexcept> <string> <string_view> <utility> <vector> <nlohmann/json.hpp> <glm/glm.hpp>
  <glm/gtc/quaternion.hpp>)
# A file that sees SDL may not change the header's macros or threading, so every desktop file is
# built with SDL's _REENTRANT, and SDL_mixer's flags lose those of its private fluidsynth
# (-pthread, _XOPEN_SOURCE=600, _DEFAULT_SOURCE), which only fluidsynth's own headers need.
if(TARGET PkgConfig::SDL2_MIXER)
  target_compile_definitions(runway_header_libraries INTERFACE _REENTRANT)
  get_target_property(mixer_flags PkgConfig::SDL2_MIXER INTERFACE_COMPILE_OPTIONS)
  list(REMOVE_ITEM mixer_flags -pthread -D_DEFAULT_SOURCE -D_XOPEN_SOURCE=600)
  set_target_properties(PkgConfig::SDL2_MIXER PROPERTIES INTERFACE_COMPILE_OPTIONS "${mixer_flags}")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled.cpp CONTENT "// Carries the layers' precompiled header.\n")
add_library(runway_precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_link_libraries(runway_precompiled PRIVATE runway_warnings runway_header_libraries)
target_precompile_headers(runway_precompiled PRIVATE ${RUNWAY_PRECOMPILED_HEADERS})

# Engine: core; then tween, assets, store, physics on core; scene on assets; render on scene;
# anim and text below ui; ui; the platform services above ui and physics (the frame driver runs
# the physics step), and the ads above those.
runway_layer(engine_core DIRS engine/core LINKS runway_header_libraries)
runway_layer(engine_tween DIRS engine/tween LINKS engine_core)
runway_layer(engine_assets DIRS engine/assets LINKS engine_core PRIVATE_LINKS runway_stb)
runway_layer(engine_physics DIRS engine/physics LINKS engine_core)
if(RUNWAY_WEB)
  runway_layer(engine_store DIRS engine/store LINKS engine_core EXCLUDE engine/store/KeyValueStore.cpp
    SOURCES ${CMAKE_SOURCE_DIR}/engine/platform/web/BrowserKeyValueStore.cpp)
else()
  runway_layer(engine_store DIRS engine/store LINKS engine_core PRIVATE_LINKS PkgConfig::SQLITE)
endif()
runway_layer(engine_scene DIRS engine/scene LINKS engine_assets)
# Character models: a glTF reader on the content errors, below everything that draws. The page
# carries its models compressed (EXT_meshopt_compression); the decoders are vendored so the
# desktop and the browser read them with the same code.
add_library(runway_meshopt_decoders STATIC third_party/meshoptimizer/vertexcodec.cpp
  third_party/meshoptimizer/indexcodec.cpp third_party/meshoptimizer/vertexfilter.cpp)
target_include_directories(runway_meshopt_decoders SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/third_party/meshoptimizer)
runway_layer(engine_model DIRS engine/model LINKS engine_assets PRIVATE_LINKS runway_meshopt_decoders)
runway_layer(engine_text DIRS engine/text LINKS engine_assets PRIVATE_LINKS runway_stb)
runway_layer(engine_render DIRS engine/render LINKS engine_scene engine_text PRIVATE_LINKS runway_stb)
runway_layer(engine_anim DIRS engine/anim LINKS engine_render)
runway_layer(engine_ui DIRS engine/ui LINKS engine_anim engine_tween engine_text)
runway_layer(engine_platform DIRS engine/platform LINKS engine_ui engine_physics)
runway_layer(engine_ads DIRS engine/platform/ads LINKS engine_platform)

# Game: foundation, wardrobe, the stage's rig and the ads below the match. The match climbs from
# its flow (the save, the rules, the level choice and the spine every other part calls) through
# the stage and the screens to the popups; the flow and the stage reach the layers above them
# only through MatchStage and StageScreens, which the top layer binds. The content checks and
# the component registry sit on top.
runway_layer(game_foundation DIRS game/foundation LINKS engine_ui)
runway_layer(game_wardrobe DIRS game/wardrobe LINKS game_foundation)
runway_layer(game_rig DIRS game/stage/rig LINKS engine_anim)
runway_layer(game_monetization DIRS game/monetization LINKS game_foundation engine_ads)
runway_layer(game_flow DIRS game/flow LINKS game_wardrobe game_monetization engine_store)
runway_layer(game_stage DIRS game/stage LINKS game_flow game_rig engine_physics engine_model)
runway_layer(game_ui DIRS game/ui LINKS game_stage)
runway_layer(game_popups DIRS game/ui/popups LINKS game_ui)
runway_layer(game_content DIRS game/content LINKS game_popups)
runway_layer(game DIRS game LINKS game_content)

# The session, flags, input drivers and the simulator; main.cpp alone makes the binary, so
# tests can run a session in-process.
runway_layer(app DIRS app app/simulate LINKS game PRIVATE_LINKS CLI11::CLI11 EXCLUDE app/main.cpp)
