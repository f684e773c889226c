# Warnings every target of ours is built with; in CI (CI=true, as the test command sets) they
# are errors, for both compilers.
add_library(runway_warnings INTERFACE)
target_compile_options(runway_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers
  # GCC 12 takes "text" + std::string for an overlapping copy (its bug 105329) in optimised builds.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  set(RUNWAY_WERROR_DEFAULT ON)
else()
  set(RUNWAY_WERROR_DEFAULT OFF)
endif()
option(RUNWAY_WERROR "Treat warnings as errors" ${RUNWAY_WERROR_DEFAULT})
if(RUNWAY_WERROR)
  target_compile_options(runway_warnings INTERFACE -Werror)
endif()
