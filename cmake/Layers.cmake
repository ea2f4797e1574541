# Each folder of src/ is one layer and one static library. A layer sees only the headers of the layers it
# names, because its include root holds links to those folders alone: an include that points up fails to build.

set(STARSTREET_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(STARSTREET_FUZZ)
  # Another compiler's warnings: shown, not fatal.
  list(REMOVE_ITEM STARSTREET_WARNINGS -Werror)
endif()

# starstreet_flags(TARGET [TEST_CODE]): TEST_CODE marks a test program's own sources.
function(starstreet_flags target)
  cmake_parse_arguments(ARG "TEST_CODE" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${STARSTREET_WARNINGS})
  if(STARSTREET_SANITIZE)
    # A debug build (its assertions on) with every access checked. Warnings do not fail this build: those that
    # hang on the optimiser misfire with the sanitizers' checks in the code (the guess at uninitialised reads,
    # on the standard library's variants, is off), and the release build, fully optimised, holds the same code
    # to every warning.
    # The game's code and the tools run at the sanitizers' own first level of optimisation: the decoders and
    # hot loops run several times faster than unoptimised. A test program's own sources, whose steps each run
    # once, stay unoptimised: optimising their many expanded checks more than doubled their compile. Every
    # access is checked at either level; the level is the target's own, not passed on to what links it.
    set(checks -fsanitize=address,undefined -fno-omit-frame-pointer)
    set(quiet -Wno-error -Wno-maybe-uninitialized)
    if(ARG_TEST_CODE)
      target_compile_options(${target} PRIVATE ${checks} ${quiet})
    else()
      target_compile_options(${target} PRIVATE ${checks} -O1 ${quiet})
    endif()
    target_compile_options(${target} INTERFACE ${checks} ${quiet})
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(ARG_TEST_CODE)
    # A test program's own sources are more than half of the release build's compile, and their steps each run
    # once: at the first level of optimisation they compile in about three quarters of the time and still meet every
    # warning that needs the optimiser. The game's code they test stays fully optimised.
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# How many sources of a layer, or of a test program, are compiled as one; 1 compiles each alone.
set(STARSTREET_BATCH 8 CACHE STRING "Sources of a layer or a test program compiled together")

# starstreet_batches(VAR NAME ROOT SOURCES...): the files that compile SOURCES a batch to a file, in VAR.
# The inline code of the headers a batch's sources share is then compiled (and, in the sanitizer build,
# checked) once for the batch, where alone each source paid for it again: seven sources of station/farm took
# 36 processor seconds together against 94 one by one under the sanitizers; the release build's layers took
# 573 s of compiles against 1,971, its test programs' sources 474 against 1,139. So a name at a source's file
# scope, even in an unnamed namespace, must be one of its kind in its layer or test program, and a
# using-directive at file scope reaches the sources after it. A one-line change compiles its batch again, up
# to eight sources. A batch names its sources by their path from ROOT, which the includes must find, so that
# it reads the same in any checkout and the compiler cache serves it to all of them. The fuzz build, with
# another compiler, compiles each source alone.
function(starstreet_batches var name root)
  set(sources ${ARGN})
  if(NOT sources OR STARSTREET_FUZZ OR NOT STARSTREET_BATCH GREATER 1)
    set(${var} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(batches)
  list(LENGTH sources count)
  math(EXPR last "(${count} - 1) / ${STARSTREET_BATCH}")
  foreach(batch RANGE ${last})
    math(EXPR first "${batch} * ${STARSTREET_BATCH}")
    list(SUBLIST sources ${first} ${STARSTREET_BATCH} part)
    set(text "// Compiled together (cmake/Layers.cmake).\n")
    foreach(source ${part})
      file(RELATIVE_PATH included ${root} ${source})
      string(APPEND text "#include \"${included}\"\n")
    endforeach()
    set(batch_file ${CMAKE_BINARY_DIR}/batches/${name}/${batch}.cpp)
    file(CONFIGURE OUTPUT ${batch_file} CONTENT "${text}" @ONLY)
    list(APPEND batches ${batch_file})
  endforeach()
  set(${var} ${batches} PARENT_SCOPE)
endfunction()

# starstreet_batched(TARGET): a target whose sources are batches. A private type of a source held by a class
# of the layer (or a coroutine's frame) is no fault in a batch: the compiler warns of it only in an included
# file, which a source compiled alone never was.
function(starstreet_batched target)
  if(NOT STARSTREET_FUZZ AND STARSTREET_BATCH GREATER 1)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# starstreet_layer(NAME [ALONE] LAYERS visible... LIBS libraries...)
# ALONE compiles each source of the layer alone in the release build, never in a batch (the sanitizer build,
# whose speed nobody measures, keeps its batches). The platform's sources hold the frame's
# innermost loops (a figure's pose and corners, a quad into the draw list, a node's matrices), which lean on
# glm's small operators being inlined. GCC's early inliner takes a small function into a caller only while the
# growth stays within its allowance divided by the calls to it in the whole file, and a batch of eight sources
# makes eight times the calls: in batches, glm's matrix and vector products stayed calls in those loops, and the
# full hall's update and draw list took 9 % more instructions and a quarter more time.
function(starstreet_layer name)
  cmake_parse_arguments(ARG "ALONE" "" "LAYERS;LIBS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(layer ${name} ${ARG_LAYERS})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # Each batch includes its sources by their path under src/, which the layer's include root finds.
  if(ARG_ALONE AND NOT STARSTREET_SANITIZE)
    set(STARSTREET_BATCH 1)
  endif()
  starstreet_batches(sources ${name} ${PROJECT_SOURCE_DIR}/src ${sources})
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  set(deps)
  foreach(layer ${ARG_LAYERS})
    list(APPEND deps ${layer})
  endforeach()
  target_link_libraries(${name} PUBLIC ${deps} ${ARG_LIBS})
  # Named by its include path, not by its absolute one, so that the generated header, and with it every object, is
  # the same in any checkout: the compiler cache then serves one checkout's objects to another.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
  target_precompile_headers(${name} PRIVATE [["pch.h"]])
  starstreet_flags(${name})
  starstreet_batched(${name})
endfunction()
