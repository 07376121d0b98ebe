# Warnings are errors for our own code; third-party headers come in as SYSTEM.
function(rg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers
    # g++ 12 reports false -Wrestrict positives on string concatenation at -O2 (GCC bug 105329).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()
