# leapling_library(NAME <target> [DEPS ...]): a library of every .cpp in the calling folder.
# Shared by default (quick relinks while working); static with LEAPLING_STATIC_MODULES, for one
# self-contained game binary. Either works because classes are registered by explicit calls
# (game/app/all_classes.h), never by a library being loaded.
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
  if(LEAPLING_STATIC_MODULES)
    add_library(${ARG_NAME} STATIC ${sources})
  else()
    add_library(${ARG_NAME} SHARED ${sources})
    # An install carries the game's modules in lib/leapling (found through the RUNPATH).
    if(ARG_NAME MATCHES "^(engine|game)_")
      install(TARGETS ${ARG_NAME} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/leapling)
    endif()
  endif()
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY LEAPLING_LIBS ${ARG_NAME})
endfunction()

# leapling_tests(NAME <target> [ALL_CLASSES] [DEPS ...]): one GoogleTest binary of every
# *_test.cpp in the calling folder. Tests run headless, from the build folder, so they find
# content by the game's own rule (engine/core/content_folders.h).
# ALL_CLASSES: the binary registers every class before its tests, as the game does at start
# (for tests that build the game's content).
function(leapling_tests)
  cmake_parse_arguments(ARG "ALL_CLASSES" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  if(ARG_ALL_CLASSES)
    add_executable(${ARG_NAME} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/classes_main.cpp)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} game_app GTest::gtest GTest::gmock)
  else()
    add_executable(${ARG_NAME} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} engine_core GTest::gtest GTest::gmock)
  endif()
  target_compile_definitions(${ARG_NAME} PRIVATE
    LEAPLING_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LEAPLING_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT
      "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
