# Run by ctest (cmake -P): fails, naming them, when a case of a parameterised test is named by its
# index or printed as its bytes (a case type without a name generator or a PrintTo), which neither
# ctest's list nor a failure's report lets anyone read.
#   -DEXECUTABLES=<the GoogleTest executables, separated by commas>
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" executables "${EXECUTABLES}")
set(unreadable "")
set(cases 0)
foreach(executable ${executables})
  execute_process(COMMAND ${executable} --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${executable} --gtest_list_tests failed:\n${errors}")
  endif()
  get_filename_component(name ${executable} NAME)
  # A printed case may hold ';', which would split CMake's list.
  string(REPLACE ";" "," listing "${listing}")
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  foreach(line ${lines})
    if(line MATCHES "^[^ ]")
      set(suite "${line}")
    elseif(line MATCHES "GetParam\\(\\) = ")
      math(EXPR cases "${cases} + 1")
      if(line MATCHES "^  [^ ]*/[0-9]+( |$)" OR line MATCHES "[0-9]+-byte object <")
        string(STRIP "${line}" test)
        list(APPEND unreadable "${name}: ${suite}${test}")
      endif()
    endif()
  endforeach()
endforeach()

if(unreadable)
  list(JOIN unreadable "\n  " names)
  message(FATAL_ERROR "Cases named by their index or printed as bytes: give the suite a name generator "
    "(support/case_names.h) and the case's type a PrintTo:\n  ${names}")
endif()
message(STATUS "${cases} cases of parameterised tests, each named and printed by what it is")
