# Which folder may include which. Run as: cmake -DSOURCE_DIR=<repo> -P include_directions.cmake
#  - everything may use engine/; engine/ includes nothing of the game;
#  - nothing in core/, services/ or economy/ includes game/, map/ or forge/;
#  - a rules/ folder (and the rest of the rules library) includes only the standard library,
#    nlohmann-json, the SDL-free engine base and other rules headers.
# Prints every offending line as file:line: include, and fails when there is one.

cmake_minimum_required(VERSION 3.25)

set(lower_folders core services economy)
set(upper_folders game map forge)
# Back-includes that are known and on their way out: files relative to the source folder. None now.
set(known_back_includes "")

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

set(problems "")

function(check_file relative)
  file(STRINGS "${SOURCE_DIR}/${relative}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  string(REGEX MATCH "^[^/]+" folder "${relative}")
  set(in_rules FALSE)
  if(relative MATCHES "/rules/" OR relative IN_LIST rules_files)
    set(in_rules TRUE)
  endif()
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[\"<]([^\">]+)[\">]" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    set(quoted FALSE)
    if(line MATCHES "\"")
      set(quoted TRUE)
    endif()
    string(REGEX MATCH "^[^/]+" target_folder "${target}")
    set(bad "")
    if(quoted AND folder STREQUAL "engine" AND NOT target_folder STREQUAL "engine")
      set(bad "the engine knows nothing of the game")
    endif()
    if(quoted AND folder IN_LIST lower_folders AND target_folder IN_LIST upper_folders
       AND NOT relative IN_LIST known_back_includes)
      set(bad "${folder}/ must not include ${target_folder}/ (use a callback, an event or a flag)")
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
      set(problems "${problems}${relative}: #include ${target}: ${bad}\n" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

set(folders engine core game map forge roulette daily_reward economy tutorial services decoration)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(relative IN LISTS files)
    check_file("${relative}")
  endforeach()
endforeach()
foreach(relative IN LISTS rules_files)
  check_file("${relative}")
endforeach()

if(problems)
  message(FATAL_ERROR "Include directions broken:\n${problems}")
endif()
message(STATUS "Include directions hold")
