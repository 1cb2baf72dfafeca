/*
 * Checks path editing and splitting as operations on text, mostly through tables of a path and its
 * expected result. Each row gets a fresh path object, so no row depends on another. The last test
 * covers ownership: which calls take over or hand back a new[] array.
 */
#include "Vela/System/CFilePath.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CFilePath;

// A new[] text as a string; "<null>" for null.
std::string Adopt(char* text)
{
    // Takes ownership first, so the array is freed with delete[] on both ways out. The marker lets
    // a table tell a null result from an empty string.
    std::unique_ptr<char[]> const owned(text);
    return owned != nullptr ? std::string(owned.get()) : std::string("<null>");
}

struct Case
{
    char const* path;
    std::string expected;
};

// Runs the operation on each row's path and compares the text it returns; the trace names the
// input of a failing row.
void CheckTable(std::initializer_list<Case> cases, std::function<std::string(CFilePath&)> const& operation)
{
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFilePath path(c.path);
        EXPECT_EQ(c.expected, operation(path));
    }
}

TEST(CFilePathTest, AppendPutsOneSeparatorBetweenPathAndComponent)
{
    CheckTable({{"", "b"}, {"a", "a/b"}, {"a/", "a/b"}, {"/", "/b"}},
               [](CFilePath& path)
               {
                   path.Append("b");
                   return std::string(path.GetString());
               });
    CFilePath doubled("a");
    doubled.Append("/b");
    EXPECT_STREQ("a//b", doubled.GetString()); // left for Normalize
    // Appending null leaves the path as it is.
    doubled.Append(nullptr);
    EXPECT_STREQ("a//b", doubled.GetString());
}

TEST(CFilePathTest, NormalizeTurnsBackslashesIntoSlashesAndCollapsesRuns)
{
    // Both kinds of separator count in one run: "a\\/b" holds a backslash and a slash and becomes
    // the single slash of "a/b".
    CheckTable({{"C:\\dir\\\\file", "C:/dir/file"},
                {"//a///b/", "/a/b/"},
                {"abc", "abc"},
                {"", ""},
                {"a\\/b", "a/b"},
                {"/", "/"}},
               [](CFilePath& path)
               {
                   path.Normalize();
                   return std::string(path.GetString());
               });
}

TEST(CFilePathTest, ResolveDotComponentsWalksThePathLexicallyAndRefusesClimbingAboveItsStart)
{
    // Each ".." removes the component before it. In "/a/../.." the first one removes "a", the
    // second finds nothing left and the call is refused; "/a/.." stops just in time and gives "/".
    CheckTable({{"a/./b/../c", "a/c"},
                {"/a/b/../../c", "/c"},
                {"/a/..", "/"},
                {"a/b/", "a/b"},
                {"./a", "a"},
                {"..", "<refused>"},
                {"/a/../..", "<refused>"},
                {"a/../../b", "<refused>"}},
               [](CFilePath& path)
               { return path.ResolveDotComponents() ? std::string(path.GetString()) : std::string("<refused>"); });
    // A refusal must leave the text untouched, although the first ".." could have been resolved.
    CFilePath unchanged("a/../../b");
    unchanged.ResolveDotComponents();
    EXPECT_STREQ("a/../../b", unchanged.GetString());
}

TEST(CFilePathTest, NamesAreTheLastComponentWithTrailingSeparatorsIgnored)
{
    CheckTable({{"a/b/c.txt", "c.txt"},
                {"a/b/", "b"},
                {"abc/", "abc"},
                {"abc", "abc"},
                {"a//", "a"},
                {"/", "<null>"},
                {"//", "<null>"},
                {"", "<null>"}},
               [](CFilePath& path) { return Adopt(path.GetName()); });
    // Here the cut is at the last dot of the last component: "b.tar.gz" keeps "b.tar", ".hidden"
    // keeps nothing, and the dot in "/x.d/file" does not count. A path without a name gives an
    // empty string, where GetName gives null.
    CheckTable(
        {{"/a/.hidden", ""}, {"/a/b.tar.gz", "b.tar"}, {"/a/b", "b"}, {"/", ""}, {"", ""}, {"/x.d/file", "file"}},
        [](CFilePath& path) { return Adopt(path.GetNameWithoutExtension()); });
}

TEST(CFilePathTest, ExtensionsAndFoldersCutAtTheLastDotOrSlashOfTheWholePath)
{
    // The last dot is sought in the whole path, so in "a.b/c" it lies in the folder name and the
    // result runs on across the slash.
    CheckTable({{"/a/b.txt", ".txt"}, {"a.b/c", ".b/c"}, {"file", ""}, {"", ""}},
               [](CFilePath& path) { return Adopt(path.GetExtension()); });
    CheckTable({{"/a/b.txt", "/a/"}, {"b.txt", ""}, {"/", "/"}, {"", ""}},
               [](CFilePath& path) { return Adopt(path.GetFolder()); });
    // The same search decides the place of insertion: "/a.d/b" is changed in its folder name, and
    // a path without a dot stays unchanged.
    CheckTable({{"/a/b.txt", "/a/b_x.txt"}, {"/a/b", "/a/b"}, {"/a.d/b", "/a_x.d/b"}},
               [](CFilePath& path)
               {
                   path.InsertBeforeExtension("_x");
                   return std::string(path.GetString());
               });
}

TEST(CFilePathTest, MakeAbsolutePrefixesOnlyRelativePathsWithTheNormalisedBase)
{
    CFilePath relative("x/y");
    EXPECT_TRUE(relative.MakeAbsolute("/a\\b"));
    EXPECT_STREQ("/a/b/x/y", relative.GetString());

    // The base "/a//" is normalised to "/a/" and already ends in a slash, so no second one is
    // added.
    CFilePath trailing("x");
    EXPECT_TRUE(trailing.MakeAbsolute("/a//"));
    EXPECT_STREQ("/a/x", trailing.GetString());

    // An absolute path is reported with false and left alone.
    CFilePath absolute("/x");
    EXPECT_FALSE(absolute.MakeAbsolute("/a"));
    EXPECT_STREQ("/x", absolute.GetString());
}

TEST(CFilePathTest, MakeRelativeToKeepsWhatFollowsTheBaseFolderComparedCaseSensitively)
{
    struct RelativeCase
    {
        char const* path;
        char const* base;
        bool made;
        char const* result;
    };
    // The path is normalised before the comparison: "/a//b\\c" becomes "/a/b/c", and taking off
    // "/a/b/" leaves "c". An empty base takes off just the leading slash, and a path equal to its
    // base is not made relative.
    RelativeCase const cases[] = {
        {"/Users/x/Presets/a.preset", "/Users/x/Presets", true, "a.preset"},
        {"/a//b\\c", "/a/b/", true, "c"},
        {"/a/b/c", "", true, "a/b/c"},
        {"/a/b", "/a/b", false, "/a/b"},
        {"/a/bc/d", "/a/b", false, "/a/bc/d"},                                                 // a prefix of a name
        {"/Users/x/Presets/a.preset", "/users/x/presets", false, "/Users/x/Presets/a.preset"}, // Linux names keep case
        {"/x//y", "/z", false, "/x/y"},                                                        // normalised even so
    };
    for (RelativeCase const& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " against " + c.base);
        CFilePath path(c.path);
        EXPECT_EQ(c.made, path.MakeRelativeTo(c.base));
        EXPECT_STREQ(c.result, path.GetString());
    }
}

TEST(CFilePathTest, SetPathAdoptsTheArrayAndDetachHandsItBack)
{
    // Three characters and the terminator. It must come from new[], since the path takes the array
    // over.
    char* const text = new char[4];
    std::strcpy(text, "a/b");
    CFilePath path("old");
    path.SetPath(text);
    // Compares addresses, not text: the path holds this very array and no copy.
    EXPECT_EQ(text, path.GetString());

    // Ownership returns to the caller, who must delete the array; the path then reads as empty
    // instead of null.
    char* const detached = path.Detach();
    EXPECT_EQ(text, detached);
    EXPECT_STREQ("", path.GetString());
    delete[] detached;

    // A path made from null has no array to hand back, though its text would read as empty.
    EXPECT_EQ(nullptr, CFilePath(nullptr).Detach());
    path.SetPath(nullptr);
    EXPECT_STREQ("", path.GetString());
}
}
}
