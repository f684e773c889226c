# Warnings every target of ours is built with; in CI (CI=true, as the test command sets) they
# are errors, for both compilers. The browser build's compiler still warns about the coroutine
# shim it needs, so there they stay warnings.
add_library(runway_warnings INTERFACE)
target_compile_options(runway_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers
  # GCC 12 takes "text" + std::string for an overlapping copy (its bug 105329) in optimised builds.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
option(RUNWAY_WERROR "Treat warnings as errors (always so in CI)" OFF)
if((RUNWAY_WERROR OR "$ENV{CI}") AND NOT EMSCRIPTEN)
  target_compile_options(runway_warnings INTERFACE -Werror)
endif()
