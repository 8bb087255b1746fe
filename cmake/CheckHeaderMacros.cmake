# Run by ctest (cmake -P): fails when a macro of the device's headers (platform/include) is used
# nowhere in the tree, so that the headers promise only what the program, the layer and the tests
# use. A use is the macro's name in code or in a .rc file; comments do not count, nor the line that
# defines it.
#   -DSOURCE_DIR=<the project's sources>
cmake_minimum_required(VERSION 3.25)
set(folders app model settings render resources platform tests fuzz tools bench)
set(defined "")
set(used "")

foreach(folder ${folders})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.c
       ${SOURCE_DIR}/${folder}/*.rc)
  list(FILTER sources EXCLUDE REGEX "^${SOURCE_DIR}/fuzz/corpus/")
  foreach(source ${sources})
    file(READ ${source} text)
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
    string(REGEX REPLACE "//[^\n]*" " " text "${text}")
    if(source MATCHES "^${SOURCE_DIR}/platform/include/")
      string(REGEX MATCHALL "#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*" definitions "${text}")
      foreach(definition ${definitions})
        string(REGEX REPLACE ".*[ \t]" "" name "${definition}")
        file(RELATIVE_PATH header ${SOURCE_DIR} ${source})
        list(APPEND defined "${name}")
        set(header_of_${name} ${header})
      endforeach()
      string(REGEX REPLACE "#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*" "#define" text "${text}")
    endif()
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" names "${text}")
    list(REMOVE_DUPLICATES names)
    list(APPEND used ${names})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES used)

set(unused "")
foreach(name ${defined})
  list(FIND used ${name} at)
  if(at EQUAL -1)
    list(APPEND unused "${header_of_${name}}: ${name}")
  endif()
endforeach()

list(LENGTH defined count)
if(unused)
  list(LENGTH unused unused_count)
  list(JOIN unused "\n  " text)
  message(FATAL_ERROR "${unused_count} of the ${count} macros of platform/include are used nowhere: use them or "
                      "remove them\n  ${text}")
endif()
message(STATUS "Each of the ${count} macros of platform/include is used")
