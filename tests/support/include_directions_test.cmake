# Plants one include at a time in a small tree and runs the include check over it: every
# back-include, a subsystem reaching into another and the engine reaching into the game must fail,
# the directions that hold must pass.
# Run as: cmake -DCHECK=<include_directions.cmake> -DSCRATCH=<empty folder> -P include_directions_test.cmake

cmake_minimum_required(VERSION 3.25)

# file that gets the include | what it includes | pass or fail
set(cases
  "engine/core/planted.h|core/prefs.h|fail"
  "core/planted.cpp|services/ads_manager.h|fail"
  "core/ui/planted.cpp|economy/coins_system.h|fail"
  "core/planted.h|home/home_scene.h|fail"
  "services/planted.cpp|economy/coins_system.h|fail"
  "services/planted.h|game/scenes/game_scene.h|fail"
  "economy/planted.cpp|map/level_scene.h|fail"
  "economy/planted.cpp|home/settings_popup.h|fail"
  "tutorial/planted.cpp|game/scenes/game_scene.h|fail"
  "map/planted.cpp|forge/forge_scene.h|fail"
  "home/planted.cpp|roulette/roulette_manager.h|fail"
  "game/rules/planted.cpp|engine/render/renderer.h|fail"
  "core/planted.cpp|engine/core/engine.h|pass"
  "services/planted.cpp|core/ui/ui_base.h|pass"
  "economy/planted.cpp|services/ads_manager.h|pass"
  "game/planted.cpp|economy/coins_system.h|pass"
  "home/planted.cpp|home/home_scene.h|pass"
  "tutorial/planted.cpp|core/level_map.h|pass"
  "tools/planted.cpp|game/scenes/game_scene.h|pass")

set(failures "")
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 target)
  list(GET parts 2 expected)
  file(REMOVE_RECURSE "${SCRATCH}")
  file(WRITE "${SCRATCH}/${file}" "#pragma once\n\n#include <string>\n#include \"${target}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SCRATCH} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "fail")
    if(result EQUAL 0)
      string(APPEND failures "${file} including ${target} passed the check\n")
    elseif(NOT output MATCHES "${file}: #include ${target}")
      string(APPEND failures "${file} including ${target} failed without naming the line:\n${output}\n")
    endif()
  elseif(NOT result EQUAL 0)
    string(APPEND failures "${file} including ${target} failed the check:\n${output}\n")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "Every planted back-include fails the check")
