# Shared build settings: warnings as errors for our own code, and one helper
# per kind of target so every layer is built the same way.

function(kelvadin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # MinGW's gcc 12 reports impossible overlaps inside its own std::string
    # code at -O2 (a known false positive of -Wrestrict).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# The product's own code is held to stricter warnings than the tests: no
# shadowed names, no silent narrowing or sign change, no C casts, and a
# virtual destructor wherever there are virtual functions.
function(kelvadin_product_warnings)
  foreach(target ${ARGN})
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -Wshadow -Wconversion -Wsign-conversion
                                               -Wold-style-cast -Wnon-virtual-dtor)
    endif()
  endforeach()
endfunction()

# kelvadin_library(name SOURCES... [DEPENDS libs...])
function(kelvadin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  kelvadin_warnings(${name})
endfunction()

# kelvadin_test(name SOURCES... [DEPENDS libs...]): one GoogleTest executable,
# registered with CTest (under Wine when cross-compiling).
function(kelvadin_test name)
  if(KELVADIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest_main)
  kelvadin_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# kelvadin_fuzzer(name SOURCES... [DEPENDS libs...]): a libFuzzer target named
# fuzz_<name>, built only by the fuzz preset; fuzz/run-fuzzers.sh runs it.
function(kelvadin_fuzzer name)
  if(NOT KELVADIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPENDS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  kelvadin_warnings(fuzz_${name})
endfunction()

# kelvadin_header_checks(layer libraries globs...): compiles every header of
# the layer (a folder, such as framework or platform/win32) on its own, in
# the default build; libraries is one library or a ;-list.
function(kelvadin_header_checks layer libraries)
  file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
  string(MAKE_C_IDENTIFIER ${layer} target)
  set(target ${target}_header_checks)
  set(check_files)
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} check)
    set(check_file ${CMAKE_CURRENT_BINARY_DIR}/header_checks/${check}.cpp)
    file(CONFIGURE OUTPUT ${check_file} CONTENT "#include \"${layer}/${header}\"\n")
    list(APPEND check_files ${check_file})
  endforeach()
  add_library(${target} OBJECT ${check_files})
  target_link_libraries(${target} PRIVATE ${libraries})
  kelvadin_warnings(${target})
endfunction()

macro(kelvadin_setup_gtest)
  # No return() here: in a macro it would end the calling CMakeLists.txt.
  if(KELVADIN_FUZZ)
    # The fuzz preset builds no tests.
  elseif(CMAKE_CROSSCOMPILING)
    # Debian ships the GoogleTest sources; build them with the cross toolchain.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest_main)
      add_library(GTest::gtest_main ALIAS gtest_main)
      add_library(GTest::gtest ALIAS gtest)
    endif()
  else()
    find_package(GTest REQUIRED)
  endif()
endmacro()

# kelvadin_optimize_for_size(sources...): sources of this folder compiled for
# size in optimized builds, for code whose speed the processor does not set:
# the class tables of stored properties (some thousand small getters and
# setters, each run only while a layout is read, which at the usual -O3 take
# 200 KB more of kelvadin.exe) and the window framework.
function(kelvadin_optimize_for_size)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-Os>")
endfunction()
