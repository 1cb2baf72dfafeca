/*
 * Checks that a folder's identity follows the folder itself and not the path used to reach it. It
 * builds two folders, a symbolic link and a plain file in a temporary root, then compares what
 * Read reports for each.
 */
#include "Vela/System/CFolderIdentity.h"

#include "Support/CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CFolderIdentity;

TEST(CFolderIdentityTest, LinkToAFolderHasTheFolderIdentityAndOnlyFoldersHaveOne)
{
    Vela::Testing::CTemporaryFolder root;
    ASSERT_EQ(0, mkdir((root / "a").c_str(), 0700));
    ASSERT_EQ(0, mkdir((root / "b").c_str(), 0700));
    ASSERT_EQ(0, symlink((root / "a").c_str(), (root / "link").c_str()));
    std::ofstream(root / "file") << "x";

    CFolderIdentity a;
    CFolderIdentity b;
    CFolderIdentity link;
    ASSERT_TRUE(CFolderIdentity::Read((root / "a").c_str(), a));
    ASSERT_TRUE(CFolderIdentity::Read((root / "b").c_str(), b));
    ASSERT_TRUE(CFolderIdentity::Read((root / "link").c_str(), link));
    // Equal although the paths differ, because the link is followed to its target.
    EXPECT_EQ(a, link);
    EXPECT_NE(a, b);

    // Starts with a known identity, so that a failed Read that wrote to its output would show.
    CFolderIdentity untouched = a;
    std::string const file = root / "file";
    std::string const missing = root / "missing";
    // A plain file, a missing path, an empty path and null must each fail.
    for (char const* path : {file.c_str(), missing.c_str(), "", static_cast<char const*>(nullptr)})
    {
        SCOPED_TRACE(path != nullptr ? path : "null");
        EXPECT_FALSE(CFolderIdentity::Read(path, untouched));
        EXPECT_EQ(a, untouched);
    }
}
}
}
