# Writes the line `vornik --version` answers into a header, rewritten only when it changes.
#
# cmake -DSOURCE_DIR=<tree> -DOUTPUT=<header> -DVERSION=<x.y> [-DGIT=<git>] [-DDISTRIBUTION=ON] -P VersionLine.cmake
#
# A distribution's package says the version alone. Any other build says it is a local one, and
# from which commit when the source tree is a git checkout of its own (not a folder inside
# another checkout), so that two installs of the same version can be told apart.

set(line "vornik ${VERSION}")
if(NOT DISTRIBUTION)
  set(origin "local build")
  if(GIT)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
      OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(status EQUAL 0 AND EXISTS "${top}")
      file(REAL_PATH "${top}" top)
    endif()
    if(status EQUAL 0 AND top STREQUAL source)
      execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
        OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
      if(status EQUAL 0 AND commit MATCHES "^[0-9a-f]+$")
        set(origin "built from ${commit}")
        execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" --no-optional-locks status --porcelain
          --untracked-files=no OUTPUT_VARIABLE changes RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0 AND NOT changes STREQUAL "")
          string(APPEND origin ", with local changes")
        endif()
      endif()
    endif()
  endif()
  string(APPEND line " (${origin})")
endif()

set(text "// Made by the build (cmake/VersionLine.cmake): what `vornik --version` answers.\n#pragma once\n#define VORNIK_VERSION_LINE \"${line}\\n\"\n")
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
