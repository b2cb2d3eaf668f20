# The web build's outputs, from the same program as the desktop's:
#   build/web/                    the page and its files (index.html, .js, .wasm, .data, sounds.data,
#                                 the manifest, icons and service worker), to serve
#   build/ballgame-playable.html  one self-contained file, the page's program and data inside, that plays from disk
# and the browser tests that open both in headless chromium (label "web").

option(BALLGAME_WEB_TESTS "Add the browser tests (headless chromium)" ON)
set(BALLGAME_WEB_SITE "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page's files go")
set(BALLGAME_WEB_PLAYABLE_DIR "${PROJECT_SOURCE_DIR}/build" CACHE PATH "Where the single-file playable goes")

set(web_dir "${PROJECT_SOURCE_DIR}/src/platform/web")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*" "${PROJECT_SOURCE_DIR}/tools/replays/*")
# The interface font, at the place the program reads it from on Debian. Cut
# down to the Latin letters and punctuation the interface shows (from 1.4 MB
# to 40 kB: the single-file playable must stay under 5 MB, and loads faster),
# without its hinting instructions, which the rasteriser never reads.
set(font_dir /usr/share/fonts/truetype/dejavu)
set(font_files DejaVuSans.ttf DejaVuSans-Bold.ttf)
find_program(PYFTSUBSET pyftsubset)
set(web_fonts "")
set(web_font_sources "")
foreach(font ${font_files})
  if(PYFTSUBSET)
    set(cut "${PROJECT_BINARY_DIR}/fonts/${font}")
    add_custom_command(OUTPUT "${cut}"
      COMMAND ${PYFTSUBSET} "${font_dir}/${font}" --output-file=${cut}
              --unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026,U+2212 --drop-tables+=FFTM --no-hinting
      DEPENDS "${font_dir}/${font}" VERBATIM)
    list(APPEND web_font_sources "${cut}")
  else()
    message(STATUS "pyftsubset (fonttools) not found: the web build carries the whole font")
    list(APPEND web_font_sources "${font_dir}/${font}")
  endif()
  list(APPEND web_fonts "${font_dir}/${font}")
endforeach()
add_custom_target(web_fonts DEPENDS ${web_font_sources})

# What the game would make at its first start, made here and shipped in its
# data (/shipped): the fonts' distance-field atlases (of the very font files
# shipped) and the synthesised sounds, so a phone starts without making them.
# The maker is the game's own code, built to run under node.
add_executable(ballgame_shipped_cache EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/shippedcache/ShippedCacheMain.cpp)
target_link_libraries(ballgame_shipped_cache PRIVATE platform_ui platform_audio)
target_link_options(ballgame_shipped_cache PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
set_target_properties(ballgame_shipped_cache PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/shipped-cache")
set(web_shipped_dir "${PROJECT_BINARY_DIR}/shipped")
set(web_shipped_atlases "")
set(shipped_font_args "")
foreach(source IN LISTS web_font_sources)
  get_filename_component(stem "${source}" NAME_WE)
  list(APPEND web_shipped_atlases "${web_shipped_dir}/font-atlas-${stem}.bin")
  list(APPEND shipped_font_args --font "${source}")
endforeach()
set(web_shipped_sounds "${web_shipped_dir}/sounds.bin")
set(web_shipped_files ${web_shipped_atlases} ${web_shipped_sounds})
file(GLOB web_sound_recipes CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/sounds/*.json")
add_custom_command(OUTPUT ${web_shipped_files}
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${web_shipped_dir}"
  COMMAND node $<TARGET_FILE:ballgame_shipped_cache> --out "${web_shipped_dir}" ${shipped_font_args}
          --sounds "${PROJECT_SOURCE_DIR}/assets/sounds"
  DEPENDS ballgame_shipped_cache ${web_font_sources} ${web_sound_recipes}
  COMMENT "Making the font atlases and sounds the web build ships" VERBATIM)
add_custom_target(web_shipped DEPENDS ${web_shipped_files})

set(web_link_options
  "SHELL:--pre-js ${web_dir}/page.js"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXIT_RUNTIME=1          # an exit with an error reaches the page, which shows it
  -sENVIRONMENT=web)

# ballgame_web_files(<target> <--preload-file|--embed-file>): the page's data.
# The synthesised sounds are not in it: they are the most of it, and only the
# sound device needs them, which opens after the first frame. They are a file
# of their own beside it (sounds.data, below), fetched once the rest is in.
function(ballgame_web_files target how)
  target_link_options(${target} PRIVATE "SHELL:${how} ${PROJECT_SOURCE_DIR}/assets@/assets"
                                         "SHELL:${how} ${PROJECT_SOURCE_DIR}/tools/replays@/replays"
                                         "SHELL:--exclude-file */assets/README.md")  # for the designers, not read
  foreach(source destination IN ZIP_LISTS web_font_sources web_fonts)
    target_link_options(${target} PRIVATE "SHELL:${how} ${source}@${destination}")
  endforeach()
  foreach(atlas IN LISTS web_shipped_atlases)
    get_filename_component(name "${atlas}" NAME)
    target_link_options(${target} PRIVATE "SHELL:${how} ${atlas}@/shipped/${name}")
  endforeach()
  add_dependencies(${target} web_fonts web_shipped)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${web_dir}/shell.html ${web_dir}/page.js ${web_assets} ${web_font_sources} ${web_shipped_files})
endfunction()

# The page: the data beside it, fetched while the code compiles.
target_link_options(ballgame PRIVATE ${web_link_options})
ballgame_web_files(ballgame --preload-file)
set_target_properties(ballgame PROPERTIES OUTPUT_NAME index SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY "${BALLGAME_WEB_SITE}")
# The game's icons for the page (manifest, home screen, favicon), painted by
# its own icon painter: the program built once more to run under node here.
add_executable(ballgame_icon_painter EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(ballgame_icon_painter PRIVATE app)
target_link_options(ballgame_icon_painter PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                    -sWASM_ASYNC_COMPILATION=0)  # node has fetch, which the loader would misuse for a file
set_target_properties(ballgame_icon_painter PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/icon-painter")
set(painted "${PROJECT_BINARY_DIR}/web-icons/hicolor")
set(web_icons ${BALLGAME_WEB_SITE}/icon-192.png ${BALLGAME_WEB_SITE}/icon-512.png ${BALLGAME_WEB_SITE}/favicon.png)
add_custom_command(OUTPUT ${web_icons}
  COMMAND node $<TARGET_FILE:ballgame_icon_painter> --assets ${PROJECT_SOURCE_DIR}/assets
          --write-icons ${PROJECT_BINARY_DIR}/web-icons
  COMMAND ${CMAKE_COMMAND} -E copy ${painted}/192x192/apps/${BALLGAME_ID}.png ${BALLGAME_WEB_SITE}/icon-192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${painted}/512x512/apps/${BALLGAME_ID}.png ${BALLGAME_WEB_SITE}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -E copy ${painted}/32x32/apps/${BALLGAME_ID}.png ${BALLGAME_WEB_SITE}/favicon.png
  DEPENDS ballgame_icon_painter ${PROJECT_SOURCE_DIR}/assets/look.json ${PROJECT_SOURCE_DIR}/assets/tuning.json
  COMMENT "Painting the page's icons" VERBATIM)

# The sounds beside the data (see ballgame_web_files).
set(web_sounds "${BALLGAME_WEB_SITE}/sounds.data")
add_custom_command(OUTPUT ${web_sounds}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_shipped_sounds} ${web_sounds}
  DEPENDS web_shipped ${web_shipped_sounds} VERBATIM)

# The page, its manifest, and the service worker that keeps this build's files.
set(site_files index.html index.js index.wasm index.data sounds.data manifest.webmanifest icon-192.png icon-512.png favicon.png)
add_custom_command(OUTPUT ${BALLGAME_WEB_SITE}/index.html ${BALLGAME_WEB_SITE}/manifest.webmanifest ${BALLGAME_WEB_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${web_dir}/shell.html -DOUTPUT=${BALLGAME_WEB_SITE}/index.html
          -DSCRIPT_SRC=index.js -DDOWNLOADS=index.wasm,index.data -DSITE_HEAD=${web_dir}/site-head.html
          -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/manifest.webmanifest ${BALLGAME_WEB_SITE}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -DWORKER=${web_dir}/sw.js -DOUTPUT=${BALLGAME_WEB_SITE}/sw.js
          "-DFILES=$<JOIN:${site_files},$<COMMA>>" -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
  DEPENDS ballgame ${web_sounds} ${web_icons} ${web_dir}/shell.html ${web_dir}/site-head.html ${web_dir}/manifest.webmanifest
          ${web_dir}/sw.js ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
  VERBATIM)

# The playable: everything in one HTML file, the page's own program packed
# into it (compressed, unpacked by the browser as the ads are), so it starts as
# the page does rather than parsing megabytes of script first.
add_custom_command(OUTPUT ${BALLGAME_WEB_PLAYABLE_DIR}/ballgame-playable.html
  COMMAND node ${web_dir}/pack-playable.mjs --program ${BALLGAME_WEB_SITE}/index.js --sounds ${web_sounds}
          --shell ${web_dir}/shell.html --out ${BALLGAME_WEB_PLAYABLE_DIR}/ballgame-playable.html
  DEPENDS ballgame ${web_sounds} ${web_dir}/shell.html ${web_dir}/pack-playable.mjs ${web_dir}/ad/packing.mjs ${web_dir}/ad/loader.js ${web_dir}/ad/inflate.js
  COMMENT "Packing the single-file playable" VERBATIM)
# Each of the page's files compressed once at the highest levels (FILE.br,
# FILE.gz beside it), which ./play --web sends as they are, as other static
# servers do (brotli_static, gzip_static).
set(site_compressed "${PROJECT_BINARY_DIR}/site-compressed.stamp")
add_custom_command(OUTPUT ${site_compressed}
  COMMAND node ${PROJECT_SOURCE_DIR}/tools/web-serve.mjs --compress ${BALLGAME_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E touch ${site_compressed}
  DEPENDS ballgame ${BALLGAME_WEB_SITE}/index.html ${BALLGAME_WEB_SITE}/sw.js ${web_sounds} ${PROJECT_SOURCE_DIR}/tools/web-serve.mjs
  COMMENT "Compressing the page's files" VERBATIM)
add_custom_target(web_pages ALL
  DEPENDS ${BALLGAME_WEB_SITE}/index.html ${site_compressed} ${BALLGAME_WEB_PLAYABLE_DIR}/ballgame-playable.html)

# The page's program with its function names kept, for tools/web-wasm-sizes
# (what takes the space); not built by default.
add_executable(ballgame_named EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(ballgame_named PRIVATE app)
target_link_options(ballgame_named PRIVATE ${web_link_options} --profiling-funcs)
ballgame_web_files(ballgame_named --preload-file)
set_target_properties(ballgame_named PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/named")

if(BALLGAME_WEB_TESTS)
  enable_testing()
  add_test(NAME web.BrowserPlays
           COMMAND node "${PROJECT_SOURCE_DIR}/tests/web/browser-plays.mjs"
                   --site "${BALLGAME_WEB_SITE}" --playable "${BALLGAME_WEB_PLAYABLE_DIR}/ballgame-playable.html")
  # It plays recorded touches at wall-clock pace, which a machine busy with other
  # browsers drawing in software cannot keep up with: it runs alone.
  set_tests_properties(web.BrowserPlays PROPERTIES LABELS web TIMEOUT 1200 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
  add_test(NAME web.Serve COMMAND node "${PROJECT_SOURCE_DIR}/tests/web/serve.mjs" --site "${BALLGAME_WEB_SITE}")
  set_tests_properties(web.Serve PROPERTIES LABELS web TIMEOUT 300)
  add_test(NAME web.Comfort COMMAND node "${PROJECT_SOURCE_DIR}/tests/web/comfort.mjs" --site "${BALLGAME_WEB_SITE}")
  set_tests_properties(web.Comfort PROPERTIES LABELS web TIMEOUT 900 SKIP_RETURN_CODE 77)  # seven start-ups, up to 3 min on two busy cores
  add_test(NAME web.ContextLoss COMMAND node "${PROJECT_SOURCE_DIR}/tests/web/context-loss.mjs" --site "${BALLGAME_WEB_SITE}")
  set_tests_properties(web.ContextLoss PROPERTIES LABELS web TIMEOUT 900 SKIP_RETURN_CODE 77)
  add_test(NAME web.RefreshRate COMMAND node "${PROJECT_SOURCE_DIR}/tests/web/refresh-rate.mjs" --site "${BALLGAME_WEB_SITE}")
  set_tests_properties(web.RefreshRate PROPERTIES LABELS web TIMEOUT 900 SKIP_RETURN_CODE 77)
endif()

# The playable ads, one per kind of ad network (target "playables").
include(${PROJECT_SOURCE_DIR}/cmake/Playables.cmake)
