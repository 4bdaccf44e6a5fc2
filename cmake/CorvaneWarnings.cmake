# Warnings for our own targets: call corvane_warnings(<target>) after defining it.
function(corvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
