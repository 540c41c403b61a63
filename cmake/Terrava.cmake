# Helpers shared by every folder.

option(TERRAVA_UNITY "Compile the source files of each library and program a few at a time in one unit" ON)
option(TERRAVA_TEST_UNITY "Compile the test files of a program a few at a time in one unit" ON)
set(TERRAVA_TEST_UNITY_BATCH 6 CACHE STRING "Test files compiled together in one unit (0: all of a program's)")

# terrava_warnings(target): the project's warning set on its own code, which is compiled a few files at
# a time in one unit each (TERRAVA_UNITY): the headers are parsed once per unit and not once per file,
# so names at file scope (static functions, anonymous namespaces) must differ between the files of a
# library or program.
function(terrava_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TERRAVA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TERRAVA_TEST_UNITY_BATCH})
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  if(TERRAVA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# terrava_test(name SOURCES ... LIBS ...): one GoogleTest program, registered with ctest test by test as
# <name>.<Suite>.<Test>. A library's tests are one program (a program links, and ctest discovers, once).
# The program's main (tests/main) makes the one QApplication before the first test; tests run under Qt's
# offscreen platform and must not make an application object of their own.
function(terrava_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  terrava_warnings(${name})
  # The test files of a program are compiled a few at a time in one unit each, so that the GoogleTest
  # and Qt headers are parsed once per unit and not once per file: names in a test file's anonymous
  # namespace must therefore differ from those of the other test files of its program.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${TERRAVA_TEST_UNITY}
                                           UNITY_BUILD_BATCH_SIZE ${TERRAVA_TEST_UNITY_BATCH})
  # A fixture in a test file's anonymous namespace is that file's own even when the file is compiled
  # inside a unit with others: the warning meant for headers does not apply.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_main GTest::gtest GTest::gmock)
  # Tests find their fixture files from the source root, whatever path the compiler was given.
  target_compile_definitions(${name} PRIVATE TERRAVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The test code itself is not optimised, unlike the code under test: it builds markedly quicker and
  # runs as fast, since the time goes in the libraries it calls.
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" OR CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# terrava_forbid_links(target forbidden...): stops the configuration when `target` links one of the
# forbidden libraries, directly or through the libraries it links. Call it once every target exists:
# cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL terrava_forbid_links ...).
function(terrava_forbid_links target)
  set(forbidden ${ARGN})
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current IN_LIST forbidden)
      message(FATAL_ERROR "${target} links ${current}, which it must not depend on")
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libraries ${current} ${property})
      if(libraries)
        # A static library's private libraries are listed as $<LINK_ONLY:name>.
        string(REGEX REPLACE "\\$<LINK_ONLY:([^>;]*)>" "\\1" libraries "${libraries}")
        list(APPEND pending ${libraries})
      endif()
    endforeach()
  endwhile()
endfunction()
