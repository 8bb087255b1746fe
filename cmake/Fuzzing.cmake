# libFuzzer builds: coverage for every target of ours, on top of the sanitizers; only the fuzz
# targets themselves link libFuzzer's main (fuzz/CMakeLists.txt).
if(VORNIK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VORNIK_FUZZ needs clang (libFuzzer): configure with CMAKE_CXX_COMPILER=clang++")
  endif()
  if(NOT VORNIK_SANITIZE)
    message(FATAL_ERROR "VORNIK_FUZZ runs under the sanitizers: configure with VORNIK_SANITIZE=ON")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  # The assertions stay on, RelWithDebInfo as the build is: an invariant that some input breaks is
  # what a fuzzer is for.
  add_compile_options(-UNDEBUG)
endif()
