/*
 * Checks how CSkinFiles turns the attributes of a skin element into file paths: which names it
 * tries, when it looks at the disk, which folders it accepts and how name parts are joined. The
 * fixture works on real folders inside a temporary one, and the tests put empty files there before
 * asking for a path. One CSkinFiles object remembers its answers about the disk, so a test that
 * changes the files has to call ClearAnswers before it can expect a new result.
 */
#include "Vela/AppEngine/CSkinFiles.h"

#include "CSkinParserRecording.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CSkinFiles;
using Vela::Containers::CNamedAttributes;
using CSteps = std::vector<std::string>;
using Vela::Testing::Attributes;

// The skin folder "skin" and the data folder "data" in a temporary folder, and the files
// of a skin whose root file lies in "skin"; paths and messages name the temporary
// folder "<tmp>".
class CSkinFilesTest : public testing::Test
{
protected:
    CSkinFilesTest()
    {
        // Both folders must exist before a test writes into them. The data folder lies beside the
        // skin folder, so it is reached as "../data" and counts as outside unless it is allowed
        // explicitly.
        mkdir((folder / "skin").c_str(), 0700);
        mkdir((folder / "data").c_str(), 0700);
        files.SetRootFolder((folder / "skin/").c_str());
    }

    std::string InFolder(std::string text) const
    {
        // Replaces the first occurrence only, which is enough for a path or message that names the
        // folder once.
        std::size_t const found = text.find(folder.GetPath());
        if (found != std::string::npos)
            text.replace(found, folder.GetPath().size(), "<tmp>");
        return text;
    }

    // A null path becomes the text "null", so found and missing files can be compared the same
    // way.
    std::string Shown(CSkinFiles::CPath const& path) const { return path != nullptr ? InFolder(path.get()) : "null"; }

    CSteps LoggedMessages() const
    {
        CSteps messages = Vela::Testing::Messages(log);
        for (std::string& message : messages)
            message = InFolder(message);
        return messages;
    }

    Vela::Testing::CTemporaryFolder folder;
    // The log is declared before the files object that receives its address, so it is built first
    // and destroyed last.
    Vela::CoreUtilities::CMemMessageLog log;
    CSkinFiles files{&log};
};

TEST_F(CSkinFilesTest, ImagesFallBackToShorterNamesAndMasksNeverToTheirImage)
{
    struct Case
    {
        char const* name;
        std::vector<std::pair<char const*, char const*>> attributes;
        std::vector<char const*> files;
        bool dataFolderAllowed;
        // Expected from the lookup with the parts "image" and "_over". It tries the attribute
        // image_over, then the file knob_over.png derived from the image attribute, then knob.png
        // itself.
        char const* over;
        // Expected from the lookup with the suffix "_mask". It gives null when no mask file
        // exists, where the lookup above would fall back to the image.
        char const* mask;
        CSteps messages;
    };
    Case const cases[] = {
        {"image alone", {{"image", "knob.png"}}, {"skin/knob.png"}, false, "<tmp>/skin/knob.png", "null", {}},
        {"over image on disk",
         {{"image", "knob.png"}},
         {"skin/knob.png", "skin/knob_over.png"},
         false,
         "<tmp>/skin/knob_over.png",
         "null",
         {}},
        // Named by the skin, it wins without a look at the disk.
        {"explicit over image missing",
         {{"image", "knob.png"}, {"image_over", "missing.png"}},
         {"skin/knob.png", "skin/knob_over.png"},
         false,
         "<tmp>/skin/missing.png",
         "null",
         {}},
        {"mask on disk",
         {{"image", "knob.png"}},
         {"skin/knob.png", "skin/knob_mask.png"},
         false,
         "<tmp>/skin/knob.png",
         "<tmp>/skin/knob_mask.png",
         {}},
        {"image missing", {{"image", "knob.png"}}, {}, false, "null", "null", {}},
        // No extension to insert before: only the image itself is found.
        {"name without an extension",
         {{"image", "knob"}},
         {"skin/knob", "skin/knob_over", "skin/knob_mask"},
         false,
         "<tmp>/skin/knob",
         "null",
         {}},
        {"dot in a folder name",
         {{"image", "v1.0/knob"}},
         {"skin/v1.0/knob", "skin/v1_over.0/knob", "skin/v1_mask.0/knob"},
         false,
         "<tmp>/skin/v1.0/knob",
         "null",
         {}},
        // Refused once per lookup, and never asked of the disk.
        {"outside the skin folder",
         {{"image", "../knob.png"}},
         {"knob.png", "knob_over.png", "knob_mask.png"},
         false,
         "null",
         "null",
         {"E:<tmp>/knob.png: file is outside the skin folder.", "E:<tmp>/knob.png: file is outside the skin folder."}},
        {"second allowed folder",
         {{"image", "../data/knob.png"}},
         {"data/knob.png", "data/knob_over.png", "data/knob_mask.png"},
         true,
         "<tmp>/data/knob_over.png",
         "<tmp>/data/knob_mask.png",
         {}},
        {"second folder not allowed",
         {{"image", "../data/knob.png"}, {"image_over", "k.png"}},
         {"data/knob.png"},
         false,
         "<tmp>/skin/k.png",
         "null",
         {"E:<tmp>/data/knob.png: file is outside the skin folder."}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The rows reuse names such as skin/knob.png with different files on disk, so an answer
        // kept from an earlier row would spoil this one.
        files.ClearAnswers();
        for (char const* file : c.files)
        {
            std::string const path = folder / file;
            // Makes the one folder level that a row may add, such as skin/v1.0. For the other rows
            // the folder already exists and the call changes nothing.
            mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
            Vela::Testing::WriteFileText(path, "");
        }
        // Set in every row, because the files object would otherwise carry over the previous row's
        // setting.
        files.SetOtherAllowedFolder(c.dataFolderAllowed ? (folder / "data").c_str() : "");
        CNamedAttributes const attributes = Attributes(c.attributes);

        EXPECT_EQ(c.over, Shown(files.ResolveFileAttribute(attributes, {"image", "_over"})));
        EXPECT_EQ(c.mask, Shown(files.ResolveSuffixedFileAttribute(attributes, {"image"}, {"_mask"})));
        // Both lookups log to the same place. A refused image gives two messages when both need
        // it, but only one when image_over already answers the first lookup, as in the last row.
        EXPECT_EQ(c.messages, LoggedMessages());
        // Removes the files so that the next row finds only its own. Folders may stay, since only
        // files are looked up.
        for (char const* file : c.files)
            std::remove((folder / file).c_str());
    }
}

TEST_F(CSkinFilesTest, DerivedFilesAreLookedForOnceAndRefusedOnesNever)
{
    Vela::Testing::WriteFileText(folder / "skin/knob.png", "");
    CNamedAttributes const image = Attributes({{"image", "knob.png"}});
    CNamedAttributes const outside = Attributes({{"image", "../outside.png"}});

    EXPECT_EQ("<tmp>/skin/knob.png", Shown(files.ResolveFileAttribute(image, {"image", "_over"})));
    EXPECT_EQ("null", Shown(files.ResolveFileAttribute(outside, {"image"})));
    // Both files appear only after the first lookups, so the next results show what was remembered
    // from then.
    Vela::Testing::WriteFileText(folder / "skin/knob_over.png", "");
    Vela::Testing::WriteFileText(folder / "outside.png", "");

    // Still the plain image, because the absence of knob_over.png was remembered.
    EXPECT_EQ("<tmp>/skin/knob.png", Shown(files.ResolveFileAttribute(image, {"image", "_over"})));
    // The refused path was never asked of the disk, so no "missing" answer was stored and the new
    // file is seen.
    EXPECT_TRUE(files.FileExists((folder / "outside.png").c_str()));
    files.ClearAnswers();
    EXPECT_EQ("<tmp>/skin/knob_over.png", Shown(files.ResolveFileAttribute(image, {"image", "_over"})));
}

TEST_F(CSkinFilesTest, FilePathAttributesTakeTheSuffixedNameOrInsertTheFileSuffix)
{
    struct Case
    {
        std::vector<std::pair<char const*, char const*>> attributes;
        // Appended to the attribute name: "cursor" with "_down" reads cursor_down. If that
        // attribute is absent, the file suffix is inserted into the value of cursor instead,
        // turning hand.png into hand_down.png. A name without an extension is left as it is.
        char const* nameSuffix;
        char const* fileSuffix;
        char const* path;
    };
    Case const cases[] = {
        {{{"cursor", "hand.png"}}, nullptr, nullptr, "<tmp>/skin/hand.png"},
        {{{"cursor", "hand.png"}, {"cursor_down", "grab.png"}}, "_down", "_down", "<tmp>/skin/grab.png"},
        // Unchecked: the derived file need not exist.
        {{{"cursor", "hand.png"}}, "_down", "_down", "<tmp>/skin/hand_down.png"},
        {{{"cursor", "hand"}}, "_down", "_down", "<tmp>/skin/hand"},
        {{{"file", "hand.png"}}, nullptr, nullptr, "null"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.path,
                  Shown(files.GetFilePathAttribute(Attributes(c.attributes), "cursor", c.nameSuffix, c.fileSuffix)));
    }
    // The parts form the attribute name image_over; the null part in the middle adds nothing.
    EXPECT_EQ("<tmp>/skin/a.png", Shown(files.GetFilePathAttributeByParts(Attributes({{"image_over", "a.png"}}),
                                                                          {"image", nullptr, "_over"})));
}

TEST(CSkinFilesJoinTest, JoinStringRangeClampsItsLastIndexAndIsEmptyPastTheEnd)
{
    struct Case
    {
        std::size_t first;
        std::size_t last;
        char const* joined;
    };
    // A null part still takes up an index, so the range 1 to 2 covers null and "_over" and gives
    // "_over".
    CSkinFiles::CNameParts const parts{"image", nullptr, "_over", "_mask"};
    // In {2, 9} the last index is clamped to 3, giving "_over_mask". {4, 9} starts past the end
    // and {2, 1} ends before it starts, so both give an empty string.
    Case const cases[] = {{0, 3, "image_over_mask"}, {1, 2, "_over"}, {2, 9, "_over_mask"},
                          {3, 3, "_mask"},           {4, 9, ""},      {2, 1, ""}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.joined);
        // Starts with text in it to show that the result replaces the old content, even when the
        // joined range is empty.
        Vela::Core::CCharString joined("stale");
        CSkinFiles::JoinStringRange(parts, c.first, c.last, joined);
        EXPECT_STREQ(c.joined, joined.GetString());
    }
    Vela::Core::CCharString joined;
    CSkinFiles::JoinStrings("image", nullptr, joined);
    EXPECT_STREQ("image", joined.GetString());
    // Reuses the string that already holds "image"; appending would give "imageimage_over".
    CSkinFiles::JoinStrings("image", "_over", joined);
    EXPECT_STREQ("image_over", joined.GetString());
}
}
}
