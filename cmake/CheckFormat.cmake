# Run by ctest (cmake -P): fails, naming the files, when a C++ source of the tree is not formatted
# as .clang-format says.
#   -DSOURCE_DIR=<the project's sources>
#   -DCLANG_FORMAT=<the clang-format to ask>
cmake_minimum_required(VERSION 3.25)

# The tracked sources when the tree is a git checkout, otherwise every source below it; the fuzz
# corpora are data.
execute_process(COMMAND git -C ${SOURCE_DIR} ls-files -- "*.cpp" "*.h"
  OUTPUT_VARIABLE tracked RESULT_VARIABLE git_result ERROR_QUIET)
if(git_result EQUAL 0 AND tracked)
  string(REGEX REPLACE "\n$" "" tracked "${tracked}")
  string(REPLACE "\n" ";" files "${tracked}")
else()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
  list(FILTER files EXCLUDE REGEX "^build")
endif()
list(FILTER files EXCLUDE REGEX "^fuzz/corpus/")

# One clang-format for all of them; each file it would change is named in its warnings.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE warnings)
set(unformatted "")
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n:]+:[0-9]+:[0-9]+: (warning|error): code should be clang-formatted" lines "${warnings}")
  foreach(line ${lines})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: .*" "" file "${line}")
    list(APPEND unformatted ${file})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  if(NOT unformatted)
    message(FATAL_ERROR "${CLANG_FORMAT} failed:\n${warnings}")
  endif()
endif()

if(unformatted)
  list(JOIN unformatted " " names)
  message(FATAL_ERROR "Not formatted as .clang-format says; from the top of the tree:\n"
    "  ${CLANG_FORMAT} -i ${names}")
endif()
list(LENGTH files count)
message(STATUS "${count} files formatted as .clang-format says")
