// The names that the file panels take and refuse, and the words of their status line.
#include "FilePanelFixture.h"
#include "Platform/Cocoa/FilePanel.h"
#include "Platform/System/FileStatus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
class FilePanelNamesTest : public CFilePanelFixture
{
};

// A save of presets: a name that would make a hidden file, or one that would list with a blank
// name, is refused with a line that says why and the panel stays; other names, spaces inside
// included, are written with the type appended.
TEST_F(FilePanelNamesTest, SaveRefusesHiddenAndBlankNamesAndWritesOthersWithTheType)
{
    Strings const presets = {"preset"};
    struct Case
    {
        char const* m_Typed;
        // The file written in the folder shown; empty when the name is refused.
        std::string m_Written;
        char const* m_Status;
    };
    Case const cases[] = {
        {"   ", "", "A name cannot be only spaces."},
        {" ", "", "A name cannot be only spaces."},
        {"  .preset", "", "A name cannot be only spaces."},
        {".", "", "A name cannot begin with \".\"."},
        {"..", "", "A name cannot begin with \".\"."},
        {".preset", "", "A name cannot begin with \".\"."},
        {".hidden", "", "A name cannot begin with \".\"."},
        {"My Warm Pad", "My Warm Pad.preset", ""},
        {"  Warm  ", "  Warm  .preset", ""},
        {"Warm Pad.preset", "Warm Pad.preset", ""},
        {"Version 2.1", "Version 2.1.preset", ""},
        {"Warm.", "Warm..preset", ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.m_Typed + "\"");
        PanelSettings settings;
        settings.m_Save = true;
        settings.m_Directory = m_Root.GetPath();
        settings.m_File = "Default.preset";
        settings.m_Types = &presets;
        FilePanelListing shown;
        std::string filename;
        auto const typeName = [&](CMemorySurface& panel, IFilePanelRun& run)
        {
            // The name field takes the keys with its text selected: typing replaces it.
            Type(panel, c.m_Typed);
            Key(panel, SpecialKey::Return);
            if (run.IsRunning())
                shown = run.GetListing();
        };
        bool const written = !c.m_Written.empty();
        EXPECT_EQ(written ? 1 : 0, Run(settings, {ActInFilePanel(typeName)}, &filename));
        EXPECT_EQ(written ? m_Root / c.m_Written : "", filename);
        EXPECT_EQ(c.m_Status, shown.m_Status);
        if (!written)
        {
            EXPECT_EQ(c.m_Typed, shown.m_Name) << "the name stays for the user to change";
        }
    }

    // A panel of any type refuses the same names, and takes the name as typed.
    PanelSettings anyType;
    anyType.m_Save = true;
    anyType.m_Directory = m_Root.GetPath();
    for (auto const& [typed, status] : {std::pair<char const*, char const*>{".", "A name cannot begin with \".\"."},
                                        {" .txt", "A name cannot be only spaces."},
                                        {"  ", "A name cannot be only spaces."}})
    {
        SCOPED_TRACE(typed);
        std::string shown;
        auto const typeName = [&, typed = typed](CMemorySurface& panel, IFilePanelRun& run)
        {
            Key(panel, SpecialKey::Backspace);
            Type(panel, typed);
            Key(panel, SpecialKey::Return);
            shown = run.GetListing().m_Status;
        };
        EXPECT_EQ(0, Run(anyType, {ActInFilePanel(typeName)}));
        EXPECT_EQ(status, shown);
    }
    std::string filename;
    EXPECT_EQ(1, Run(anyType,
                     {ActInFilePanel(
                         [](CMemorySurface& panel, IFilePanelRun&)
                         {
                             Type(panel, "Notes 2");
                             Key(panel, SpecialKey::Return);
                         })},
                     &filename));
    EXPECT_EQ(m_Root / "Notes 2", filename);
}

// A name that the folder's file system cannot take, its type appended, is refused with a line
// that says so and stays for the user to shorten; the longest one it takes is answered. Both
// are counted in bytes of UTF-8, and the line counts the letters as the user typed them: how
// many of them fit whole (an accented one takes two bytes), the type that the panel appends not
// theirs to shorten.
TEST_F(FilePanelNamesTest, SaveRefusesANameLongerThanTheFileSystemTakesAndAnswersTheLongestItTakes)
{
    std::size_t const longest = Platform::System::ReadMaxNameLength(m_Root.GetPath().c_str());
    std::size_t const typeLength = std::string(".preset").size();
    auto const tooLong = [](std::size_t fitting, std::size_t letters)
    {
        return "Too long: only the first " + std::to_string(fitting) + " of these " + std::to_string(letters) +
               " letters fit.";
    };
    std::string twoByteLetters;
    while (twoByteLetters.size() + 2 + typeLength <= longest)
        twoByteLetters += "\xC3\xA9";
    Strings const presets = {"preset"};
    struct Case
    {
        char const* m_Why;
        std::string m_Name;
        bool m_Answered;
        // The letters that the refusal says fit, of those typed.
        std::size_t m_Fitting = 0;
        std::size_t m_Letters = 0;
    };
    Case const cases[] = {
        {"the longest name", std::string(longest - typeLength, 'N'), true},
        {"a name 8 bytes shorter", std::string(longest - typeLength - 8, 'N'), true},
        {"two-byte letters", twoByteLetters, true},
        {"one byte too long", std::string(longest - typeLength + 1, 'N'), false, longest - typeLength,
         longest - typeLength + 1},
        {"one two-byte letter too long", twoByteLetters + "\xC3\xA9", false, twoByteLetters.size() / 2,
         twoByteLetters.size() / 2 + 1},
        // Half of its last letter would fit: that letter does not.
        {"a two-byte letter across the limit", std::string(longest - typeLength - 1, 'N') + "\xC3\xA9", false,
         longest - typeLength - 1, longest - typeLength},
        // The user typed the type too: it counts.
        {"too long with its own type", std::string(longest - typeLength + 1, 'N') + ".preset", false, longest,
         longest + 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Why);
        PanelSettings settings;
        settings.m_Save = true;
        settings.m_Directory = m_Root.GetPath();
        settings.m_File = c.m_Name;
        settings.m_Types = &presets;
        FilePanelListing shown;
        std::string filename;
        auto const confirm = [&](CMemorySurface& panel, IFilePanelRun& run)
        {
            Key(panel, SpecialKey::Return);
            if (run.IsRunning())
                shown = run.GetListing();
        };
        EXPECT_EQ(c.m_Answered ? 1 : 0, Run(settings, {ActInFilePanel(confirm)}, &filename));
        EXPECT_EQ(c.m_Answered ? m_Root / (c.m_Name + ".preset") : "", filename);
        EXPECT_EQ(c.m_Answered ? "" : tooLong(c.m_Fitting, c.m_Letters), shown.m_Status);
        if (!c.m_Answered)
        {
            EXPECT_EQ(c.m_Name, shown.m_Name) << "the name stays for the user to change";
        }
    }
}

// A folder that went away while the save panel showed it: the name is refused with a line that
// says so, and stays with the panel for the user to take elsewhere.
TEST_F(FilePanelNamesTest, SaveIntoAFolderThatWentAwayKeepsThePanelAndTheNameAndSaysWhy)
{
    Strings const presets = {"preset"};
    std::string const gone = m_Root / "Gone";
    ASSERT_TRUE(std::filesystem::create_directory(gone));
    PanelSettings settings;
    settings.m_Save = true;
    settings.m_Directory = gone;
    settings.m_File = "Typed Name";
    settings.m_Types = &presets;
    FilePanelListing shown;
    bool running = false;
    auto const confirm = [&](CMemorySurface& panel, IFilePanelRun& run)
    {
        std::filesystem::remove(gone);
        Key(panel, SpecialKey::Return);
        running = run.IsRunning();
        shown = run.GetListing();
    };
    std::string filename;
    EXPECT_EQ(0, Run(settings, {ActInFilePanel(confirm)}, &filename));
    EXPECT_TRUE(running);
    EXPECT_EQ("", filename);
    EXPECT_EQ("There is no folder \"" + gone + "\" any more.", shown.m_Status);
    EXPECT_EQ("Typed Name", shown.m_Name);
}

// A path typed into the folder field that leads nowhere: the line says which folder is missing,
// or, when its folder is there, that no file or folder of that name is.
TEST_F(FilePanelNamesTest, AMissingTypedPathIsToldAsTheFolderOrTheFileThatIsMissing)
{
    Strings const presets = {"preset"};
    struct Case
    {
        char const* m_Name;
        std::string m_Typed;
        bool m_CanChooseFiles;
        std::string m_Status;
    };
    Case const cases[] = {
        {"a file name in the folder shown", "A Good", true, "There is no file or folder \"A Good\"."},
        {"a file in a folder that is there", "A/gone.preset", true, "There is no file or folder \"A/gone.preset\"."},
        {"a full path", m_Root / "A/gone.preset", true,
         "There is no file or folder \"" + m_Root / "A/gone.preset" + "\"."},
        {"a file in a missing folder", "Nowhere/A Good.preset", true, "There is no folder \"Nowhere\"."},
        {"a file under a missing home folder", "~/Presets/A Good", true, "There is no folder \"~/Presets\"."},
        {"a file under a file", "a.preset/inner", true, "There is no folder \"a.preset\"."},
        {"a folder, by its slash", "Gone/", true, "There is no folder \"Gone\"."},
        {"a name where only folders are chosen", "A Good", false, "There is no folder \"A Good\"."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        PanelSettings settings;
        settings.m_Directory = m_Root.GetPath();
        settings.m_Types = &presets;
        settings.m_CanChooseFiles = c.m_CanChooseFiles;
        settings.m_CanChooseDirectories = !c.m_CanChooseFiles;
        std::string status;
        auto const enter = [&](CMemorySurface& panel, IFilePanelRun& run)
        {
            TypeIntoFolderField(panel, run, c.m_Typed);
            Key(panel, SpecialKey::Return);
            status = run.GetListing().m_Status;
        };
        EXPECT_EQ(0, Run(settings, {ActInFilePanel(enter)}));
        EXPECT_EQ(c.m_Status, status);
    }
}
}
}
}
