# leapling_library(NAME <target> [DEPS ...]): a shared library of every .cpp in the calling folder.
# Shared, so that every component class registers itself when the library loads: a static
# archive would drop the registration of any class nothing refers to by name.
function(leapling_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A module with headers only (or not written yet) is still a target others can link.
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${ARG_NAME} SHARED ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY LEAPLING_LIBS ${ARG_NAME})
endfunction()

# leapling_tests(NAME <target> [DEPS ...]): one GoogleTest binary of every *_test.cpp in the
# calling folder. Tests run headless and find content through LEAPLING_ASSETS.
function(leapling_tests)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${ARG_NAME} PRIVATE
    LEAPLING_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LEAPLING_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT
      "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LEAPLING_ASSETS=${CMAKE_BINARY_DIR}/assets")
endfunction()

# leapling_link_everything(<target>): links every engine and game module into a program (the
# game, the simulator, the level checker), so every component class is registered in it. The
# linking happens at the end of the root CMakeLists, once every module exists.
function(leapling_link_everything target)
  set_property(GLOBAL APPEND PROPERTY LEAPLING_LINK_EVERYTHING ${target})
endfunction()
