# The page: the game as glintfall.js/.wasm, its assets packed in glintfall.data, and the files around
# it. scripts/web.sh copies the result into a folder of static files.
set(GLINTFALL_WEB_DIR ${CMAKE_SOURCE_DIR}/dist/web)
set(GLINTFALL_WEB_ASSETS ${CMAKE_BINARY_DIR}/web-assets)
# The packed assets: the source folder without what only the desktop reads.
add_custom_target(glintfall_web_assets
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${GLINTFALL_WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${GLINTFALL_WEB_ASSETS}
  COMMENT "Gathering the assets for the page")
add_dependencies(glintfall glintfall_web_assets)
target_link_options(glintfall PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
  "-sEXPORTED_FUNCTIONS=['_main','_glintfall_status','_glintfall_tree']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','addRunDependency','removeRunDependency']"
  --pre-js ${GLINTFALL_WEB_DIR}/pre.js --js-library ${GLINTFALL_WEB_DIR}/library.js
  --preload-file ${GLINTFALL_WEB_ASSETS}@/assets)
set_property(TARGET glintfall APPEND PROPERTY LINK_DEPENDS ${GLINTFALL_WEB_DIR}/pre.js ${GLINTFALL_WEB_DIR}/library.js)
