# Run by ctest (cmake -P): fails when a platform area includes a header of an area above it, when
# the program's code includes, in quotes, anything but its own headers, or when a folder below app/
# includes one of app/'s.
#   -DSOURCE_DIR=<the project's sources>
#   -DLAYERS=<the platform's areas, bottom first, the start-up last, separated by commas>
#   -DPROGRAM_FOLDERS=<the program's folders, separated by commas>
#   -DBELOW_APP=<the program's folders that include nothing of app/, which calls them, but the game's
#    globals (app/game_state.h: the module instance that the Options dialog loads its template from)>
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" layers "${LAYERS}")
string(REPLACE "," ";" program_folders "${PROGRAM_FOLDERS}")
string(REPLACE "," ";" below_app "${BELOW_APP}")
set(problems "")

# The folder a quoted include names first ("user/window_object.h", "../core/utf.h"), or nothing.
function(named_folder line result)
  set(folder "")
  if(line MATCHES "#[ \t]*include[ \t]*\"(\\.\\./)?([a-z_]+)/")
    set(folder ${CMAKE_MATCH_2})
  endif()
  set(${result} "${folder}" PARENT_SCOPE)
endfunction()

foreach(area ${layers})
  list(FIND layers ${area} level)
  file(GLOB sources ${SOURCE_DIR}/platform/${area}/*.cpp ${SOURCE_DIR}/platform/${area}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      named_folder("${line}" other)
      list(FIND layers "${other}" other_level)
      if(other_level GREATER level)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        list(APPEND problems "${name}: ${line} (${other} is above ${area})")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(folder ${program_folders})
  file(GLOB sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      named_folder("${line}" other)
      list(FIND program_folders "${other}" own)
      # A bare name is the resources' header beside the .rc.
      if(own EQUAL -1 AND (NOT other STREQUAL "" OR line MATCHES "\\.\\./"))
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        list(APPEND problems "${name}: ${line} (the program includes only its own headers)")
      endif()
      list(FIND below_app ${folder} below)
      if(NOT below EQUAL -1 AND other STREQUAL "app" AND NOT line MATCHES "\"app/game_state\\.h\"")
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        list(APPEND problems "${name}: ${line} (app/ is above ${folder}/)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  list(JOIN layers ", " order)
  message(FATAL_ERROR "Includes against the layers (the platform's areas bottom first: ${order}):\n  ${text}")
endif()
list(LENGTH layers count)
message(STATUS "The ${count} platform layers and the program include only what they may")
