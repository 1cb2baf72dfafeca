find_package(GTest REQUIRED)
include(GoogleTest)

# Test files compile without UndefinedBehaviorSanitizer: its checks on every pointer use,
# virtual call and arithmetic step cost a third of the test build, while the framework's own
# files keep every check and AddressSanitizer still watches the test files' memory. Its checks
# there are calls into the runtime rather than inline code: the same checks in less code for
# the compiler to generate in test bodies full of assertions, while the hot loops under test
# are the framework's, which keep their inline checks.
add_library(VelaTestFlags INTERFACE)
if(VELA_SANITIZER STREQUAL "address")
    target_compile_options(VelaTestFlags INTERFACE -fno-sanitize=undefined
        $<$<CXX_COMPILER_ID:GNU>:--param=asan-instrumentation-with-call-threshold=0>
        "$<$<CXX_COMPILER_ID:Clang>:SHELL:-mllvm -asan-instrumentation-with-call-threshold=0>")
endif()

# In the ThreadSanitizer build the test files compile without optimisation, in half the time:
# the framework's files, whose code the threads tests run hot, keep the build's -O1.
if(VELA_SANITIZER STREQUAL "thread")
    target_compile_options(VelaTestFlags INTERFACE -O0)
endif()

# GoogleTest's header costs more to compile than most test files: every test executable
# reuses one precompiled copy of it, made by an empty test executable so that the flags match.
add_executable(VelaTestHeaders ${CMAKE_CURRENT_LIST_DIR}/VelaTestHeaders.cpp)
target_link_libraries(VelaTestHeaders PRIVATE Vela::BuildFlags VelaTestFlags GTest::gtest GTest::gtest_main)
target_precompile_headers(VelaTestHeaders PRIVATE <gtest/gtest.h>)
# Clang stamps a precompiled header with its build time, which ccache would take for a
# changed input at every use: without the stamp a second run finds the tests in the cache.
target_compile_options(VelaTestHeaders PRIVATE "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")

# The test executables that the ThreadSanitizer build compiles and runs.
add_custom_target(vela_thread_tests)

# Each test case as a CTest test of its own (ctest -R <Suite>) or each executable as one
# test: a sanitizer process start costs far more than most cases, so the full runs of
# scripts/test take the executables whole and each case runs once per configuration.
option(VELA_TEST_EACH_CASE "One CTest test per test case rather than per executable" ON)

# vela_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [LABELS <labels...>]
#               [EMULATOR <program>])
# One executable per module folder; LABELS "threads" marks suites that the
# ThreadSanitizer build runs: keep a module's threaded tests in an executable of
# their own so that the label covers exactly them. EMULATOR names a program that CTest
# starts the executable through (scripts/with-xvfb for the X11 tests), per case or whole.
function(vela_add_test name)
    cmake_parse_arguments(ARG "" "EMULATOR" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # Test files compile in batches of up to sixty-four, one translation unit each: the
    # framework's templates and inline functions they share, and GoogleTest's, are generated
    # once a batch, which more than halves the build. Each file keeps its helpers and tests in a namespace of its own inside its
    # unnamed namespace, VELA_TEST_FILE (scripts/check-modules checks it), so that same names
    # in two files of a batch keep apart; the warning that fixtures in it are unnamed is no
    # use. The X11 tests batch theirs too: Support/X11TestHost.h turns the Xlib macros that
    # spell framework names into declarations, which cannot rename the next file's headers.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 64
        UNITY_BUILD_UNIQUE_ID VELA_TEST_FILE)
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    if(ARG_EMULATOR)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${ARG_EMULATOR})
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Vela::BuildFlags VelaTestFlags GTest::gtest GTest::gmock GTest::gtest_main)
    # A position-independent executable carries a run-time relocation for every address its data
    # holds: with AddressSanitizer and UndefinedBehaviorSanitizer that is millions (each check's
    # source location and type), a third of each executable's bytes, written at every link and
    # applied at every start. A test executable has no use for a random load address.
    target_link_options(${name} PRIVATE -no-pie)
    target_precompile_headers(${name} REUSE_FROM VelaTestHeaders)
    set(properties)
    if(ARG_LABELS)
        set(properties PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    if("threads" IN_LIST ARG_LABELS)
        add_dependencies(vela_thread_tests ${name})
    endif()
    if(VELA_TEST_EACH_CASE)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST ${properties})
    else()
        add_test(NAME ${name} COMMAND ${name})
        if(ARG_LABELS)
            set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
        endif()
    endif()
endfunction()
