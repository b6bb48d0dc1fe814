# The browser build (configured by scripts/web-build through emcmake): the same sources as one
# WebAssembly program, linked against the static libraries scripts/web-deps builds into the prefix
# WORDPIC_WEB_DEPS. The browser's own pieces live in src/platform/web (the native build leaves them
# out); what the desktop loads on first use (SDL_mixer, the network) is linked here, since a dlopen
# in the page aborts it. The output is wordpic.js + wordpic.wasm; scripts/web-build writes the page.
if(NOT WORDPIC_WEB_DEPS)
  message(FATAL_ERROR "WORDPIC_WEB_DEPS must name the prefix scripts/web-deps printed")
endif()
set(deps ${WORDPIC_WEB_DEPS})
# Header-only JSON from the machine, without the rest of /usr/include.
set(json_root ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_root})
if(NOT EXISTS ${json_root}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${json_root}/nlohmann SYMBOLIC)
endif()

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp src/common/*.cpp
  src/game/*.cpp src/app/*.cpp src/cli/*.cpp)
# The desktop's network transport and its loading of optional libraries: the browser has its own.
list(FILTER WEB_SOURCES EXCLUDE REGEX
  "/src/platform/(net_curl|curl_api|mixer_api|shared_library|services/url_viewer)\\.cpp$")
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/platform/backend/window_(backend|place)\\.cpp$")
# Partial presents are GLX's; the page presents whole frames (web/browser_partial_present.cpp).
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/platform/render/partial_present\\.cpp$")

add_executable(wordpic src/main.cpp ${WEB_SOURCES})
target_include_directories(wordpic PRIVATE src)
target_include_directories(wordpic SYSTEM PRIVATE ${json_root} ${deps}/include
  ${deps}/include/SDL2 ${deps}/include/freetype2 ${deps}/include/fribidi ${deps}/include/harfbuzz)
# Optimised for size: the page downloads and compiles all of it before its first frame. The
# game catches exceptions (a broken JSON file is kept aside, not fatal); emscripten's default
# lets every throw end the page, and its JavaScript-based catching sends every call that may
# throw through JavaScript: WebAssembly's own exceptions are a tenth smaller and quicker.
target_compile_options(wordpic PRIVATE -Os -fwasm-exceptions -Wall -Wextra
  -Wno-missing-field-initializers)
target_compile_definitions(wordpic PRIVATE WORDPIC_BIN_TO_DATA="../share/wordpic"
  WORDPIC_VERSION="${PROJECT_VERSION}" WORDPIC_APP_ID="io.github.wordpic.Wordpic")
# Order matters for static archives: users before what they use.
target_link_libraries(wordpic PRIVATE
  ${deps}/lib/libSDL2_mixer.a ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libSDL2_image.a
  ${deps}/lib/libSDL2.a ${deps}/lib/libharfbuzz.a ${deps}/lib/libfreetype.a
  ${deps}/lib/libfribidi.a ${deps}/lib/libpng16.a ${deps}/lib/libjpeg.a ${deps}/lib/libz.a)
target_link_options(wordpic PRIVATE
  -Os
  -fwasm-exceptions
  -sALLOW_MEMORY_GROWTH=1
  -sFETCH=1
  # Requests load into memory only: no second IndexedDB for fetched files, opened before main.
  -sFETCH_SUPPORT_INDEXEDDB=0
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sMODULARIZE=0
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS,IDBFS,addRunDependency,removeRunDependency"
  "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/pre.js"
  "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/qa_config.js"
  "--js-library=${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/library.js")
set_property(TARGET wordpic APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/pre.js
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/qa_config.js
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/library.js)

# The bare program the browser's start benchmark compares with (bench/web/run builds it).
add_executable(wordpic_bare_first_frame EXCLUDE_FROM_ALL bench/web/bare_first_frame.cpp)
target_include_directories(wordpic_bare_first_frame SYSTEM PRIVATE ${deps}/include
  ${deps}/include/SDL2)
target_link_libraries(wordpic_bare_first_frame PRIVATE
  ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libSDL2_image.a ${deps}/lib/libSDL2.a
  ${deps}/lib/libharfbuzz.a ${deps}/lib/libfreetype.a ${deps}/lib/libpng16.a ${deps}/lib/libjpeg.a
  ${deps}/lib/libz.a)
target_link_options(wordpic_bare_first_frame PRIVATE -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
  "--js-library=${CMAKE_CURRENT_SOURCE_DIR}/bench/web/bare.js")
