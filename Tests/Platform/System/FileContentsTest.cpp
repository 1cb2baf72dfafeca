/*
 * Tests reading whole files under a size cap, opening regular files as streams, and replacing
 * files atomically. Each test works in a temporary folder held by the fixture, and many compare
 * the folder's complete listing as well as file contents, so a leftover temporary file is noticed.
 * The failure cases cover missing paths, folders, FIFOs, devices and null paths, which must be
 * refused without blocking or changing what is there.
 */
#include "Platform/System/FileContents.h"
#include "Platform/System/FileStatus.h"

#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::System;

namespace fs = std::filesystem;

class FileContentsTest : public ::testing::Test
{
protected:
    std::string PathOf(char const* name) const { return m_Temporary / name; }

    static bool Write(std::string const& path, std::string const& text)
    {
        return WriteFileAtomically(path.c_str(), text.data(), text.size());
    }

    // The test framework makes a new fixture object for each test, so a listing of this folder
    // shows nothing from another test.
    Vela::Testing::CTemporaryFolder m_Temporary;
};

TEST_F(FileContentsTest, ReadGivesTheWholeFileUpToItsSizeCap)
{
    // The length is given because the text contains a zero byte, at which a plain literal would
    // stop. The zero byte and the CR LF pair must come back unchanged.
    std::string const bytes("a\0b\r\n", 5);
    Vela::Testing::WriteFileText(PathOf("five"), bytes);
    Vela::Testing::WriteFileText(PathOf("empty"), "");
    struct Case
    {
        char const* name;
        std::size_t cap;
        bool read;
        std::string contents;
    };
    Case const cases[] = {
        {"five", 5, true, bytes}, // a file of exactly the cap is read
        {"five", 1024, true, bytes},
        {"five", 4, false, ""},
        {"empty", 0, true, ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " capped at " + std::to_string(c.cap));
        // Starts non-empty, so the comparison below also proves that a refused read clears the
        // string and an empty file replaces the old text.
        std::string contents = "stale";
        EXPECT_EQ(c.read, ReadFileContents(PathOf(c.name).c_str(), c.cap, contents));
        EXPECT_EQ(c.contents, contents);
    }
}

TEST_F(FileContentsTest, ReadRefusesWhatIsNotARegularFileWithoutBlocking)
{
    fs::create_directory(PathOf("folder"));
    // A FIFO would block a plain open until a writer came.
    ASSERT_EQ(0, mkfifo(PathOf("fifo").c_str(), 0600));
    // The device exists and could be opened, but it is not a regular file, so it is refused like
    // the folder and the FIFO.
    for (std::string const& path : {PathOf("missing"), PathOf("folder"), PathOf("fifo"), std::string("/dev/null")})
    {
        SCOPED_TRACE(path);
        std::string contents = "stale";
        EXPECT_FALSE(ReadFileContents(path.c_str(), 1024, contents));
        EXPECT_EQ("", contents);
    }
    std::string contents = "stale";
    EXPECT_FALSE(ReadFileContents(nullptr, 1024, contents));
    EXPECT_EQ("", contents);
}

TEST_F(FileContentsTest, OpenGivesAStreamOfARegularFileOnlyAndNeverBlocks)
{
    Vela::Testing::WriteFileText(PathOf("file"), "PNG?");
    fs::create_directory(PathOf("folder"));
    ASSERT_EQ(0, mkfifo(PathOf("fifo").c_str(), 0600));
    struct Case
    {
        std::string path;
        bool opened;
    };
    Case const cases[] = {
        {PathOf("file"), true},  {PathOf("missing"), false}, {PathOf("folder"), false},
        {PathOf("fifo"), false}, {"/dev/zero", false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::FILE* const file = OpenRegularFile(c.path.c_str());
        EXPECT_EQ(c.opened, file != nullptr);
        if (file == nullptr)
            continue;
        // The zeroed buffer is longer than the 4-byte file, so the text stays terminated for the
        // string built from it.
        char read[8] = {};
        EXPECT_EQ(4u, std::fread(read, 1, sizeof read, file));
        EXPECT_EQ("PNG?", std::string(read));
        // The caller owns the opened stream and has to close it.
        std::fclose(file);
    }
    EXPECT_EQ(nullptr, OpenRegularFile(nullptr));
}

TEST_F(FileContentsTest, AtomicWriteCreatesAnOrdinaryDocumentAndLeavesNothingElse)
{
    std::string const path = PathOf("Warm Pad.preset");
    ASSERT_TRUE(Write(path, "<Preset />\n"));

    EXPECT_EQ("<Preset />\n", Vela::Testing::ReadFileText(path));
    // The listing holds the target alone, so the temporary file used for the write is gone.
    EXPECT_EQ(std::vector<std::string>{"Warm Pad.preset"}, Vela::Testing::FolderEntryNames(m_Temporary.GetPath()));
    EXPECT_EQ(static_cast<fs::perms>(0644), fs::status(path).permissions());
}

// The temporary file beside the target has a name of its own: a target whose name is as long as
// the file system takes, or nearly, is written all the same, and nothing else stays; one longer
// than that is refused.
TEST_F(FileContentsTest, AtomicWriteTakesATargetOfTheLongestNameTheFileSystemTakes)
{
    std::size_t const longest = ReadMaxNameLength(m_Temporary.GetPath().c_str());
    // Keeps the unsigned subtractions below from wrapping: with 32 the shortest name still has 32
    // - 15 - 7 = 10 letters before the extension.
    ASSERT_GE(longest, 32U);
    std::string const extension = ".preset";
    // "é" is two bytes: its name's shortened copy ends inside a letter unless it is cut before.
    std::string twoByteLetters;
    // With a limit of 255 and the 7-byte extension, the loop stops at 248 bytes, which is 124
    // letters, and the whole name is exactly 255 bytes long.
    while (twoByteLetters.size() + 2 + extension.size() <= longest)
        twoByteLetters += "\xC3\xA9";
    struct Case
    {
        char const* why;
        std::string name;
        bool written;
    };
    // For a limit of 255 the names are 255, 254, 240, 255 and 256 bytes long. Only the last is
    // over the limit, and it must leave the folder empty.
    Case const cases[] = {
        {"the longest name", std::string(longest - extension.size(), 'N') + extension, true},
        {"one byte shorter", std::string(longest - 1 - extension.size(), 'N') + extension, true},
        {"15 bytes shorter", std::string(longest - 15 - extension.size(), 'N') + extension, true},
        {"two-byte letters", twoByteLetters + extension, true},
        {"one byte longer", std::string(longest + 1 - extension.size(), 'N') + extension, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::string const path = m_Temporary / c.name;
        EXPECT_EQ(c.written, Write(path, "<Preset />\n"));
        std::vector<std::string> const written =
            c.written ? std::vector<std::string>{c.name} : std::vector<std::string>{};
        EXPECT_EQ(written, Vela::Testing::FolderEntryNames(m_Temporary.GetPath()));
        if (c.written)
        {
            EXPECT_EQ("<Preset />\n", Vela::Testing::ReadFileText(path));
            // Removed so that the next case's listing holds nothing but its own file.
            fs::remove(path);
        }
    }
    // A null or missing folder is told the common limit.
    EXPECT_EQ(255U, ReadMaxNameLength(nullptr));
    EXPECT_EQ(255U, ReadMaxNameLength(PathOf("missing").c_str()));
}

TEST_F(FileContentsTest, AtomicWriteReplacesTheTargetWholeAndKeepsItsPermissionsAndLinks)
{
    std::string const real = PathOf("real.pref");
    std::string const link = PathOf("global.pref");
    Vela::Testing::WriteFileText(real, "an older and longer text");
    ASSERT_EQ(0, chmod(real.c_str(), 0600));
    // The write below goes through the link. It must replace the file the link points to; renaming
    // over the link itself would turn it into a regular file and leave the real one old.
    fs::create_symlink(real, link);

    ASSERT_TRUE(Write(link, "<Root Rate=\"30\" />\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    // The mode stays 0600, the one set above, and does not become the 0644 that a newly created
    // file gets.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(real).permissions());
    // The new text is shorter than the old one, so a tail left over from the old contents would
    // show here.
    EXPECT_EQ("<Root Rate=\"30\" />\n", Vela::Testing::ReadFileText(real));
    EXPECT_EQ((std::vector<std::string>{"global.pref", "real.pref"}),
              Vela::Testing::FolderEntryNames(m_Temporary.GetPath()));
}

TEST_F(FileContentsTest, AFailedAtomicWriteLeavesTheTargetAsItWasAndNoTemporaryFile)
{
    std::string const existing = PathOf("keep.preset");
    Vela::Testing::WriteFileText(existing, "kept");
    fs::create_directory(PathOf("folder.preset"));
    struct Case
    {
        char const* why;
        std::string path;
    };
    // These fail for different reasons: there is no folder to hold a temporary file, the target
    // cannot be replaced by a file, or the path names no file.
    Case const cases[] = {
        {"missing folder", PathOf("missing/x.preset")},
        {"target is a folder", PathOf("folder.preset")},
        {"folder path", PathOf("")},
        {"empty path", ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(Write(c.path, "new"));
    }
    EXPECT_FALSE(WriteFileAtomically(nullptr, "new", 3));

    EXPECT_EQ("kept", Vela::Testing::ReadFileText(existing));
    // The folder used as a target is still there, and no temporary file remains from a failed
    // case.
    EXPECT_EQ((std::vector<std::string>{"folder.preset", "keep.preset"}),
              Vela::Testing::FolderEntryNames(m_Temporary.GetPath()));
}
}
}
