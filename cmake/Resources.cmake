# Compiling .rc files with llvm-rc and embedding the .res in an executable.
#
# vornik_compile_resources(<library> RC <file.rc> [INCLUDE <dirs>...] [DEPENDS <files>...]
#                          [SYMBOL <name>])
# Makes <library>, an object library whose one source hands the compiled .res to the layer
# through the extern "C" function SYMBOL (by default vornik_embedded_resources, which the layer
# declares weak: see platform/resources/embedded.h). An object library and not a static one,
# because a linker takes nothing from an archive for a symbol that is already defined, even
# weakly: the objects must reach the executable directly.
#
# The .rc is preprocessed once more by clang only to learn which headers it includes, so that a
# change to any of them recompiles it; files it names that are made by the build (bitmaps, icons)
# go in DEPENDS. The source is read as UTF-8.

find_program(VORNIK_LLVM_RC NAMES llvm-rc llvm-rc-19 llvm-rc-18 llvm-rc-17 llvm-rc-16 llvm-rc-15 llvm-rc-14 REQUIRED)
find_program(VORNIK_RC_CLANG NAMES clang clang-19 clang-18 clang-17 clang-16 clang-15 clang-14 REQUIRED)

function(vornik_compile_resources library)
  cmake_parse_arguments(ARG "" "RC;SYMBOL" "INCLUDE;DEPENDS" ${ARGN})
  if(NOT ARG_RC)
    message(FATAL_ERROR "vornik_compile_resources(${library}): RC <file> is required")
  endif()
  if(NOT ARG_SYMBOL)
    set(ARG_SYMBOL vornik_embedded_resources)
  endif()
  get_filename_component(rc_file ${ARG_RC} ABSOLUTE)
  get_filename_component(rc_name ${rc_file} NAME_WE)
  get_filename_component(rc_dir ${rc_file} DIRECTORY)

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${library})
  set(res_file ${out_dir}/${rc_name}.res)
  set(dep_file ${out_dir}/${rc_name}.res.d)
  set(source_file ${out_dir}/${rc_name}_res.cpp)

  set(rc_includes /I ${rc_dir})
  set(clang_includes -I${rc_dir})
  foreach(dir ${ARG_INCLUDE})
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND rc_includes /I ${dir})
    list(APPEND clang_includes -I${dir})
  endforeach()

  add_custom_command(
    OUTPUT ${res_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${VORNIK_RC_CLANG} -E -x c -DRC_INVOKED ${clang_includes} -M -MF ${dep_file} -MT ${res_file} ${rc_file}
    # "--" because llvm-rc reads an absolute path such as /check/... as its /C option.
    COMMAND ${VORNIK_LLVM_RC} /C 65001 ${rc_includes} /FO ${res_file} -- ${rc_file}
    DEPENDS ${rc_file} ${ARG_DEPENDS}
    DEPFILE ${dep_file}
    COMMENT "Compiling resources ${rc_name}.rc"
    VERBATIM)

  add_custom_command(
    OUTPUT ${source_file}
    COMMAND vornik_embed_resources ${res_file} ${source_file} ${ARG_SYMBOL}
    DEPENDS ${res_file} vornik_embed_resources
    COMMENT "Embedding ${rc_name}.res"
    VERBATIM)

  add_library(${library} OBJECT ${source_file})
  vornik_warnings(${library})
endfunction()
