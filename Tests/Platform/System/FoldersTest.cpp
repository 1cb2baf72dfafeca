/*
 * Checks the creation of private folders and the reading of folder listings against a real
 * temporary folder. A listing is opened, read entry by entry until null, then closed. Failures
 * show up as false or null return values, and null arguments are accepted throughout.
 */
#include "Platform/System/Folders.h"

#include "Support/CTemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::System;

namespace fs = std::filesystem;

TEST(FoldersTest, CreatePrivateFolderMakesOneOwnerOnlyLevelOrAcceptsAFolderThere)
{
    Vela::Testing::CTemporaryFolder const temporary;
    std::ofstream(temporary / "file") << "x";
    fs::create_directory(temporary / "existing");
    struct Case
    {
        char const* name;
        // The expected return value, which is also true for a folder that was there before the
        // call.
        bool created;
    };
    Case const cases[] = {
        {"new", true},
        {"existing", true},
        {"file", false},          // nothing could be saved into it later
        {"missing/child", false}, // callers create a chain level by level
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.created, CreatePrivateFolder((temporary / c.name).c_str()));
    }
    // Equality covers the whole mode, so one bit granted to group or others fails the test. Only
    // the folder made by the call is checked, not "existing".
    EXPECT_EQ(fs::perms::owner_all, fs::status(temporary / "new").permissions());
    EXPECT_FALSE(CreatePrivateFolder(nullptr));
}

TEST(FoldersTest, AListingGivesEveryEntryWithTheDotsThenNull)
{
    Vela::Testing::CTemporaryFolder const temporary;
    std::ofstream(temporary / "a.preset") << "x";
    fs::create_directory(temporary / "sub");

    FolderListing* const listing = OpenFolderListing(temporary.GetPath().c_str());
    ASSERT_NE(nullptr, listing);
    // A set, because the system gives folder entries in no fixed order; it also copies each name
    // before the next read.
    std::set<std::string> names;
    while (char const* const name = ReadFolderEntry(listing))
        names.insert(name);
    EXPECT_EQ((std::set<std::string>{".", "..", "a.preset", "sub"}), names);
    // Reading again after the end still answers null rather than starting over.
    EXPECT_EQ(nullptr, ReadFolderEntry(listing));
    CloseFolderListing(listing);
}

TEST(FoldersTest, WhatCannotBeListedGivesNoListing)
{
    Vela::Testing::CTemporaryFolder const temporary;
    std::ofstream(temporary / "file") << "x";
    for (std::string const& path : {temporary / "missing", temporary / "file", std::string()})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(nullptr, OpenFolderListing(path.c_str()));
    }
    // Opening gives null on failure, and reading and closing both take that null, so a caller may
    // run the whole sequence without a special case.
    EXPECT_EQ(nullptr, OpenFolderListing(nullptr));
    EXPECT_EQ(nullptr, ReadFolderEntry(nullptr));
    CloseFolderListing(nullptr);
}
}
}
