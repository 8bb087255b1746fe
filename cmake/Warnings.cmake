# The warning set every target of ours is built with.
function(vornik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
  if(VORNIK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
