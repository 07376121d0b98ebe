# Warnings are errors for our own code; third-party headers come in as SYSTEM.
function(rg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()
