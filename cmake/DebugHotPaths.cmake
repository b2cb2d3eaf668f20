# The sanitized debug build compiles the code that the look tests run over every
# pixel of a hundred captured frames with optimisation, still instrumented by the
# sanitizers: the PNG coding of the program's captures (stb's, included by the
# encoder) and the look tool's measures, which reads them back. Unoptimised, they
# took most of each captured-frame test.
# A source with options of its own leaves its unity batch and builds alone.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT EMSCRIPTEN)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/render/PngEncoder.cpp
                              TARGET_DIRECTORY platform_render PROPERTIES COMPILE_OPTIONS -O2)
  set_property(TARGET looktool_measures APPEND PROPERTY COMPILE_OPTIONS -O2)
endif()
