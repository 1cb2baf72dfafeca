/*
 * Checks what ReadFileStatus reports about real entries in a temporary folder: the kind, the size,
 * and the device and inode pair. Each test builds its own folder, so the tests share no state.
 * Paths are followed through symbolic links, so a link is described by its target and a dangling
 * one counts as nothing there.
 */
#include "Platform/System/FileStatus.h"

#include "Support/CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::System;

namespace fs = std::filesystem;

TEST(FileStatusTest, KindsFollowLinksAndNothingReachableGivesFalse)
{
    Vela::Testing::CTemporaryFolder const temporary;
    std::ofstream(temporary / "file") << "x";
    fs::create_directory(temporary / "folder");
    ASSERT_EQ(0, mkfifo((temporary / "fifo").c_str(), 0600));
    fs::create_symlink(temporary / "folder", temporary / "link");
    fs::create_symlink(temporary / "missing", temporary / "dangling");
    struct Case
    {
        char const* name;
        bool found;
        // Compared only when found is true; the false rows carry a filler value.
        EFileKind kind;
    };
    Case const cases[] = {
        {"file", true, EFileKind::File},   {"folder", true, EFileKind::Folder},   {"fifo", true, EFileKind::Other},
        {"link", true, EFileKind::Folder}, {"dangling", false, EFileKind::Other}, {"missing", false, EFileKind::Other},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        FileStatus status;
        // A marker set before the read, so that the "dangling" and "missing" rows can show that a
        // failed read leaves the caller's struct alone.
        status.inode = 42;
        ASSERT_EQ(c.found, ReadFileStatus((temporary / c.name).c_str(), status));
        if (c.found)
            EXPECT_EQ(c.kind, status.kind);
        else
            EXPECT_EQ(42u, status.inode); // untouched
    }
    FileStatus status;
    EXPECT_FALSE(ReadFileStatus(nullptr, status));
}

TEST(FileStatusTest, ARegularFileTellsItsSize)
{
    Vela::Testing::CTemporaryFolder const temporary;
    // The unnamed stream closes at the end of this statement, which flushes the text before the
    // size is read. Six letters, a space and five letters make 12, with no newline or terminator
    // written.
    std::ofstream(temporary / "file") << "twelve bytes";
    FileStatus status;
    ASSERT_TRUE(ReadFileStatus((temporary / "file").c_str(), status));
    EXPECT_EQ(12u, status.size);
}

TEST(FileStatusTest, DeviceAndInodeTellWhichFileAPathLeadsTo)
{
    Vela::Testing::CTemporaryFolder const temporary;
    fs::create_directory(temporary / "a");
    fs::create_directory(temporary / "b");
    fs::create_symlink(temporary / "a", temporary / "to-a");
    FileStatus a, b, toA, aByDots;
    ASSERT_TRUE(ReadFileStatus((temporary / "a").c_str(), a));
    ASSERT_TRUE(ReadFileStatus((temporary / "b").c_str(), b));
    ASSERT_TRUE(ReadFileStatus((temporary / "to-a").c_str(), toA));
    // The system resolves "b" before it steps back up, so this path works only because "b" exists.
    ASSERT_TRUE(ReadFileStatus((temporary / "b/../a").c_str(), aByDots));

    EXPECT_TRUE(a.device == toA.device && a.inode == toA.inode);
    EXPECT_TRUE(a.device == aByDots.device && a.inode == aByDots.inode);
    // Inode numbers are unique only within one device, so the pair is compared as a whole.
    EXPECT_FALSE(a.device == b.device && a.inode == b.inode);
}
}
}
