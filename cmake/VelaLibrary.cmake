# vela_add_library(<target> <alias> [STATIC|OBJECT|SHARED|INTERFACE] <sources...>)
# A library of ours (STATIC unless told): reached through its alias, compiled with our build
# flags, and with the root its folder's includes are written from ("Vela/...", "Platform/...",
# "Support/...") on its users' include path. What it links, and why, stays in its own folder.
set(VELA_INCLUDE_ROOTS
    ${PROJECT_SOURCE_DIR}/Source/Common
    ${PROJECT_SOURCE_DIR}/Source
    ${PROJECT_SOURCE_DIR}/Tests
    ${PROJECT_SOURCE_DIR}/Tools)

function(vela_add_library target alias)
    add_library(${target} ${ARGN})
    add_library(${alias} ALIAS ${target})
    set(root "")
    foreach(candidate IN LISTS VELA_INCLUDE_ROOTS)
        string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${candidate}/" at)
        if(at EQUAL 0)
            set(root ${candidate})
            break()
        endif()
    endforeach()
    if(NOT root)
        message(FATAL_ERROR "${target}: ${CMAKE_CURRENT_SOURCE_DIR} is under no include root")
    endif()
    if(ARGV2 STREQUAL "INTERFACE")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
        target_link_libraries(${target} PRIVATE Vela::BuildFlags)
    endif()
endfunction()

# vela_precompile_headers(<target> <headers...>)
# For a module whose files compile one by one (its CMakeLists says why they cannot share a
# batch): the headers most of its files include are parsed once, into a precompiled header,
# rather than once a file, which was most of each file's compile. Each file still includes
# what it uses, and the naming check reads them that way.
function(vela_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    # Clang stamps a precompiled header with its build time, which ccache would take for a
    # changed input of every file that uses it.
    target_compile_options(${target} PRIVATE "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
endfunction()
