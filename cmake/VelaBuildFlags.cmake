# Flags every target of ours shares, through one INTERFACE target.
add_library(VelaBuildFlags INTERFACE)
add_library(Vela::BuildFlags ALIAS VelaBuildFlags)

target_compile_options(VelaBuildFlags INTERFACE
    -Wall -Wextra
    # The chorus output is compared sample by sample: no fused multiply-add, no fast-math.
    -ffp-contract=off
    # Two copies of the framework (both plug-ins) must not share a symbol in one host. GCC's
    # unique symbols would merge them; clang makes none.
    $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

# The test builds treat warnings as errors; a user's build with a newer compiler should not.
option(VELA_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(VELA_WARNINGS_AS_ERRORS)
    target_compile_options(VelaBuildFlags INTERFACE -Werror)
endif()

if(VELA_SANITIZER STREQUAL "address")
    set(vela_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(VELA_SANITIZER STREQUAL "thread")
    set(vela_sanitize_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT VELA_SANITIZER STREQUAL "")
    message(FATAL_ERROR "VELA_SANITIZER must be empty, 'address' or 'thread'")
endif()
if(vela_sanitize_flags)
    target_compile_options(VelaBuildFlags INTERFACE ${vela_sanitize_flags})
    target_link_options(VelaBuildFlags INTERFACE ${vela_sanitize_flags})
endif()

# The fuzzing build (scripts/fuzz): clang's coverage for libFuzzer in every file of ours, so that
# the engine sees the readers' branches; the fuzzing executables (Fuzz/) link the engine itself.
option(VELA_FUZZ "Build the libFuzzer executables of the fuzz targets (clang, with VELA_SANITIZER=address)" OFF)
if(VELA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT VELA_SANITIZER STREQUAL "address")
        message(FATAL_ERROR "VELA_FUZZ needs clang and VELA_SANITIZER=address")
    endif()
    target_compile_options(VelaBuildFlags INTERFACE -fsanitize=fuzzer-no-link)
endif()
