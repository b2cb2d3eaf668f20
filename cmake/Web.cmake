# The web build's libraries, in place of the desktop's find_package calls:
# SDL2 and Box2D compiled for WebAssembly from Debian's source packages (once,
# by tools/web-deps, kept in a cache folder outside the clone), the header-only
# libraries from the system, WebGL 2 as the GL and the compiler's OpenAL on Web Audio.

set(BALLGAME_WEB_DEPS "" CACHE PATH
    "SDL2 and Box2D built for WebAssembly (empty: tools/web-deps' cache folder, built there when missing)")
if(BALLGAME_WEB_DEPS)
  set(web_deps "${BALLGAME_WEB_DEPS}")
else()
  execute_process(COMMAND "${PROJECT_SOURCE_DIR}/tools/web-deps" --prefix
                  OUTPUT_VARIABLE web_deps OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT BALLGAME_WEB_DEPS OR NOT EXISTS "${web_deps}/lib/libSDL2.a" OR NOT EXISTS "${web_deps}/lib/libbox2d.a")
  # tools/web-deps returns at once when its folder is built.
  execute_process(COMMAND "${PROJECT_SOURCE_DIR}/tools/web-deps" "${web_deps}" RESULT_VARIABLE deps_result)
  if(NOT deps_result EQUAL 0)
    message(FATAL_ERROR "tools/web-deps failed: the web build needs SDL2 and Box2D for WebAssembly")
  endif()
endif()
message(STATUS "SDL2 and Box2D for WebAssembly: ${web_deps}")

# Debian's emscripten runs its JS optimiser on the system's node, which finds
# Debian's node modules (acorn) only when told where they are.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Exceptions are part of the game's error handling (the save reader catches
# them). They are the JavaScript kind: the browser's main loop starts by
# unwinding the program's stack with a JavaScript throw, which WebAssembly's
# own exceptions would treat as an error and run every destructor for,
# freeing the running game.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The compiler's C++ library (libc++ 13) lacks <coroutine> under that name
# and floating-point to_chars/from_chars: small stand-ins fill the gap.
set(web_compat "${PROJECT_SOURCE_DIR}/src/platform/web/compat")
include_directories(BEFORE SYSTEM "${web_compat}")
add_compile_options("SHELL:-include ${web_compat}/FloatCharconv.h")

# GLM, nlohmann-json and stb are header-only: their system folders, and only
# those, join the include path (the rest of /usr/include is not for WebAssembly).
set(web_headers "${PROJECT_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir glm nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (tools/install-deps installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${web_headers}")

add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION "${web_deps}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include/SDL2")
# The page links SDL in: the engine's SDL table points at it directly.
add_library(ballgame_sdl INTERFACE)
target_link_libraries(ballgame_sdl INTERFACE SDL2::SDL2)

add_library(box2d::box2d STATIC IMPORTED)
set_target_properties(box2d::box2d PROPERTIES
  IMPORTED_LOCATION "${web_deps}/lib/libbox2d.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include")

# OpenGL ES 3.0 is WebGL 2, nothing older. The GL layer is kept from its
# start-up round trips to the browser's GPU process, each one a wait of the
# page's thread: it enables no extension by itself (it would ask for every one
# the browser lists, some 30 calls; the renderer enables the one it uses,
# KHR_parallel_shader_compile, itself), keeps no error bookkeeping of its own
# beside the browser's, and lists the extensions in WebGL's names only.
add_library(ballgame_gl INTERFACE)
target_link_options(ballgame_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_TRACK_ERRORS=0
                    -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0)

# OpenAL is the compiler's, playing through Web Audio.
add_library(ballgame_al INTERFACE)
target_link_options(ballgame_al INTERFACE -lopenal)
