/*
 * Checks the walk protocol of the directory walker on a temporary folder. First begins a walk, and
 * Next moves on until IsEnd. Before First, after the last entry and after Reset the walker stands
 * at its end with a null value.
 */
#include "Vela/System/CDirectoryWalker.h"

#include "Support/CTemporaryFolder.h"
#include "Vela/System/FileSystem.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::System;
using Vela::Testing::CTemporaryFolder;

// Gathers names in a set because the order of directory entries is not defined. It calls First
// itself, so the same walker can be passed again, and it reads the value only before the end,
// where it is not null.
std::set<std::string> Walk(CDirectoryWalker& walker)
{
    std::set<std::string> names;
    for (walker.First(); !walker.IsEnd(); walker.Next())
        names.insert(walker.GetValue());
    return names;
}

TEST(CDirectoryWalkerTest, ListsEveryEntryWithDotsAndEndsAfterTheLast)
{
    CTemporaryFolder const temporary;
    std::ofstream(temporary / "a.preset") << "x";
    ASSERT_TRUE(CreateFolder((temporary / "sub").c_str()));
    CDirectoryWalker walker(temporary.GetPath().c_str());

    EXPECT_TRUE(walker.IsEnd());
    EXPECT_EQ(nullptr, walker.GetValue());
    EXPECT_EQ((std::set<std::string>{".", "..", "a.preset", "sub"}), Walk(walker));
    EXPECT_TRUE(walker.IsEnd());
    EXPECT_EQ(nullptr, walker.GetValue());
    // Stepping on from the end must leave the walker at the end.
    walker.Next();
    EXPECT_TRUE(walker.IsEnd());
    EXPECT_EQ(4u, Walk(walker).size()); // a second walk starts again
}

TEST(CDirectoryWalkerTest, AFolderThatCannotBeOpenedIsAtItsEndAtOnce)
{
    CTemporaryFolder const temporary;
    CDirectoryWalker walker((temporary / "missing").c_str());
    walker.First();
    EXPECT_TRUE(walker.IsEnd());
    // A null path behaves like a missing folder.
    CDirectoryWalker unset(nullptr);
    unset.First();
    EXPECT_TRUE(unset.IsEnd());
}

TEST(CDirectoryWalkerTest, AWalkAbandonedHalfWayCanBeResetOrDropped)
{
    CTemporaryFolder const temporary;
    CDirectoryWalker walker(temporary.GetPath().c_str());
    walker.First();
    // Even an empty folder yields its dot entries, so the walk is still open when Reset comes.
    ASSERT_FALSE(walker.IsEnd());
    walker.Reset();
    EXPECT_TRUE(walker.IsEnd());
    EXPECT_EQ(nullptr, walker.GetValue());
    // Dropped while open: the destructor closes the stream (LeakSanitizer would tell).
    auto abandoned = std::make_unique<CDirectoryWalker>(temporary.GetPath().c_str());
    abandoned->First();
    abandoned.reset();
}
}
}
