# The browser build's output: build/web/ holds our own page (index.html) beside the game as
# rimguard.js and rimguard.wasm, with the UI font the native build finds packed into the
# page's file system.
set(RG_WEB_OUTPUT "${CMAKE_BINARY_DIR}" CACHE PATH "Where the page is written")
execute_process(COMMAND fc-match -f "%{file}" "DejaVu Sans:bold" OUTPUT_VARIABLE RG_WEB_FONT)
if(NOT EXISTS "${RG_WEB_FONT}")
  message(FATAL_ERROR "no bold sans font found through fontconfig for the page")
endif()

target_link_options(rimguard PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFETCH=1 -lidbfs.js
  # SDL's browser audio resumes its context on the first touch or key through these helpers
  # (listed in a file: CMake would double the '$' of their names).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-functions.txt"
  -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=[callMain,FS,IDBFS]"
  --embed-file "${RG_WEB_FONT}@/fonts/ui.ttf")
set_target_properties(rimguard PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${RG_WEB_OUTPUT})
add_custom_command(TARGET rimguard POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/app/web/index.html ${RG_WEB_OUTPUT}/)
