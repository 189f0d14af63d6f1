# The game in a browser: Emscripten's build of the same sources, linked against the libraries that
# scripts/web-libs.sh builds, and the site around it (build-web/site): the page, the game's
# .js/.wasm/.data, and the music as a second package fetched once the game runs.
#
# The data are the native build's (its tools make them), so the web build needs one:
#   HOSHINAGI_WEB_PREFIX   the prefix scripts/web-libs.sh printed
#   HOSHINAGI_NATIVE_BUILD the native build directory (its game/ and install-support/)

set(HOSHINAGI_WEB_PREFIX "" CACHE PATH "Libraries built for the browser by scripts/web-libs.sh")
set(HOSHINAGI_NATIVE_BUILD "" CACHE PATH "The native build whose tools made the game's data")
# 128-bit SIMD lets the compiler widen our own pixel spans: a busy field frame takes 2.1 ms instead
# of 3.5. Every browser of the last years has it (Chrome 91, Firefox 89, Safari 16.4).
option(HOSHINAGI_WEB_SIMD "Compile the game's own code with WebAssembly's 128-bit SIMD" ON)
if(HOSHINAGI_WEB_SIMD)
  add_compile_options(-msimd128)
endif()
foreach(var HOSHINAGI_WEB_PREFIX HOSHINAGI_NATIVE_BUILD)
  if(NOT IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "${var} must name a directory (make web sets it)")
  endif()
endforeach()

# The same targets the native build gets from pkg-config. Libraries by full path: a bare -lSDL2
# asks Emscripten for its SDL port, which a frozen system cache cannot build.
set(WEB_LIB ${HOSHINAGI_WEB_PREFIX}/lib)
# Not as a system directory: Emscripten's own system headers hold an old SDL of the same names.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${HOSHINAGI_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${WEB_LIB}/libSDL2_ttf.a ${WEB_LIB}/libSDL2_mixer.a
  ${WEB_LIB}/libSDL2_image.a ${WEB_LIB}/libfreetype.a ${WEB_LIB}/libSDL2.a)
add_library(PkgConfig::PIXMAN INTERFACE IMPORTED)
target_include_directories(PkgConfig::PIXMAN SYSTEM INTERFACE ${HOSHINAGI_WEB_PREFIX}/include/pixman-1)
target_link_libraries(PkgConfig::PIXMAN INTERFACE ${WEB_LIB}/libpixman-1.a)

# SimpleIni is one header; emcc looks only in its own system root, so the header is put beside.
find_file(SIMPLEINI_HEADER SimpleIni.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${SIMPLEINI_HEADER} DESTINATION ${CMAKE_BINARY_DIR}/simpleini)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/simpleini)

set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_STAGE ${CMAKE_BINARY_DIR}/stage)
set(WEB_STAMP ${CMAKE_BINARY_DIR}/stage.stamp)
find_program(PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The files the game reads, laid out as installed (share/hoshinagi) with the font where the game
# looks for it, and the music that may come late apart from them.
file(GLOB_RECURSE WEB_GAME_FILES CONFIGURE_DEPENDS ${HOSHINAGI_NATIVE_BUILD}/game/data/*
  ${HOSHINAGI_NATIVE_BUILD}/game/sound/* ${HOSHINAGI_NATIVE_BUILD}/game/map/* ${HOSHINAGI_NATIVE_BUILD}/game/text/*)
add_custom_command(OUTPUT ${WEB_STAMP}
  COMMAND ${CMAKE_COMMAND} -DNATIVE_BUILD=${HOSHINAGI_NATIVE_BUILD} -DSTAGE=${WEB_STAGE} -DSITE=${WEB_SITE}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DPYTHON3=${PYTHON3} -DSTAMP=${WEB_STAMP} -P ${CMAKE_SOURCE_DIR}/cmake/web_stage.cmake
  DEPENDS ${WEB_GAME_FILES} ${CMAKE_SOURCE_DIR}/cmake/web_stage.cmake ${CMAKE_SOURCE_DIR}/tools/web/font_subset.py
    ${CMAKE_SOURCE_DIR}/dist/web/index.html ${HOSHINAGI_NATIVE_BUILD}/install-support/config.ini
  COMMENT "Staging the game's files for the browser")
add_custom_target(web_stage DEPENDS ${WEB_STAMP})

# Links the game for the page: its waits yield to the browser through ASYNCIFY, its files come
# preloaded into memory, the player's data go to IndexedDB (dist/web/pre.js).
function(hn_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE}
    LINK_DEPENDS "${WEB_STAMP};${CMAKE_SOURCE_DIR}/dist/web/pre.js;${CMAKE_SOURCE_DIR}/dist/web/sdl_runtime.js")
  add_dependencies(${target} web_stage)
  target_link_options(${target} PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=hoshinagi_sdl_runtime
      "SHELL:--js-library ${CMAKE_SOURCE_DIR}/dist/web/sdl_runtime.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/dist/web/pre.js" "SHELL:--pre-js ${WEB_STAGE}/late_files.js"
    "SHELL:--preload-file ${WEB_STAGE}/first/share@/share" "SHELL:--preload-file ${WEB_STAGE}/first/usr@/usr")
endfunction()
