/*
 * Checks loading a shared library by path, looking up a function in it and releasing it, with null
 * as the answer to each failure. The good case uses a small library whose path comes from the
 * build.
 */
#include "Vela/System/DynamicLibrary.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::System;
using AnswerFunction = int (*)();

TEST(DynamicLibraryTest, LoadsALibraryCallsItsFunctionAndReleasesIt)
{
    DynamicLibraryRef const library = LoadDynamicLibrary(VELA_TINY_LIBRARY_PATH);
    ASSERT_NE(nullptr, library);

    void* const function = GetDynamicLibraryFunction(library, "VelaTinyLibraryAnswer");
    ASSERT_NE(nullptr, function);
    // The lookup gives an untyped pointer, so the cast must match the function's real signature.
    // The call has to come before the release, which may unmap the code.
    EXPECT_EQ(42, reinterpret_cast<AnswerFunction>(function)());
    EXPECT_EQ(nullptr, GetDynamicLibraryFunction(library, "VelaTinyLibraryMissing"));
    EXPECT_EQ(nullptr, GetDynamicLibraryFunction(library, nullptr));
    ReleaseDynamicLibrary(library);
}

TEST(DynamicLibraryTest, MissingInputAndFilesThatDoNotLoadGiveNull)
{
    EXPECT_EQ(nullptr, LoadDynamicLibrary(nullptr));
    EXPECT_EQ(nullptr, LoadDynamicLibrary(""));
    EXPECT_EQ(nullptr, LoadDynamicLibrary("/nonexistent/plugin.so"));
    EXPECT_EQ(nullptr, LoadDynamicLibrary("/proc/self/status")); // not a shared object
    // A bare name is a file in the current folder, never a system library.
    EXPECT_EQ(nullptr, LoadDynamicLibrary("libm.so.6"));
    EXPECT_EQ(nullptr, GetDynamicLibraryFunction(nullptr, "VelaTinyLibraryAnswer"));
    // Releasing null does nothing, so a failed load needs no special case.
    ReleaseDynamicLibrary(nullptr);
}
}
}
