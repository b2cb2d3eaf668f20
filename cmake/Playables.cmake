# The playable ads: the game as its own ad, one file per kind of ad network,
# all from one program built for it:
#
#   cmake --build --preset web --target playables
#     build/playables/mraid.html   AppLovin, Unity, ironSource, Mintegral, Vungle and every MRAID container
#     build/playables/meta.html    Meta (Facebook, Instagram, Audience Network)
#     build/playables/google.zip   Google Ads (App campaigns), an index.html inside
#
# The ad's program is the game alone (BALLGAME_PLAYABLE_AD): no designer
# tools, no developer overlays, no outside service started, no progress kept.
# Its WebAssembly, designer data and JavaScript are gzip-compressed inside
# each file and unpacked by the browser (src/platform/web/ad/).

set(BALLGAME_AD_ANDROID_URL "https://play.google.com/store/apps/details?id=${BALLGAME_ID}" CACHE STRING
    "The game's store page for Android, opened by the ad's Install button")
set(BALLGAME_AD_IOS_URL "https://apps.apple.com/app/id0000000000" CACHE STRING
    "The game's store page for iOS, opened by the ad's Install button (a placeholder until the game has one)")
set(BALLGAME_PLAYABLES_DIR "${PROJECT_SOURCE_DIR}/build/playables" CACHE PATH "Where the playable ads go")

set(ad_dir "${web_dir}/ad")
find_program(NODE node REQUIRED)

# The composition root again, built for the ad: the tools that an ad never
# runs are left out of its sources, so nothing of theirs is linked. Only the
# files that read BALLGAME_PLAYABLE_AD are compiled again for it; the rest are
# the page's own objects. (Should a header of src/app read it, every file is.)
set(ad_tools SectionEditorRun PreviewRun SoundReport AppIcon LiveGame LiveTuning LiveTuningHook)
list(JOIN ad_tools "|" ad_tools_alternation)
get_target_property(ad_app_sources app SOURCES)
list(FILTER ad_app_sources EXCLUDE REGEX "/(${ad_tools_alternation})\\.cpp$")
file(GLOB_RECURSE app_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.h)
set(ad_read_in_header FALSE)
foreach(header ${app_headers})
  file(STRINGS "${header}" reads REGEX "BALLGAME_PLAYABLE_AD")
  if(reads)
    set(ad_read_in_header TRUE)
  endif()
endforeach()
set(ad_own_sources "")
set(ad_not_shared ${ad_tools})
foreach(source ${ad_app_sources})
  file(STRINGS "${source}" reads REGEX "BALLGAME_PLAYABLE_AD")
  if(reads OR ad_read_in_header)
    list(APPEND ad_own_sources "${source}")
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}/src" "${source}")  # app/Application.cpp
    string(REGEX REPLACE "\\.cpp$" "" name "${name}")
    list(APPEND ad_not_shared ${name})
  endif()
endforeach()
set(ad_shared_objects "")
if(NOT ad_read_in_header)
  list(JOIN ad_not_shared "|" ad_not_shared)
  set_target_properties(app PROPERTIES UNITY_BUILD OFF)  # one object per file, to pick from
  set(ad_shared_objects "$<FILTER:$<TARGET_OBJECTS:app>,EXCLUDE,/(${ad_not_shared})\\.cpp\\.o(bj)?$>")
endif()
add_library(app_ad STATIC EXCLUDE_FROM_ALL ${ad_own_sources} ${ad_shared_objects})
add_dependencies(app_ad app)
target_link_libraries(app_ad PUBLIC game)
target_compile_definitions(app_ad PRIVATE BALLGAME_VERSION="${PROJECT_VERSION}" BALLGAME_ID="${BALLGAME_ID}"
                                          BALLGAME_PLAYABLE_AD)

# The ad's designer data: what the game reads, without the replays.
function(ballgame_ad_files target)
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
                                         "SHELL:--exclude-file */assets/README.md")  # for the designers, not read
  foreach(source destination IN ZIP_LISTS web_font_sources web_fonts)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${source}@${destination}")
  endforeach()
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${web_shipped_dir}@/shipped")
  add_dependencies(${target} web_fonts web_shipped)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${web_dir}/page.js ${ad_dir}/program.js ${web_assets} ${web_font_sources} ${web_shipped_files})
endfunction()

set(ad_link_options ${web_link_options} "SHELL:--pre-js ${ad_dir}/program.js")
add_executable(ballgame_ad EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(ballgame_ad PRIVATE app_ad)
target_link_options(ballgame_ad PRIVATE ${ad_link_options})
ballgame_ad_files(ballgame_ad)
set_target_properties(ballgame_ad PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/ad")

# The same with its function names, for what takes the space:
#   cmake --build --preset web --target ballgame_ad_named
#   node tools/web-wasm-sizes.mjs build/web-build/ad-named/ballgame_ad_named.wasm
add_executable(ballgame_ad_named EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(ballgame_ad_named PRIVATE app_ad)
target_link_options(ballgame_ad_named PRIVATE ${ad_link_options} --profiling-funcs)
ballgame_ad_files(ballgame_ad_named)
set_target_properties(ballgame_ad_named PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/ad-named")

file(GLOB ad_page_sources CONFIGURE_DEPENDS "${ad_dir}/*.js" "${ad_dir}/*.css" "${ad_dir}/*.mjs")
# The end card's icon: the page's, painted by the game's icon painter (WebTargets.cmake).
set(playables
  ${BALLGAME_PLAYABLES_DIR}/mraid.html ${BALLGAME_PLAYABLES_DIR}/meta.html ${BALLGAME_PLAYABLES_DIR}/google.zip)
add_custom_command(OUTPUT ${playables}
  COMMAND ${NODE} ${ad_dir}/pack.mjs
          --program ${PROJECT_BINARY_DIR}/ad/ballgame_ad.js --shell ${web_dir}/shell.html
          --icon ${BALLGAME_WEB_SITE}/icon-192.png
          --android "${BALLGAME_AD_ANDROID_URL}" --ios "${BALLGAME_AD_IOS_URL}"
          --out ${BALLGAME_PLAYABLES_DIR}
  COMMAND ${CMAKE_COMMAND} -E chdir ${BALLGAME_PLAYABLES_DIR}/google
          ${CMAKE_COMMAND} -E tar cf ${BALLGAME_PLAYABLES_DIR}/google.zip --format=zip --mtime=2000-01-01 index.html
  DEPENDS ballgame_ad ${ad_page_sources} ${web_dir}/shell.html ${BALLGAME_WEB_SITE}/icon-192.png
  COMMENT "Packing the playable ads into ${BALLGAME_PLAYABLES_DIR}"
  VERBATIM)
add_custom_target(playables ALL DEPENDS ${playables})

if(BALLGAME_WEB_TESTS)
  add_test(NAME web.Playables
           COMMAND node "${PROJECT_SOURCE_DIR}/tests/web/playables.mjs" --dir "${BALLGAME_PLAYABLES_DIR}"
                   --android "${BALLGAME_AD_ANDROID_URL}" --ios "${BALLGAME_AD_IOS_URL}")
  # Its wins are played at wall-clock pace, as in web.BrowserPlays: it runs alone.
  set_tests_properties(web.Playables PROPERTIES LABELS web TIMEOUT 600 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
