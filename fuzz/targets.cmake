# The fuzz targets, shared by the libFuzzer build (fuzz/) and the replay of their corpora in the
# test build (tests/fuzz/). Target <name> is fuzz/<name>_fuzz.cpp, its corpus fuzz/corpus/<name>/.
set(VORNIK_FUZZ_TARGETS saved_game hive script le_reader dialog_template menu_bar menu res program)
set(VORNIK_FUZZ_DIR ${PROJECT_SOURCE_DIR}/fuzz)

# vornik_fuzz_executable(<executable> <name> [more sources...])
function(vornik_fuzz_executable executable name)
  add_executable(${executable} ${VORNIK_FUZZ_DIR}/${name}_fuzz.cpp ${ARGN})
  target_include_directories(${executable} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${executable} PRIVATE vornik_program vornik_program_resources vornik_startup vornik_platform)
  vornik_warnings(${executable})
endfunction()
