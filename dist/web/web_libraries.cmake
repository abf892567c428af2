# The libraries of the web target, built from Debian's source packages into one prefix by
# scripts/web.sh. Linked by their full paths: emcc reads -lSDL2 as a request for its own port, which
# would download.
set(GLINTFALL_WEB_DEPS "" CACHE PATH "Prefix of the web target's libraries (scripts/web.sh makes it)")
if(NOT EXISTS "${GLINTFALL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "GLINTFALL_WEB_DEPS must name the prefix scripts/web.sh builds")
endif()
set(GLINTFALL_TESTS OFF CACHE BOOL "" FORCE)
set(GLINTFALL_BENCH OFF CACHE BOOL "" FORCE)

function(glintfall_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${ARGN})
    list(APPEND files ${GLINTFALL_WEB_DEPS}/lib/${lib})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${GLINTFALL_WEB_DEPS}/include;${GLINTFALL_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()
glintfall_web_library(SDL2::SDL2 libSDL2.a)
glintfall_web_library(SDL2_image::SDL2_image libSDL2_image.a)
glintfall_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a)
glintfall_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
glintfall_web_library(SQLite::SQLite3 libsqlite3.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${GLINTFALL_WEB_DEPS}/include")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The game reports faults by exceptions in a few places (JSON parsing): keep them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The C++20 parts its libc++ lacks.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/dist/web/compat)
