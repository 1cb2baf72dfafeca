#include "Platform/System/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::System;

// The C library is loaded in every test process, under the same name on every Debian
// machine; loading it again only takes one more reference.
TEST(SharedLibraryTest, OnlyTheSearchPathOpenFindsABareLibraryName)
{
    EXPECT_EQ(nullptr, OpenSharedLibrary("libc.so.6"));
    void* const library = OpenSharedLibraryOnSearchPath("libc.so.6");
    ASSERT_NE(nullptr, library) << GetSharedLibraryError();
    EXPECT_NE(nullptr, FindSharedLibrarySymbol(library, "strlen"));
    CloseSharedLibrary(library);
    EXPECT_EQ(nullptr, OpenSharedLibraryOnSearchPath(nullptr));
}

TEST(SharedLibraryTest, AFailureLeavesItsReasonOnceForTheThread)
{
    GetSharedLibraryError();
    EXPECT_EQ(nullptr, OpenSharedLibraryOnSearchPath("/nonexistent/plug-in.so"));
    std::string const reason = GetSharedLibraryError();
    EXPECT_NE(std::string::npos, reason.find("/nonexistent/plug-in.so")) << reason;
    EXPECT_EQ("", GetSharedLibraryError());
}
}
}
