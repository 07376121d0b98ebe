# Warnings are errors for our own code; third-party headers come in as SYSTEM.
function(rg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers
    # g++ 12 reports false -Wrestrict positives on string concatenation at -O2 (GCC bug 105329).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
    # emscripten's inline JavaScript names its arguments $0, $1...; its clang counts a field
    # read only in code not compiled for the browser as unused, and takes the C++ library's
    # std::experimental coroutines (cmake/web-include) with a warning.
    $<$<BOOL:${EMSCRIPTEN}>:-Wno-dollar-in-identifier-extension -Wno-unused-private-field
      -Wno-deprecated-experimental-coroutine>)
endfunction()
