# The browser build's libraries, under the native build's target names so that the layers
# link the same way. SDL2, Bullet and SQLite were built with emscripten from Debian's sources
# (scripts/web-deps, into RG_WEB_DEPS); the header-only libraries come from the system, each
# exposed alone so that no system header reaches the browser's compiler.
set(RG_WEB_DEPS "${CMAKE_BINARY_DIR}/../web-deps/prefix" CACHE PATH "scripts/web-deps' prefix")
if(NOT EXISTS "${RG_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${RG_WEB_DEPS}: run scripts/web-deps first")
endif()

set(headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY ${headers})
foreach(dir nlohmann glm stb)
  file(CREATE_LINK /usr/include/${dir} ${headers}/${dir} SYMBOLIC)
endforeach()

function(rg_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()

rg_web_library(nlohmann_json::nlohmann_json ${headers})
rg_web_library(glm::glm ${headers})
rg_web_library(PkgConfig::STB ${headers})
target_link_libraries(PkgConfig::STB INTERFACE ${RG_WEB_DEPS}/lib/libstb.a)
rg_web_library(SDL2::SDL2 ${RG_WEB_DEPS}/include ${RG_WEB_DEPS}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${RG_WEB_DEPS}/lib/libSDL2.a)
rg_web_library(SQLite::SQLite3 ${RG_WEB_DEPS}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${RG_WEB_DEPS}/lib/libsqlite3.a)
add_library(rg_bullet INTERFACE)
target_include_directories(rg_bullet SYSTEM INTERFACE ${RG_WEB_DEPS}/include/bullet)
target_link_libraries(rg_bullet INTERFACE ${RG_WEB_DEPS}/lib/libBulletDynamics.a
  ${RG_WEB_DEPS}/lib/libBulletCollision.a ${RG_WEB_DEPS}/lib/libLinearMath.a)
# The browser gives WebGL 2 and fetch in place of OpenGL, EGL, fontconfig and libcurl; there are
# no threads.
foreach(name Threads::Threads OpenGL::OpenGL OpenGL::EGL Fontconfig::Fontconfig CURL::libcurl)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
endforeach()

include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)

# The tuning file's parser reports bad input by exception; the browser's own exceptions keep
# that cheap.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
