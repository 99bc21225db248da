# Every gld_ name a module or a test program names must be a module already declared: the modules
# are added lowest layer first (GLD_MODULES in the top CMakeLists.txt), so a dependency that is
# not there yet is either misspelt or points upwards, and both stop the configure. Other names
# (imported targets such as PkgConfig::SDL2) pass through. Sets <out> to the deps.
function(gld_present_deps out owner)
  set(deps)
  foreach(d IN LISTS ARGN)
    if(d MATCHES "^gld_" AND NOT TARGET ${d})
      message(FATAL_ERROR "${owner}: there is no module ${d} (misspelt, or a module that comes later in GLD_MODULES)")
    endif()
    list(APPEND deps ${d})
  endforeach()
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

# gld_module(<name> [DEPS <targets...>])
#   A static library from every .cpp in the calling folder. Include paths are rooted at src/,
#   so code includes "platform/loop/Timers.h".
function(gld_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  gld_present_deps(deps ${name} ${M_DEPS})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC gld_options ${deps})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE gld_options ${deps})
  endif()
endfunction()

# gld_unit_tests(<name> [DEPS <targets...>])
#   One GoogleTest executable from every .cpp below the calling folder, its tests labelled "unit".
function(gld_unit_tests name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  gld_present_deps(deps ${name} ${M_DEPS})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE gld_options ${deps} GTest::gtest GTest::gtest_main GTest::gmock)
  # Shared test helpers live in tests/support/ ("support/TraceCapture.h").
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} PROPERTIES LABELS unit ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy" DISCOVERY_TIMEOUT 120)
endfunction()
