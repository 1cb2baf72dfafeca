# Runs the ANTLR 3 tool (cmake -P, with -DTOOL=, -DOUTPUT_DIR=, -DLIB_DIR= and -DGRAMMAR=)
# and passes on everything it says except the template errors of its C target.
#
# Why those lines are harmless: the C target's templates in ANTLR 3.5 read attributes that the
# tool never hands them (a rule's scope, which is null for a rule without one, and "filterMode",
# "apifuncs" and "node" likewise). StringTemplate 4 reports each such read as
# "warning(24): template error: ..." and writes nothing in its place, which is what those
# templates expect; the tool's own Java and Python templates were corrected for the same
# lines upstream, the C ones never were. They come from the tool's templates, not from our
# grammar, and no option of the tool turns them off. Any other message (a grammar warning, a
# new kind of template error) still shows, and an error still fails the build.
foreach(variable TOOL OUTPUT_DIR LIB_DIR GRAMMAR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "VelaRunAntlr3.cmake needs -D${variable}=...")
    endif()
endforeach()

execute_process(
    COMMAND ${TOOL} -o ${OUTPUT_DIR} -lib ${LIB_DIR} ${GRAMMAR}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)

# The lines dropped: exactly the template errors above, so that a new kind still shows.
set(harmless "^warning\\(24\\): +template error: context \\[.*\\] [0-9]+:[0-9]+ ")
string(APPEND harmless "(no such property or can't access: null\\.(attributes|apifuncs|node)")
string(APPEND harmless "|could not pass through undefined attribute (scope|filterMode))$")

string(REGEX REPLACE "\n$" "" text "${output}")
if(NOT text STREQUAL "")
    # One list item a line: a message's own semicolons wait behind a stand-in meanwhile.
    string(ASCII 1 semicolon)
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(kept)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "${harmless}")
            list(APPEND kept "${line}")
        endif()
    endforeach()
    if(kept)
        list(JOIN kept "\n" kept)
        string(REPLACE "${semicolon}" ";" kept "${kept}")
        message("${kept}")
    endif()
endif()

if(NOT result EQUAL 0 OR output MATCHES "(^|\n)error\\([0-9]+\\)")
    message(FATAL_ERROR "The ANTLR 3 tool failed on ${GRAMMAR} (exit status ${result})")
endif()
