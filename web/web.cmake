# The browser build (scripts/build-web.sh configures it with emcmake): the game's libraries as
# for the desktop, the browser's back-end in place of the desktop's machine-bound files, and the
# web program. SDL2, libpng and zlib come from QUORVEL_WEB_LIBS, the folders where
# scripts/web-libraries.sh built them from Debian's sources for WebAssembly.
set(QUORVEL_WEB_LIBS "" CACHE STRING "Folders of the WebAssembly builds of zlib, libpng and SDL2")

# Every object of a threaded WebAssembly program shares its memory: all are built with -pthread.
# No fast maths anywhere: tapes recorded here are verified by the native program.
add_compile_options(-pthread)
add_link_options(-pthread)

set(_web_includes)
set(_web_libs)
foreach(prefix ${QUORVEL_WEB_LIBS})
  # SDL2's own headers before emscripten's, whose SDL 1 headers clash with them.
  list(PREPEND _web_includes ${prefix}/include)
  file(GLOB _libs ${prefix}/lib/*.a)
  list(APPEND _web_libs ${_libs})
endforeach()
include_directories(BEFORE SYSTEM ${_web_includes})

add_library(quorvel_rules INTERFACE)
target_include_directories(quorvel_rules INTERFACE ${CMAKE_SOURCE_DIR}/src)

# The desktop's machine-bound files (the window, fontconfig, SDL_mixer, libcurl, Xlib, starting
# programs, the headless raster) stay out; src/platform/web stands in for them.
add_library(quorvel_platform STATIC)
quorvel_sources(quorvel_platform src/platform)
quorvel_sources(quorvel_platform src/platform/web)
get_target_property(_platform_sources quorvel_platform SOURCES)
list(FILTER _platform_sources EXCLUDE REGEX
     "src/platform/(sdl_[a-z_]*|fonts|sound|http|late_library|compose_table|renderer_choice|headless|virtual_pad)\\.cpp$")
set_target_properties(quorvel_platform PROPERTIES SOURCES "${_platform_sources}")
target_include_directories(quorvel_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quorvel_platform PUBLIC quorvel_rules ${_web_libs})

add_library(quorvel_engine STATIC)
quorvel_sources(quorvel_engine src/engine)
target_link_libraries(quorvel_engine PUBLIC quorvel_platform)
add_library(quorvel_records STATIC)
quorvel_sources(quorvel_records src/records)
target_link_libraries(quorvel_records PUBLIC quorvel_platform)
add_library(quorvel_world STATIC)
quorvel_sources(quorvel_world src/world)
target_link_libraries(quorvel_world PUBLIC quorvel_engine)
add_library(quorvel_core STATIC)
foreach(folder app menus game promo)
  quorvel_sources(quorvel_core src/${folder})
endforeach()
target_compile_definitions(quorvel_core PRIVATE QUORVEL_VERSION="${PROJECT_VERSION}")
target_link_libraries(quorvel_core PUBLIC quorvel_world quorvel_records quorvel_engine)

# quorvel.js and quorvel.wasm (plus the threads' worker script); the page is web/index.html.
add_executable(quorvel web/main.cpp)
target_link_libraries(quorvel PRIVATE quorvel_core)
target_link_options(quorvel PRIVATE
  -sUSE_SDL=0 -sMIN_WEBGL_VERSION=1 -sPTHREAD_POOL_SIZE=4 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=1073741824 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency
  -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0)
