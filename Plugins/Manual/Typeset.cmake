# cmake -DGROFF=<groff> -DSOURCE=<manual.ms> -DOUTPUT=<manual.pdf> -P Typeset.cmake
# Typesets the manual on A4 with the ms macros. The PDF is written beside and renamed, so that a
# failed run leaves no half a manual behind; groff's warnings fail the build.
execute_process(COMMAND ${GROFF} -ms -t -Tpdf -ww -dpaper=a4 -P-pa4 ${SOURCE}
    OUTPUT_FILE ${OUTPUT}.part
    ERROR_VARIABLE warnings
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    file(REMOVE ${OUTPUT}.part)
    message(FATAL_ERROR "groff could not typeset ${SOURCE} (${status}):\n${warnings}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
