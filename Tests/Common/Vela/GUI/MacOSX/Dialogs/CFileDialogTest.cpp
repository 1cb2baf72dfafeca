/*
 * Drives the open, save and folder dialogs without a user: each test scripts what the panel will
 * do, runs the dialog, then compares its answer and the record the test window system kept of the
 * panel. The fixture builds a new folder tree for each test and points HOME at it. Scripts and
 * records live in the window system, so they are cleared before and after a test. A script has to
 * be queued before Show, which returns with the panel's answer, while Begin returns first and
 * needs passes of the run loop before its callback comes.
 */
#include "../CocoaTestObjects.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileSaveDialog.h"
#include "Vela/GUI/MacOSX/Dialogs/CFolderSelectDialog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;
using namespace Vela::GUI::Dialogs;

using Strings = std::vector<std::string>;

// The in-memory window system answers the dialogs' panels; a temporary folder of fixtures
// holds a.preset, b.xml, c.txt and d, and the sub-folder "Presets".
class CFileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window system is not a member of the fixture, so scripts or records left by an
        // earlier test could be taken for this one's.
        GetTestWindowSystem()->ResetFilePanels();
        // The sub-folder has to exist before the loop below writes Default.preset into it.
        EXPECT_EQ(0, mkdir((m_Root / "Presets").c_str(), 0700));
        for (char const* name : {"a.preset", "b.xml", "c.txt", "d", "Presets/Default.preset"})
            Vela::Testing::WriteFileText(m_Root / name, "x");
        // A lookup through HOME then lands in the fixture folder, not in the account of whoever
        // runs the tests.
        m_Environment.Set("HOME", m_Root.GetPath());
    }

    // Clears what a test left unused, for instance when a failed ASSERT returned before its panel
    // ran.
    void TearDown() override { GetTestWindowSystem()->ResetFilePanels(); }

    // Ends the dialog as a case asks (0: its panel's script, 1: End, 2: its deletion), then runs
    // the run loop's passes that deliver its answer.
    template <class Dialog>
    static void EndAndDeliver(std::unique_ptr<Dialog>& dialog, int end)
    {
        // With 0 neither branch runs and the scripted panel ends during the passes. With 2 the
        // caller's pointer is null afterwards, so it must not use the dialog again.
        if (end == 1)
            dialog->End();
        else if (end == 2)
            dialog.reset();
        // The number of passes is fixed, so the loop also finishes when no callback comes, as
        // after the dialog's deletion.
        for (int pass = 0; pass < 5; ++pass)
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    }

    // Needs a panel to have run already: the expectation reports an empty list but does not
    // return, and back() needs an element. Use the reference before the next panel or reset
    // changes the list.
    static FilePanelRecord const& LastRecord()
    {
        std::vector<FilePanelRecord> const& records = GetTestWindowSystem()->GetFilePanels();
        EXPECT_FALSE(records.empty());
        return records.back();
    }

    // The panel's listing of the fixture folder, its ".." and its sub-folder left out.
    Strings ListFiles(CFileOpenDialog& dialog) const
    {
        dialog.SetFolder(m_Root.GetPath().c_str());
        Strings files;
        // Two script steps serve one panel: the first only reads the listing, the second cancels,
        // so Show returns false and path stays null. The first step holds files by reference,
        // which is fine as the panel has run by the time Show returns.
        GetTestWindowSystem()->ScriptFilePanels({Platform::Cocoa::ActInFilePanel(
                                                     [&files](Platform::Cocoa::CMemorySurface&, IFilePanelRun& run)
                                                     {
                                                         for (std::string const& entry : run.GetListing().m_Entries)
                                                         {
                                                             // Folders are listed with a trailing slash, so
                                                             // "Presets/" drops out here and "a.preset" stays.
                                                             if (entry.back() != '/' && entry != "..")
                                                                 files.push_back(entry);
                                                         }
                                                     }),
                                                 CancelFilePanel()});
        char* path = nullptr;
        EXPECT_FALSE(dialog.Show(nullptr, path));
        EXPECT_EQ(nullptr, path);
        return files;
    }

    Vela::Testing::CTemporaryFolder m_Root;
    Vela::Testing::CScopedEnvironment m_Environment;
};

TEST_F(CFileDialogTest, FiltersAllowTheirTypesAccumulateAndAnAllFilesPatternAllowsEverything)
{
    struct Case
    {
        char const* m_Name;
        // Each string goes to its own AddFilter call; semicolons separate the patterns within one
        // call.
        Strings m_Patterns;
        // Compared element by element, so these have to stand in the panel's listing order.
        Strings m_Files;
    };
    Case const cases[] = {
        {"one type", {"*.preset"}, {"a.preset"}},
        {"two types in one filter", {"*.xml;*.txt"}, {"b.xml", "c.txt"}},
        // "*" drops the types and ends the call: *.xml is ignored.
        {"all files in the middle", {"*.preset;*;*.xml"}, {"a.preset", "b.xml", "c.txt", "d"}},
        {"two filters", {"*.preset", "*.xml"}, {"a.preset", "b.xml"}},
        {"an empty pattern", {""}, {"a.preset", "b.xml", "c.txt", "d"}},
        {"a filter after all files starts again", {"*", "*.txt"}, {"c.txt"}},
        {"none", {}, {"a.preset", "b.xml", "c.txt", "d"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // Filters add up over the calls on one dialog, so a shared dialog would carry one case's
        // types into the next.
        CFileOpenDialog dialog;
        for (std::string const& patterns : c.m_Patterns)
            dialog.AddFilter("Files", patterns.c_str());
        EXPECT_EQ(c.m_Files, ListFiles(dialog));
    }
}

// The default extension goes to a last component without any "." of its own: a dot in a
// folder's name (a hidden folder, "My.Folder") does not count.
TEST_F(CFileDialogTest, SaveAnswerGetsTheDefaultExtensionWhenItsNameHasNone)
{
    struct Case
    {
        char const* m_Chosen;
        char const* m_Answer;
    };
    // The last case keeps ".xml" although the filter allows only "preset": an extension already in
    // the name is neither replaced nor followed by a second one.
    Case const cases[] = {
        {"/t/MySound", "/t/MySound.preset"},
        {"/t/My.Folder/MySound", "/t/My.Folder/MySound.preset"},
        {"/t/.config/MySound", "/t/.config/MySound.preset"},
        {"/t/MySound.xml", "/t/MySound.xml"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Chosen);
        CFileSaveDialog dialog;
        dialog.SetTitle("Save Preset As");
        dialog.AddFilter("Presets Files (*.preset)", "*.preset");
        // Given without its dot, which the dialog adds: "/t/MySound" becomes "/t/MySound.preset".
        dialog.SetDefaultExtension("preset");
        GetTestWindowSystem()->ScriptFilePanels({ChooseInFilePanel(c.m_Chosen)});
        char* path = nullptr;
        // ASSERT, because the lines below take over and read a path that exists only after a
        // choice.
        ASSERT_TRUE(dialog.Show(nullptr, path));
        // The caller owns the path after a choice; it is an array, so it needs delete[], which
        // this pointer type calls.
        std::unique_ptr<char[]> const owned(path);
        EXPECT_STREQ(c.m_Answer, path);
        EXPECT_EQ("Save Preset As", LastRecord().m_Content.m_Title);
        // The pattern "*.preset" reaches the panel as the bare type "preset".
        EXPECT_EQ(Strings{"preset"}, LastRecord().m_Content.m_Types);
        EXPECT_TRUE(LastRecord().m_Content.m_Save);
    }
}

// The form for the host's calls answers as Show does, later: the open and the save panel with
// their types and the default extension, a cancel, the program's end and the dialog's deletion.
TEST_F(CFileDialogTest, BeginReturnsAtOnceAndAnswersAsShowOnceThePanelClosed)
{
    struct Case
    {
        char const* name;
        bool save;
        std::vector<Platform::Cocoa::FilePanelScriptEntry> script;
        // 0: the script ends the panel; 1: End; 2: the dialog's deletion.
        int end;
        // How often the callback must have run after the passes: once for a choice, a cancel or
        // End, not at all after deletion.
        int answers;
        // Empty stands for no choice; the deleted case does not compare it.
        std::string answer;
    };
    Case const cases[] = {
        {"open, chosen", false, {ChooseInFilePanel("/t/a.preset")}, 0, 1, "/t/a.preset"},
        {"save, chosen", true, {ChooseInFilePanel("/t/MySound")}, 0, 1, "/t/MySound.preset"},
        {"cancelled", true, {CancelFilePanel()}, 0, 1, ""},
        {"End", false, {}, 1, 1, ""},
        {"deleted", false, {}, 2, 0, ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Vela::GUI::Dialogs::CFileDialog> dialog;
        if (c.save)
            dialog = std::make_unique<CFileSaveDialog>();
        else
            dialog = std::make_unique<CFileOpenDialog>();
        dialog->AddFilter("Presets Files (*.preset)", "*.preset");
        dialog->SetDefaultExtension("preset");
        GetTestWindowSystem()->ScriptFilePanels(c.script);
        int answers = 0;
        // No case expects this value, so an empty path delivered by a cancel can be told from a
        // callback that never ran.
        std::string answer = "(none)";
        auto const ended = [&](Vela::Core::CCharString const& path)
        {
            ++answers;
            answer = path.GetString();
        };
        // An editor's window, which the panel belongs to while it runs.
        CTestWindow const editor(MakeRect(100, 100, 300, 200));
        // The local pool drains what the two messages autorelease as soon as the count is taken,
        // so repeated calls leave nothing behind.
        auto const countChildren = [&editor]
        {
            Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
            return SendTo<std::int64_t>(SendTo<Object*>(editor.Get(), "childWindows"), "count");
        };
        // The parent has to be set before Begin for the panel to become the editor's child.
        dialog->SetParentWindow(editor.Get());
        ASSERT_TRUE(dialog->Begin(ended));
        // A second Begin is refused while the first is pending, and does not disturb it: the
        // callback still runs once, not twice.
        EXPECT_FALSE(dialog->Begin(ended));
        EXPECT_EQ(0, answers);
        // The editor has its child window before any pass of the run loop, and has none again once
        // the dialog ended, whichever way it did.
        EXPECT_EQ(1, countChildren());
        EndAndDeliver(dialog, c.end);
        EXPECT_EQ(c.answers, answers);
        if (c.answers > 0)
        {
            EXPECT_EQ(c.answer, answer);
        }
        if (c.end == 0)
        {
            EXPECT_EQ(Strings{"preset"}, LastRecord().m_Content.m_Types);
            EXPECT_EQ(c.save, LastRecord().m_Content.m_Save);
        }
        EXPECT_EQ(0, countChildren());
        // Keeps LastRecord from finding the previous case's panel and drops script entries that
        // were not used.
        GetTestWindowSystem()->ResetFilePanels();
    }
}

TEST_F(CFileDialogTest, FileWithoutFolderOpensInItsFolderWithItsNameAndFoldersAreNormalised)
{
    // The trailing slash belongs to the expected directory; the folder the panel starts in is
    // recorded without it.
    std::string const presets = m_Root / "Presets/";
    {
        CFileOpenDialog dialog;
        // No SetFolder call here: the full path is split after its last slash into the directory
        // and "Default.preset".
        dialog.SetFileName((presets + "Default.preset").c_str());
        dialog.SetTreatPackagesAsFolders(0);
        dialog.SetExtraOption(true);
        GetTestWindowSystem()->ScriptFilePanels({CancelFilePanel()});
        char* path = nullptr;
        EXPECT_FALSE(dialog.Show(nullptr, path));
        EXPECT_EQ(nullptr, path);
        FilePanelRecord const& record = LastRecord();
        EXPECT_EQ(presets, record.m_Content.m_Directory);
        EXPECT_EQ("Default.preset", record.m_Content.m_FileName);
        EXPECT_FALSE(record.m_Content.m_TreatsFilePackagesAsDirectories);
        EXPECT_EQ(m_Root / "Presets", record.m_Start.m_Folder);
        // With ".." as entry 0, the folder's only file is entry 1, so the named file starts out
        // selected.
        EXPECT_EQ(1, record.m_Start.m_Selected);
    }
    {
        CFileSaveDialog dialog;
        // After C++ escaping the path ends in two backslashes, "Presets" and one more. The pair
        // shrinks to one separator and backslashes become slashes, which gives the same directory
        // as above.
        std::string backslashed = m_Root.GetPath() + "\\\\Presets\\";
        dialog.SetFolder(backslashed.c_str());
        dialog.SetFileName("Mine.preset");
        GetTestWindowSystem()->ScriptFilePanels({CancelFilePanel()});
        char* path = nullptr;
        EXPECT_FALSE(dialog.Show(nullptr, path));
        FilePanelRecord const& record = LastRecord();
        EXPECT_EQ(presets, record.m_Content.m_Directory);
        EXPECT_EQ("Mine.preset", record.m_Content.m_FileName);
        // This dialog was not told how to treat packages, so true is the default, against the 0
        // set in the block above.
        EXPECT_TRUE(record.m_Content.m_TreatsFilePackagesAsDirectories);
        EXPECT_EQ("Mine.preset", record.m_Start.m_Name);
    }
}

TEST_F(CFileDialogTest, FolderDialogListsFoldersOnlyKeepsThePointerOnCancelAndHandsANewPathOnOK)
{
    CFolderSelectDialog dialog;
    // The doubled slash at the end has to shrink to one, which the directory check below confirms.
    dialog.SetFolder((m_Root.GetPath() + "//").c_str());
    Strings entries;
    GetTestWindowSystem()->ScriptFilePanels(
        {Platform::Cocoa::ActInFilePanel([&entries](Platform::Cocoa::CMemorySurface&, IFilePanelRun& run)
                                         { entries = run.GetListing().m_Entries; }),
         CancelFilePanel()});
    // Starting from a non-null pointer shows that a cancel leaves it alone, where a null start
    // could not tell that from a reset.
    char kept[] = "kept";
    char* path = kept;
    EXPECT_FALSE(dialog.Show(nullptr, path));
    EXPECT_EQ(kept, path);
    // The fixture folder's four files are missing from the listing; only the parent entry and the
    // sub-folder remain.
    EXPECT_EQ((Strings{"..", "Presets/"}), entries);
    EXPECT_EQ(m_Root.GetPath() + "/", LastRecord().m_Content.m_Directory);
    EXPECT_TRUE(LastRecord().m_Content.m_CanChooseDirectories);
    EXPECT_FALSE(LastRecord().m_Content.m_CanChooseFiles);

    // The same dialog runs a second time, so a cancel must leave it usable.
    GetTestWindowSystem()->ScriptFilePanels({ChooseInFilePanel(m_Root / "Presets")});
    EXPECT_TRUE(dialog.Show(nullptr, path));
    // Ownership starts only now: before this choice path pointed at the local array, which must
    // not be deleted.
    std::unique_ptr<char[]> const owned(path);
    EXPECT_NE(kept, path);
    EXPECT_EQ(m_Root / "Presets", path);
}

// The folder dialog's form for the host's calls: the folders-only panel at the set folder
// opens at the next pass, and the choice (empty when cancelled or ended) comes once it closed;
// the dialog's deletion drops the callback.
TEST_F(CFileDialogTest, FolderDialogBeginReturnsAtOnceAndAnswersOnceThePanelClosed)
{
    struct Case
    {
        char const* name;
        std::vector<Platform::Cocoa::FilePanelScriptEntry> script;
        // 0: the script ends the panel; 1: End; 2: the dialog's deletion.
        int end;
        // The vector holds both the number of answers and their text: {""} is one empty answer, {}
        // is no answer.
        Strings answers;
    };
    std::string const presets = m_Root / "Presets";
    Case const cases[] = {
        {"chosen", {ChooseInFilePanel(presets)}, 0, {presets}},
        {"cancelled", {CancelFilePanel()}, 0, {""}},
        {"End", {}, 1, {""}},
        {"deleted", {}, 2, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto dialog = std::make_unique<CFolderSelectDialog>();
        dialog->SetFolder(m_Root.GetPath().c_str());
        GetTestWindowSystem()->ScriptFilePanels(c.script);
        Strings answers;
        auto const ended = [&answers](Vela::Core::CCharString const& path) { answers.push_back(path.GetString()); };
        ASSERT_TRUE(dialog->Begin(ended));
        EXPECT_FALSE(dialog->Begin(ended));
        // Holds because no pass of the run loop has happened since Begin; EndAndDeliver makes the
        // first one.
        EXPECT_TRUE(GetTestWindowSystem()->GetFilePanels().empty());
        EndAndDeliver(dialog, c.end);
        EXPECT_EQ(c.answers, answers);
        // End and the deletion come before the first pass, so those cases do not count on a record
        // being there.
        if (c.end == 0)
        {
            EXPECT_TRUE(LastRecord().m_Content.m_CanChooseDirectories);
            EXPECT_FALSE(LastRecord().m_Content.m_CanChooseFiles);
            // The folder was set without a trailing slash and arrives without one, so normalising
            // adds none.
            EXPECT_EQ(m_Root.GetPath(), LastRecord().m_Content.m_Directory);
        }
        GetTestWindowSystem()->ResetFilePanels();
    }
}
}
}
}
