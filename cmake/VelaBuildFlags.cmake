# Flags every target of ours shares, through one INTERFACE target.
add_library(VelaBuildFlags INTERFACE)
add_library(Vela::BuildFlags ALIAS VelaBuildFlags)

target_compile_options(VelaBuildFlags INTERFACE
    -Wall -Wextra
    # The chorus output is compared sample by sample: no fused multiply-add, no fast-math.
    -ffp-contract=off
    # Two copies of the framework (both plug-ins) must not share a symbol in one host.
    -fno-gnu-unique)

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
