# gld_module(<name> [DEPS <targets...>])
#   A static library from every .cpp in the calling folder. Include paths are rooted at src/,
#   so code includes "platform/loop/Timers.h".
function(gld_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC gld_options ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE gld_options ${M_DEPS})
  endif()
endfunction()

# gld_unit_tests(<name> [DEPS <targets...>])
#   One GoogleTest executable from every .cpp below the calling folder, its tests labelled "unit".
function(gld_unit_tests name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE gld_options ${M_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} PROPERTIES LABELS unit ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy" DISCOVERY_TIMEOUT 120)
endfunction()
