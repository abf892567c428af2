# Which folder may include which. Run as: cmake -DSOURCE_DIR=<repo> -P include_directions.cmake
#  - the layers run one way: engine/ < core/ < services/ < economy/ < the subsystems; a folder
#    includes its own layer and those below it, never one above;
#  - a subsystem never includes another one (they meet through interfaces in core/, callbacks, events);
#  - engine/ includes nothing of the game;
#  - a rules/ folder (and the rest of the rules library) includes only the standard library,
#    nlohmann-json, the SDL-free engine base and other rules headers.
# Prints every offending line as file: #include target: why, and fails when there is one.

cmake_minimum_required(VERSION 3.25)

set(layers engine core services economy)
set(subsystems game map forge roulette daily_reward tutorial decoration home)
# Back-includes that are known and on their way out: files relative to the source folder.
set(known_back_includes core/glintfall_manager.cpp)

# What the rules library may include besides other rules/ folders.
set(rules_headers
  core/file_utils.h core/game_configuration.h core/game_configuration_json.h
  game/common/game_state.h game/common/goal.h game/common/level.h game/common/level_json.h
  engine/resources/asset_locator.h engine/time/date_time.h engine/util/log.h engine/util/number_text.h
  engine/util/random.h engine/core/core_log.h)
set(rules_files
  core/file_utils.h core/game_configuration.h core/game_configuration_json.h core/game_configuration.cpp
  game/common/game_state.h game/common/game_state.cpp game/common/goal.h game/common/goal.cpp
  game/common/level.h game/common/level.cpp game/common/level_json.h game/common/level_json.cpp)

# The layer of a folder: its place in `layers`, or one above them all for a subsystem; -1 for
# anything else (the standard library, SDL, the tools and the tests are not checked).
function(layer_of folder out)
  list(FIND layers "${folder}" index)
  if(index EQUAL -1 AND folder IN_LIST subsystems)
    list(LENGTH layers index)
  endif()
  set(${out} ${index} PARENT_SCOPE)
endfunction()

set(problems "")

function(check_file relative)
  file(STRINGS "${SOURCE_DIR}/${relative}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  string(REGEX MATCH "^[^/]+" folder "${relative}")
  layer_of("${folder}" layer)
  set(in_rules FALSE)
  if(relative MATCHES "/rules/" OR relative IN_LIST rules_files)
    set(in_rules TRUE)
  endif()
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[\"<]([^\">]+)[\">]" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    set(quoted FALSE)
    if(line MATCHES "\"")
      set(quoted TRUE)
    endif()
    string(REGEX MATCH "^[^/]+" target_folder "${target}")
    layer_of("${target_folder}" target_layer)
    set(bad "")
    if(quoted AND folder STREQUAL "engine" AND NOT target_folder STREQUAL "engine")
      set(bad "the engine knows nothing of the game")
    elseif(quoted AND NOT relative IN_LIST known_back_includes AND layer GREATER_EQUAL 0
           AND target_layer GREATER layer)
      set(bad "${folder}/ is below ${target_folder}/ (use an interface in core/, a callback or an event)")
    elseif(quoted AND NOT relative IN_LIST known_back_includes AND folder IN_LIST subsystems
           AND target_folder IN_LIST subsystems AND NOT target_folder STREQUAL folder)
      set(bad "a subsystem never includes another (use an interface in core/, a callback or an event)")
    endif()
    if(in_rules)
      if(line MATCHES "<SDL" OR target MATCHES "^SDL")
        set(bad "the rules need no SDL")
      elseif(quoted AND NOT target MATCHES "/rules/" AND NOT target MATCHES "^engine/json/"
             AND NOT target IN_LIST rules_headers)
        set(bad "the rules include only the rules, the level model, the configuration and the SDL-free engine base")
      endif()
    endif()
    if(bad)
      string(APPEND found "${relative}: #include ${target}: ${bad}\n")
    endif()
  endforeach()
  set(problems "${problems}${found}" PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS layers subsystems)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(SORT files)
  foreach(relative IN LISTS files)
    check_file("${relative}")
  endforeach()
endforeach()
foreach(relative IN LISTS rules_files)
  if(EXISTS "${SOURCE_DIR}/${relative}")
    check_file("${relative}")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "Include directions broken:\n${problems}")
endif()
message(STATUS "Include directions hold")
