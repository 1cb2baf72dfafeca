# vela_add_vst_plugin(<name> SOURCES <files...> [LIBRARIES <targets...>] [OUTPUT_NAME <file name>])
# Builds a Linux VST 2 plug-in: a shared module, without the "lib" prefix, that links the
# library entry (VSTPluginMain, main_macho) and exports nothing else. Hidden visibility,
# the version script, --exclude-libs and -Bsymbolic together let two plug-ins built on the
# same framework (or a plug-in that hosts another) live in one host process without
# sharing a single symbol, and let dlclose really unload them.
set(VELA_PLUGIN_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/VelaPluginExports.map)

# The link option that makes a missing symbol a link error rather than a failed dlopen in a
# host. Clang's sanitizer and fuzzer runtimes live in the executable that loads the plug-in,
# so their builds leave the runtime's symbols to the loader.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT VELA_SANITIZER STREQUAL "")
    set(VELA_PLUGIN_NO_UNDEFINED)
else()
    set(VELA_PLUGIN_NO_UNDEFINED -Wl,--no-undefined)
endif()

function(vela_add_vst_plugin name)
    cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;LIBRARIES" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Platform::VST2Entry ${ARG_LIBRARIES} Vela::BuildFlags)
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LINK_DEPENDS ${VELA_PLUGIN_EXPORTS_MAP})
    if(ARG_OUTPUT_NAME)
        set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
    endif()
    target_link_options(${name} PRIVATE
        -Wl,--version-script=${VELA_PLUGIN_EXPORTS_MAP}
        -Wl,--exclude-libs,ALL
        -Wl,-Bsymbolic)
    target_link_options(${name} PRIVATE ${VELA_PLUGIN_NO_UNDEFINED})
endfunction()
