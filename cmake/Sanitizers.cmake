# The sanitizer build (TERRAVA_SANITIZE): every object and program compiled and linked with
# AddressSanitizer and UndefinedBehaviorSanitizer; any finding stops the program.
#
# With TERRAVA_LIBFUZZER and a compiler that can build libFuzzer programs (clang with its runtime),
# every object also carries libFuzzer's coverage (-fsanitize=fuzzer-no-link): the readers' libraries
# are then compiled once for the sanitizer tests and for the libFuzzer programs of fuzz/ alike. Without
# libFuzzer the coverage hooks are never called, and the sanitizers' runtime answers them.
# TERRAVA_LIBFUZZER_WORKS tells fuzz/ whether to build the libFuzzer programs.
set(TERRAVA_LIBFUZZER_WORKS OFF)
if(NOT TERRAVA_SANITIZE)
  return()
endif()

add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

if(NOT TERRAVA_LIBFUZZER)
  return()
endif()
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer,address,undefined")
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, std::size_t) { return 0; }
]] TERRAVA_COMPILER_BUILDS_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
unset(CMAKE_REQUIRED_QUIET)
if(TERRAVA_COMPILER_BUILDS_LIBFUZZER)
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(TERRAVA_LIBFUZZER_WORKS ON)
  message(STATUS "Fuzz targets: libFuzzer programs with ${CMAKE_CXX_COMPILER}")
else()
  message(STATUS "Fuzz targets: ${CMAKE_CXX_COMPILER} cannot build libFuzzer programs, libFuzzer runs left out")
endif()
