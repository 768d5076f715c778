# Shared helpers for the project's own targets.

# Strict warnings on our code only (third-party headers come in as system includes);
# they stop the build only where asked (scripts/test does), so a user's build never
# depends on one compiler's opinion.
function(wyd_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 at -O3 reports overlaps and overflows inside libstdc++'s own string and
  # vector code that cannot happen (GCC bugs 105329, 106199); later versions do not.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
  endif()
  if(WYD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# wyd_library(name SOURCES ... [DEPS ...]): one static library per source folder.
function(wyd_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  wyd_strict_warnings(${name})
endfunction()
