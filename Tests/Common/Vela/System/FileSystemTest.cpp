/*
 * Checks folder creation and the queries for folders and files against the real file system. Each
 * case works inside a temporary folder of its own, so cases do not see each other's files.
 */
#include "Vela/System/FileSystem.h"

#include "Support/CTemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::System;
using Vela::Testing::CTemporaryFolder;

void WriteFile(std::string const& path)
{
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the caller looks at it.
    std::ofstream(path) << "x";
}

TEST(FileSystemTest, CreateFolderMakesOneOwnerOnlyLevelAndAcceptsAnExistingFolder)
{
    CTemporaryFolder const temporary;
    std::string const folder = temporary / "presets";

    EXPECT_TRUE(CreateFolder(folder.c_str()));
    struct stat status;
    ASSERT_EQ(0, stat(folder.c_str(), &status));
    // The mask removes the file type bits from st_mode; the rest must be 0700, access for the
    // owner alone.
    EXPECT_EQ(static_cast<mode_t>(0700), status.st_mode & 0777);
    EXPECT_TRUE(CreateFolder(folder.c_str()));
    EXPECT_TRUE(IsFolder(folder.c_str()));
}

TEST(FileSystemTest, CreateFolderFailsWithoutItsParentOrOverAFile)
{
    CTemporaryFolder const temporary;
    std::string const file = temporary / "file";
    WriteFile(file);

    // The parent "missing" does not exist, and only the last level of a path is ever created.
    EXPECT_FALSE(CreateFolder((temporary / "missing/child").c_str()));
    EXPECT_FALSE(CreateFolder(file.c_str()));
    EXPECT_FALSE(CreateFolder(""));
    EXPECT_FALSE(CreateFolder(nullptr));
}

TEST(FileSystemTest, IsFolderAndFileExistsTellFoldersFilesAndNothingApart)
{
    CTemporaryFolder const temporary;
    std::string const file = temporary / "file";
    WriteFile(file);
    struct Case
    {
        std::string path;
        bool folder;
        bool exists;
    };
    Case const cases[] = {
        {temporary.GetPath(), true, true},
        {file, false, true},
        {temporary / "missing", false, false},
        {"", false, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.folder, IsFolder(c.path.c_str()));
        EXPECT_EQ(c.exists, FileExists(c.path.c_str()));
    }
    EXPECT_FALSE(IsFolder(nullptr));
    EXPECT_FALSE(FileExists(nullptr));
}
}
}
