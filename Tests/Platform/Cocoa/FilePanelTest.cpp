/*
 * Drives whole runs of the save and open panels and checks the list, the status line, the answer
 * and the filename. Most tests fill PanelSettings, hand Run a script and compare what the script's
 * lambdas copied out of the live panel with the record kept afterwards. A panel that a script
 * leaves open is cancelled at the script's end, so an answer of 0 together with a status line
 * means that the panel refused and stayed. Alerts that a save raises are scripted separately,
 * before the run, and need passes of the modal run loop to be answered.
 */
#include "Platform/Cocoa/FilePanel.h"
#include "FilePanelFixture.h"
#include "Support/CAllocationCounter.h"
#include "Support/FileText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;
using Vela::Testing::WriteFileText;

// A class of its own gives these tests their own suite name over the shared fixture.
class FilePanelTest : public CFilePanelFixture
{
};

// The panel is cancelled at once; what counts is the listing recorded at its start.
TEST_F(FilePanelTest, ListShowsParentThenFoldersThenFilesOfTheAllowedTypesSortedWithoutHiddenEntries)
{
    // The settings hold pointers to these lists, so the lists have to outlive each Run.
    Strings const preset = {"preset"};
    Strings const xmlAndText = {"xml", "txt"};
    // Empty but not null: no file's type matches, while a null list lets all files in.
    Strings const none;
    struct Case
    {
        char const* m_Name;
        Strings const* m_Types;
        bool m_CanChooseFiles;
        Strings m_Entries;
    };
    // Capitals sort before small letters, so "Z.PRESET" precedes "a.preset". The hidden ".vst" and
    // ".secret.preset" appear in no case, even where all files are listed.
    Case const cases[] = {
        {"all files", nullptr, true, {"..", "A/", "b/", "home/", "Z.PRESET", "a.preset", "b.xml", "c.txt", "d"}},
        // Types compare case-sensitively: Z.PRESET is no preset.
        {"presets", &preset, true, {"..", "A/", "b/", "home/", "a.preset"}},
        {"two types", &xmlAndText, true, {"..", "A/", "b/", "home/", "b.xml", "c.txt"}},
        {"no type", &none, true, {"..", "A/", "b/", "home/"}},
        {"folders only", nullptr, false, {"..", "A/", "b/", "home/"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        PanelSettings settings;
        settings.m_Directory = m_Root.GetPath();
        settings.m_Types = c.m_Types;
        settings.m_CanChooseFiles = c.m_CanChooseFiles;
        EXPECT_EQ(0, Run(settings, {CancelFilePanel()}));
        EXPECT_EQ(c.m_Entries, LastRecord().m_Start.m_Entries);
        EXPECT_EQ(m_Root.GetPath(), LastRecord().m_Start.m_Folder);
    }
}

// Two runs: a save with a scripted choice and with all its settings given, then an open panel with
// an empty script and almost nothing set. The record has to hold both what was asked and how the
// run ended.
TEST_F(FilePanelTest, ScriptedRunRecordsWhatItWasAskedAndAnswersTheScriptOrCancelsWithoutOne)
{
    Strings const types = {"preset", "xml"};
    PanelSettings settings;
    settings.m_Save = true;
    settings.m_Title = "Save Preset As";
    settings.m_Directory = m_Root / "A";
    settings.m_File = "MySound.preset";
    settings.m_Types = &types;
    std::string filename;
    // The scripted path comes back as it stands: no type is appended to "MySound", unlike a name
    // confirmed in the panel itself.
    EXPECT_EQ(1, Run(settings, {ChooseInFilePanel("/t/MySound")}, &filename));
    EXPECT_EQ("/t/MySound", filename);
    // A reference into the record list: its checks have to stay before the next Run, which adds a
    // record.
    FilePanelRecord const& chosen = LastRecord();
    EXPECT_TRUE(chosen.m_Content.m_Save);
    EXPECT_EQ("Save Preset As", chosen.m_Content.m_Title);
    EXPECT_EQ(m_Root / "A", chosen.m_Content.m_Directory);
    EXPECT_EQ("MySound.preset", chosen.m_Content.m_FileName);
    EXPECT_FALSE(chosen.m_Content.m_AllTypes);
    EXPECT_EQ(types, chosen.m_Content.m_Types);
    // The content above is what the program asked for; m_Start is what the panel showed when it
    // opened.
    EXPECT_EQ("MySound.preset", chosen.m_Start.m_Name);
    EXPECT_TRUE(chosen.m_Ended);
    EXPECT_EQ(1, chosen.m_Answer);
    EXPECT_EQ("/t/MySound", chosen.m_Filename);

    // Back to the defaults: an open panel with no title, directory, file or types. The null types
    // are what m_AllTypes reports below.
    settings = {};
    settings.m_CanChooseDirectories = true;
    settings.m_CanChooseFiles = false;
    // No script entry at all: the run cancels itself, and the record marks it as unscripted so
    // that it differs from a scripted cancel.
    EXPECT_EQ(0, Run(settings, {}));
    FilePanelRecord const& unscripted = LastRecord();
    EXPECT_TRUE(unscripted.m_Unscripted);
    EXPECT_FALSE(unscripted.m_Content.m_Save);
    EXPECT_TRUE(unscripted.m_Content.m_AllTypes);
    EXPECT_TRUE(unscripted.m_Content.m_CanChooseDirectories);
    EXPECT_FALSE(unscripted.m_Content.m_CanChooseFiles);
    EXPECT_EQ(0, unscripted.m_Answer);
    EXPECT_EQ("", unscripted.m_Filename);
}

// Inside a host's call no one may wait for the panel: the asynchronous run returns at once and
// answers through its completion at a later pass, as the modal run answers; the program's cancel
// ends it inside the call, and a panel that runs refuses a second run.
TEST_F(FilePanelTest, TheAsynchronousRunReturnsAtOnceAndAnswersAsTheModalRunAtALaterPass)
{
    // The script and the program's own ending are alternatives: a case with endedByProgram has an
    // empty script.
    struct Case
    {
        char const* name;
        bool save;
        std::vector<FilePanelScriptEntry> script;
        bool endedByProgram;
        std::int64_t answer;
        std::string filename;
    };
    Case const cases[] = {
        {"open, chosen", false, {ChooseInFilePanel("/t/a.preset")}, false, 1, "/t/a.preset"},
        {"save, chosen", true, {ChooseInFilePanel("/t/b.preset")}, false, 1, "/t/b.preset"},
        {"open, cancelled", false, {CancelFilePanel()}, false, 0, ""},
        {"save, closed", true, {CloseFilePanel()}, false, 0, ""},
        // Before the first pass, where the window system learns of the panel.
        {"ended by the program", false, {}, true, 0, ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetTestWindowSystem().ScriptFilePanels(c.script);
        // The panel is made here and not through Run, which would wait for the modal answer.
        Object* const panel = Send<Object*>(
            Platform::ObjC::CreateInstance(GetAppKitClass(c.save ? "NSSavePanel" : "NSOpenPanel")), Sel("init"));
        Object* const directory = CreateStringOrNil(m_Root.GetPath());
        int answers = 0;
        // No expected answer is -1, so a completion that was not called cannot pass for a cancel.
        std::int64_t answer = -1;
        std::string filename;
        // Captures this round's locals by reference, so the run has to end before they go. The
        // panel already has its filename when the completion is called.
        auto const completion = [&](std::int64_t given)
        {
            ++answers;
            answer = given;
            filename = ToText(Send<Object*>(panel, Sel("filename")));
        };
        ASSERT_TRUE(Platform::Cocoa::BeginFilePanel(panel, directory, nullptr, nullptr, completion));
        // Even a scripted choice does not answer inside the call that begins the run.
        EXPECT_EQ(0, answers);
        // The first run is still going, so the second is refused. Its completion stays uncalled,
        // which the count of 1 below confirms.
        EXPECT_FALSE(Platform::Cocoa::BeginFilePanel(panel, directory, nullptr, nullptr, completion));
        if (c.endedByProgram)
        {
            // This path answers at once: the completion has run by the time EndModalSession
            // returns, with no pass of the run loop.
            EXPECT_TRUE(Platform::Cocoa::EndModalSession(panel, 0));
            EXPECT_EQ(1, answers);
        }
        // The limit of five passes turns an answer that does not come into a failed check instead
        // of a hang. After the program's own ending the count is already 1 and no pass runs.
        for (int pass = 0; pass < 5 && answers == 0; ++pass)
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_EQ(1, answers);
        EXPECT_EQ(c.answer, answer);
        EXPECT_EQ(c.filename, filename);
        // A panel ended before the first pass was not yet known to the window system, so there is
        // no record of it to look at.
        if (!c.endedByProgram)
        {
            EXPECT_TRUE(LastRecord().m_Ended);
        }
        ReleaseObject(directory);
        // Released last, as the completion reads the filename from the panel.
        ReleaseObject(panel);
    }
}

// Pins the order of fallbacks: a directory that exists wins, then the folder part of the file's
// path, then HOME. A directory or folder that is missing is passed over without an error.
TEST_F(FilePanelTest, StartFolderIsTheDirectoryElseTheFilesFolderElseHome)
{
    struct Case
    {
        char const* m_Name;
        std::string m_Directory;
        std::string m_File;
        std::string m_Folder;
    };
    // The loose path is cleaned up: "//A/./../b/" enters "A", stays, goes back up and enters "b",
    // so the panel shows "b" without a slash at its end. In the missing file's case just its
    // folder has to exist.
    Case const cases[] = {
        {"directory", m_Root / "b", "", m_Root / "b"},
        {"directory written loosely", m_Root.GetPath() + "//A/./../b/", "", m_Root / "b"},
        {"missing directory, the file's folder", m_Root / "gone", m_Root / "A/Default.preset", m_Root / "A"},
        {"missing file, its folder", "", m_Root / "A/missing.preset", m_Root / "A"},
        {"neither", m_Root / "gone", m_Root / "gone/x.preset", m_Root / "home"},
        {"nothing", "", "", m_Root / "home"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        PanelSettings settings;
        settings.m_Directory = c.m_Directory;
        settings.m_File = c.m_File;
        EXPECT_EQ(0, Run(settings, {CancelFilePanel()}));
        // The record shows the folder in its full, tidy form, whichever of the three sources it
        // came from.
        EXPECT_EQ(c.m_Folder, LastRecord().m_Start.m_Folder);
    }
}

TEST_F(FilePanelTest, UnreadableFolderShowsNoEntriesAndALineSayingSo)
{
    // Permissions do not hold the superuser back, so the refusal could not be seen; the skip
    // leaves before the mode is changed.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every folder";
    // Mode 0 takes reading from the owner too, while the folder still exists, so the panel starts
    // in it and does not fall back to HOME.
    ASSERT_EQ(0, chmod((m_Root / "b").c_str(), 0));
    PanelSettings settings;
    settings.m_Directory = m_Root / "b";
    EXPECT_EQ(0, Run(settings, {CancelFilePanel()}));
    // The way up stays, so the user can leave the folder.
    EXPECT_EQ(Strings{".."}, LastRecord().m_Start.m_Entries);
    EXPECT_EQ("This folder cannot be read.", LastRecord().m_Start.m_Status);
    // Back to the mode that MakeFolder gave, so that the folder can be read again after the test.
    chmod((m_Root / "b").c_str(), 0700);
}

// Three runs over the list: entering, leaving and choosing with the pointer, choosing by double
// click, and choosing with the arrow keys.
TEST_F(FilePanelTest, DoubleClicksEnterFoldersAndGoUpAndReturnChoosesTheSelectedFile)
{
    PanelSettings settings;
    settings.m_Directory = m_Root.GetPath();
    Strings folders;
    std::string filename;
    auto const act = [&](CMemorySurface& panel, IFilePanelRun& run)
    {
        // Each helper looks its row up in the listing of that moment, which is why the steps can
        // follow one another through changing folders.
        DoubleClickRow(panel, run, "A/");
        folders.push_back(run.GetListing().m_Folder);
        DoubleClickRow(panel, run, "..");
        folders.push_back(run.GetListing().m_Folder);
        ClickRow(panel, run, "c.txt");
        // The selection is a row number that counts ".." as row 0. With all files listed here
        // "c.txt" is row 7, after three folders, "Z.PRESET", "a.preset" and "b.xml".
        EXPECT_EQ(FindRow(run, "c.txt"), run.GetListing().m_Selected);
        Key(panel, SpecialKey::Return);
    };
    EXPECT_EQ(1, Run(settings, {ActInFilePanel(act)}, &filename));
    EXPECT_EQ((Strings{m_Root / "A", m_Root.GetPath()}), folders);
    EXPECT_EQ(m_Root / "c.txt", filename);

    // A double click on a file chooses it at once; Down moves the selection from the top.
    settings.m_Directory = m_Root / "A";
    // No Return follows: the second click alone ends the run with 1.
    EXPECT_EQ(1, Run(settings,
                     {ActInFilePanel([&](CMemorySurface& panel, IFilePanelRun& run)
                                     { DoubleClickRow(panel, run, "inner.preset"); })},
                     &filename));
    EXPECT_EQ(m_Root / "A/inner.preset", filename);
    EXPECT_EQ(1, Run(settings,
                     {ActInFilePanel(
                         [&](CMemorySurface& panel, IFilePanelRun&)
                         {
                             // The list of "A" is ".." and then "inner.preset", so two Downs reach
                             // the file; Return on ".." would go up instead.
                             Key(panel, SpecialKey::Down);
                             Key(panel, SpecialKey::Down);
                             Key(panel, SpecialKey::Return);
                         })},
                     &filename));
    EXPECT_EQ(m_Root / "A/inner.preset", filename);
}

// Hidden folders are missing from the list, so typing is the way into them. One panel takes the
// entries in turn, each starting from the folder that the one before it opened.
TEST_F(FilePanelTest, TypedFolderOpensWithTildeForHomeSoHiddenFoldersStayReachable)
{
    PanelSettings settings;
    settings.m_Directory = m_Root.GetPath();
    Strings seen;
    // Makes one script entry per text. The text is captured by value, as the entry runs after this
    // call has returned; "seen" outlives the run and is captured by reference.
    auto const typeFolder = [&](std::string const& text)
    {
        return ActInFilePanel(
            [&, text](CMemorySurface& panel, IFilePanelRun& run)
            {
                // The path goes, key by key, and the text takes its place.
                ClickInto(panel, run.GetContent().m_FolderField);
                // The caret has to stand at the end for the Backspaces to reach the whole path.
                Key(panel, SpecialKey::End);
                // The length is read once, before the first Backspace: one key for each byte of
                // the path shown.
                for (std::size_t count = run.GetListing().m_Folder.size(); count > 0; --count)
                    Key(panel, SpecialKey::Backspace);
                Type(panel, text);
                Key(panel, SpecialKey::Return);
                // The folder, a space, then the status line. An entry that opened its folder has
                // an empty status and so ends in the space.
                seen.push_back(run.GetListing().m_Folder + " " + run.GetListing().m_Status);
            });
    };
    // From "home/.hidden" the text "../../.vst" climbs two levels to the root and enters ".vst".
    // "nowhere" is then looked for in ".vst", and the panel stays there.
    EXPECT_EQ(0, Run(settings,
                     {typeFolder("~/.hidden"), typeFolder("../../.vst"), typeFolder("nowhere"), CancelFilePanel()}));
    EXPECT_EQ(
        (Strings{m_Root / "home/.hidden ", m_Root / ".vst ", m_Root / ".vst There is no file or folder \"nowhere\"."}),
        seen);
}

// A path typed into the folder field, entered with Return or OK, leads where the list would:
// a folder opens, and a file that the list shows, or would but for a leading ".", is chosen.
TEST_F(FilePanelTest, TypedPathToAFileChoosesItAndOneToAFolderOpensIt)
{
    // Presets alone are allowed, so "c.txt" exists but is refused, while the hidden "deep.preset"
    // has the right type and is taken.
    Strings const presets = {"preset"};
    struct Case
    {
        char const* m_Name;
        std::string m_Typed;
        bool m_WithOK;
        std::int64_t m_Answer;
        std::string m_Filename;
        // What the panel that stayed showed: its folder and its status line.
        std::string m_Shown;
    };
    // Relative paths count from the folder shown: "A/../b" opens "b" under the root. A refusal
    // leaves the root shown, even where the missing file's folder "A" exists.
    Case const cases[] = {
        {"a full path, Return", m_Root / "A/inner.preset", false, 1, m_Root / "A/inner.preset", ""},
        {"a full path, OK", m_Root / "a.preset", true, 1, m_Root / "a.preset", ""},
        {"a relative path", "A/inner.preset", false, 1, m_Root / "A/inner.preset", ""},
        {"a hidden file", "~/.hidden/deep.preset", true, 1, m_Root / "home/.hidden/deep.preset", ""},
        {"a folder, Return", m_Root / "A", false, 0, "", m_Root / "A "},
        {"a folder, OK", "A/../b", true, 0, "", m_Root / "b "},
        // Not a type of the list's: told, and the panel stays where it was.
        {"a file of another type", m_Root / "c.txt", false, 0, "",
         m_Root.GetPath() + " \"c.txt\" cannot be chosen here."},
        {"a missing file", m_Root / "A/gone.preset", true, 0, "",
         m_Root.GetPath() + " There is no file or folder \"" + m_Root / "A/gone.preset" + "\"."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        PanelSettings settings;
        settings.m_Directory = m_Root.GetPath();
        settings.m_Types = &presets;
        std::string shown;
        std::string filename;
        auto const enter = [&](CMemorySurface& panel, IFilePanelRun& run)
        {
            TypeIntoFolderField(panel, run, c.m_Typed);
            if (c.m_WithOK)
                ClickInto(panel, run.GetContent().m_OKButton);
            else
                Key(panel, SpecialKey::Return);
            // A chosen file has ended the run, so nothing is copied and "shown" stays empty as its
            // case expects. A folder that opened or a refusal leaves the panel running with
            // something to read.
            if (run.IsRunning())
                shown = run.GetListing().m_Folder + " " + run.GetListing().m_Status;
        };
        EXPECT_EQ(c.m_Answer, Run(settings, {ActInFilePanel(enter)}, &filename));
        EXPECT_EQ(c.m_Filename, filename);
        EXPECT_EQ(c.m_Shown, shown);
    }

    // A panel that chooses folders only takes no file.
    PanelSettings folders;
    // No types are set here, so the refusal below comes from choosing folders only and not from
    // the file's type.
    folders.m_Directory = m_Root.GetPath();
    folders.m_CanChooseFiles = false;
    folders.m_CanChooseDirectories = true;
    std::string status;
    auto const enterFile = [&](CMemorySurface& panel, IFilePanelRun& run)
    {
        TypeIntoFolderField(panel, run, m_Root / "a.preset");
        Key(panel, SpecialKey::Return);
        // Read without asking whether the panel still runs: the refusal keeps it open, and the 0
        // below comes from the script's end.
        status = run.GetListing().m_Status;
    };
    EXPECT_EQ(0, Run(folders, {ActInFilePanel(enterFile)}));
    EXPECT_EQ("\"a.preset\" cannot be chosen here.", status);
}

// The name field and the folder field take the clipboard's keys as any text field does: a name
// or a path copied elsewhere is pasted over the selected text, and a name is copied from there.
TEST_F(FilePanelTest, TheNameAndFolderFieldsTakeTheClipboardsKeys)
{
    // Puts the text on the clipboard as another program would, so that a paste has to fetch bytes
    // this program does not own. The bytes carry no terminating zero.
    auto const offer = [](std::string const& text)
    {
        GetTestWindowSystem().GetMemoryClipboard().TakeForOtherProgram(
            {{"NSStringPboardType"}, {{"NSStringPboardType", std::vector<unsigned char>(text.begin(), text.end())}}});
    };
    Strings const presets = {"preset"};
    PanelSettings save;
    save.m_Save = true;
    save.m_Directory = m_Root.GetPath();
    save.m_File = "Default.preset";
    save.m_Types = &presets;
    offer("Warm Pad");
    std::string filename;
    auto const pasteName = [](CMemorySurface& panel, IFilePanelRun&)
    {
        // The name field takes the keys with its text selected.
        ControlKey(panel, "v");
        Key(panel, SpecialKey::Return);
    };
    // A pasted name is treated as a typed one: "Warm Pad" gets the type appended.
    EXPECT_EQ(1, Run(save, {ActInFilePanel(pasteName)}, &filename));
    EXPECT_EQ(m_Root / "Warm Pad.preset", filename);

    std::string copied;
    auto const copyName = [&copied](CMemorySurface& panel, IFilePanelRun& run)
    {
        // Selects the name first, so that the copy does not depend on what the field had selected
        // at its start.
        ControlKey(panel, "a");
        ControlKey(panel, "c");
        // Null while another program owns the clipboard, as after the offer above. A copy that did
        // not happen then leaves "copied" empty, and the check below fails.
        ClipboardContents const* const owned = GetTestWindowSystem().GetMemoryClipboard().GetOwnedContents();
        if (owned != nullptr && owned->m_Data.count("NSStringPboardType") != 0)
            copied.assign(owned->m_Data.at("NSStringPboardType").begin(), owned->m_Data.at("NSStringPboardType").end());
        // Ends the panel from the script itself, with the answer 0.
        run.Cancel();
    };
    EXPECT_EQ(0, Run(save, {ActInFilePanel(copyName)}));
    EXPECT_EQ("Default.preset", copied);

    PanelSettings load;
    load.m_Directory = m_Root.GetPath();
    load.m_Types = &presets;
    offer(m_Root / "A/inner.preset");
    auto const pastePath = [](CMemorySurface& panel, IFilePanelRun& run)
    {
        ClickInto(panel, run.GetContent().m_FolderField);
        // Selects the path shown, so that the paste replaces it; otherwise the two would run
        // together.
        ControlKey(panel, "a");
        ControlKey(panel, "v");
        Key(panel, SpecialKey::Return);
    };
    // The pasted path is a preset that exists, so one Return both leaves the root and chooses the
    // file.
    EXPECT_EQ(1, Run(load, {ActInFilePanel(pastePath)}, &filename));
    EXPECT_EQ(m_Root / "A/inner.preset", filename);
}

// A save panel takes a typed file as a click on its row does: the name, then the question
// before the file is replaced.
TEST_F(FilePanelTest, SaveTakesATypedFilePathAsItsNameAndAsksBeforeReplacingIt)
{
    Strings const presets = {"preset"};
    PanelSettings settings;
    settings.m_Save = true;
    settings.m_Directory = m_Root.GetPath();
    settings.m_File = "Default.preset";
    settings.m_Types = &presets;
    // Button 0 is "Replace". The answer is laid out before the run, because the question comes up
    // while Run has not yet returned.
    GetTestWindowSystem().ScriptAlerts({PressAlertButton(0)});
    std::string filename;
    auto const enter = [&](CMemorySurface& panel, IFilePanelRun& run)
    {
        TypeIntoFolderField(panel, run, m_Root / "A/inner.preset");
        Key(panel, SpecialKey::Return);
        // Return opens the question but does not answer it: the script presses its button during
        // these passes, and the save panel then ends with the file.
        for (int pass = 0; pass < 3; ++pass)
            Platform::Cocoa::RunOnce(Platform::Cocoa::NSModalPanelRunLoopMode);
    };
    EXPECT_EQ(1, Run(settings, {ActInFilePanel(enter)}, &filename));
    // The folder comes from the typed path too: the panel showed the root, yet the file lies in
    // "A".
    EXPECT_EQ(m_Root / "A/inner.preset", filename);
    // Stops the test if no question came, before the first alert is read.
    ASSERT_EQ(1U, GetTestWindowSystem().GetAlerts().size());
    EXPECT_EQ("\"inner.preset\" already exists. Do you want to replace it?",
              GetTestWindowSystem().GetAlerts()[0].m_Content.m_MessageText);
}

// Nothing is saved over a folder: a name that is a folder's, typed or with the type appended, is
// refused with a line that names it, and the panel stays in its folder with the name kept.
TEST_F(FilePanelTest, SaveOntoAFoldersNameIsRefusedWithALineNamingTheFolder)
{
    // A folder whose name ends like a preset, so that it stands in the way of the file name
    // "Dir.preset".
    MakeFolder(m_Root / "Dir.preset");
    Strings const presets = {"preset"};
    struct Case
    {
        char const* m_Typed;
        bool m_WithOK;
    };
    // "Dir" becomes "Dir.preset" when the type is appended; "Dir.preset" already ends in it and is
    // taken as it is. Both then meet the same folder, one by Return and one by the button.
    Case const cases[] = {{"Dir", false}, {"Dir.preset", true}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Typed);
        PanelSettings settings;
        settings.m_Save = true;
        settings.m_Directory = m_Root.GetPath();
        settings.m_File = "Default.preset";
        settings.m_Types = &presets;
        FilePanelListing refused;
        auto const save = [&](CMemorySurface& panel, IFilePanelRun& run)
        {
            Type(panel, c.m_Typed);
            if (c.m_WithOK)
                ClickInto(panel, run.GetContent().m_OKButton);
            else
                Key(panel, SpecialKey::Return);
            // Copied while the panel is open, since the listing is needed after the run.
            refused = run.GetListing();
        };
        EXPECT_EQ(0, Run(settings, {ActInFilePanel(save)}));
        EXPECT_EQ("\"Dir.preset\" is a folder. Type another name.", refused.m_Status);
        EXPECT_EQ(m_Root.GetPath(), refused.m_Folder);
        // The name stays as typed, without the appended type: "Dir" and not "Dir.preset", although
        // the status line names the latter.
        EXPECT_EQ(c.m_Typed, refused.m_Name);
        // The refusal comes instead of the question about replacing, which is for files.
        EXPECT_TRUE(GetTestWindowSystem().GetAlerts().empty());
    }
    // Nothing was written into the folder either.
    EXPECT_TRUE(std::filesystem::is_empty(m_Root / "Dir.preset"));
}

TEST_F(FilePanelTest, EscapeCancelAndTheCloseBoxAnswerZero)
{
    PanelSettings settings;
    settings.m_Directory = m_Root.GetPath();
    // Three ways out: the key, the button, and the close box, which the script works without the
    // panel's surface.
    std::vector<FilePanelScriptEntry> const ways = {
        ActInFilePanel([](CMemorySurface& panel, IFilePanelRun&) { Key(panel, SpecialKey::Escape); }),
        ActInFilePanel([](CMemorySurface& panel, IFilePanelRun& run)
                       { ClickInto(panel, run.GetContent().m_CancelButton); }),
        CloseFilePanel(),
    };
    // Each way gets a run of its own, as the first ends the panel.
    for (FilePanelScriptEntry const& way : ways)
    {
        std::string filename = "unchanged";
        EXPECT_EQ(0, Run(settings, {way}, &filename));
        EXPECT_TRUE(LastRecord().m_Ended);
        // An empty script would also give 0. This shows that the scripted way itself ended the
        // run.
        EXPECT_FALSE(LastRecord().m_Unscripted);
    }
}

// With files out of the choice, OK and Return choose a folder. The selected row goes first, and
// without a selection the folder shown is the answer.
TEST_F(FilePanelTest, FolderChoiceAnswersTheSelectedFolderOrElseTheOneShown)
{
    PanelSettings settings;
    settings.m_Directory = m_Root.GetPath();
    settings.m_CanChooseDirectories = true;
    settings.m_CanChooseFiles = false;
    std::string filename;
    EXPECT_EQ(1, Run(settings,
                     {ActInFilePanel([](CMemorySurface& panel, IFilePanelRun&) { Key(panel, SpecialKey::Return); })},
                     &filename));
    // Nothing was selected, so Return answers the root itself.
    EXPECT_EQ(m_Root.GetPath(), filename);
    EXPECT_EQ(1, Run(settings,
                     {ActInFilePanel(
                         [](CMemorySurface& panel, IFilePanelRun& run)
                         {
                             // One click selects "b/" without entering it. OK then answers the
                             // selected folder, and its path has no slash at the end.
                             ClickRow(panel, run, "b/");
                             ClickInto(panel, run.GetContent().m_OKButton);
                         })},
                     &filename));
    EXPECT_EQ(m_Root / "b", filename);
}

TEST_F(FilePanelTest, SaveRefusesASlashAppendsTheTypeAndAsksBeforeReplacingAFile)
{
    // Gives the later name "MySound" a file to collide with once its type is appended.
    WriteFileText(m_Root / "MySound.preset", "old");
    Strings const types = {"preset"};
    PanelSettings settings;
    settings.m_Save = true;
    settings.m_Directory = m_Root.GetPath();
    settings.m_File = "Default.preset";
    settings.m_Types = &types;
    // The name is captured by value because the script entry runs after this call has returned.
    auto const typeName = [](std::string const& name)
    {
        return ActInFilePanel(
            [name](CMemorySurface& panel, IFilePanelRun& run)
            {
                // The name field takes the keys with its text selected: typing replaces it.
                EXPECT_EQ("Default.preset", run.GetListing().m_Name);
                Type(panel, name);
                Key(panel, SpecialKey::Return);
            });
    };
    FilePanelListing refused;
    std::string filename;
    // Used in order: the first question gets button 1, "Cancel", the second gets button 0,
    // "Replace".
    GetTestWindowSystem().ScriptAlerts({PressAlertButton(1), PressAlertButton(0)});
    // Three entries act on one panel: the first has its name refused, the second reads the
    // refusal, and the third corrects the name and saves.
    EXPECT_EQ(1, Run(settings,
                     {typeName("a/b"),
                      ActInFilePanel([&](CMemorySurface&, IFilePanelRun& run) { refused = run.GetListing(); }),
                      ActInFilePanel(
                          [](CMemorySurface& panel, IFilePanelRun&)
                          {
                              // The refused "a/b" is still in the field: from its end three
                              // Backspaces take its three characters away.
                              Key(panel, SpecialKey::End);
                              for (int count = 0; count < 3; ++count)
                                  Key(panel, SpecialKey::Backspace);
                              Type(panel, "MySound");
                              // The question's Cancel keeps the panel; the second Return
                              // replaces. The question lives on the passes that follow its
                              // opening, where the script answers it.
                              for (int answer = 0; answer < 2; ++answer)
                              {
                                  // The first Return ends in the question's Cancel and leaves the
                                  // panel with its name. The second asks anew, since a cancelled
                                  // question settles nothing.
                                  Key(panel, SpecialKey::Return);
                                  for (int pass = 0; pass < 3; ++pass)
                                      Platform::Cocoa::RunOnce(Platform::Cocoa::NSModalPanelRunLoopMode);
                              }
                          })},
                     &filename));
    EXPECT_EQ("A name cannot contain \"/\".", refused.m_Status);
    EXPECT_EQ("a/b", refused.m_Name);
    EXPECT_EQ(m_Root / "MySound.preset", filename);
    std::vector<Platform::Cocoa::AlertRecord> const& alerts = GetTestWindowSystem().GetAlerts();
    // One question for each Return; the slash was refused without any.
    ASSERT_EQ(2U, alerts.size());
    EXPECT_EQ("\"MySound.preset\" already exists. Do you want to replace it?", alerts[0].m_Content.m_MessageText);
    EXPECT_EQ((Strings{"Replace", "Cancel"}), alerts[0].m_Content.m_ButtonTitles);
    // The recorded answer is 1000 plus the button's place: 1001 for "Cancel" at 1, 1000 for
    // "Replace" at 0.
    EXPECT_EQ(1001, alerts[0].m_Answer);
    EXPECT_EQ(1000, alerts[1].m_Answer);

    // A new name gets the type and no question; a name of another type keeps its own and the
    // type too.
    for (auto const& [typed, chosen] : {std::pair<char const*, char const*>{"Fresh", "Fresh.preset"},
                                        {"Fresh.xml", "Fresh.xml.preset"},
                                        {"My.Sound.preset", "My.Sound.preset"}})
    {
        SCOPED_TRACE(typed);
        // Clears the two questions from above, so that the check below sees this run's alerts
        // alone.
        GetTestWindowSystem().ResetAlerts();
        EXPECT_EQ(1, Run(settings, {typeName(typed)}, &filename));
        // The type is appended unless the name already ends in it: "Fresh.xml" becomes
        // "Fresh.xml.preset", while "My.Sound.preset" stays, its inner point making no difference.
        EXPECT_EQ(m_Root / chosen, filename);
        EXPECT_TRUE(GetTestWindowSystem().GetAlerts().empty());
    }
}

TEST_F(FilePanelTest, SaveWithoutANameSaysSoInTheStatusLineAndStaysOpen)
{
    PanelSettings settings;
    settings.m_Save = true;
    settings.m_Directory = m_Root.GetPath();
    // A name to start with, so that the test shows an emptied field being refused and not one that
    // was never filled.
    settings.m_File = "Default.preset";
    FilePanelListing refused;
    // The name's selected text goes, then Return; the script's end cancels the panel that stayed.
    EXPECT_EQ(
        0, Run(settings, {ActInFilePanel(
                              [](CMemorySurface& panel, IFilePanelRun&)
                              {
                                  // One key is enough, as the whole name is selected.
                                  Key(panel, SpecialKey::Backspace);
                                  Key(panel, SpecialKey::Return);
                              }),
                          ActInFilePanel([&](CMemorySurface&, IFilePanelRun& run) { refused = run.GetListing(); })}));
    EXPECT_EQ("Type a name for the file.", refused.m_Status);
    // No default name comes back in place of the one removed.
    EXPECT_EQ("", refused.m_Name);
}

// Reads single pixels from the painted panel at spots chosen to miss the text, and compares them
// with the colours that the panel's own header names.
TEST_F(FilePanelTest, PanelDrawsTheSelectedRowInTheAccentAndTheStatusLine)
{
    PanelSettings settings;
    settings.m_Directory = m_Root.GetPath();
    std::uint32_t selected = 0;
    std::uint32_t unselected = 0;
    std::uint32_t background = 0;
    EXPECT_EQ(0, Run(settings, {ActInFilePanel(
                                    [&](CMemorySurface& panel, IFilePanelRun& run)
                                    {
                                        // One click selects "b/" and leaves the panel in the root,
                                        // so the row keeps its place.
                                        ClickRow(panel, run, "b/");
                                        // The click changes the state; a pass of the modal loop
                                        // paints it. The pixels are read after that.
                                        Platform::Cocoa::RunOnce(Platform::Cocoa::NSModalPanelRunLoopMode);
                                        FilePanelContent const& content = run.GetContent();
                                        int const row = FindRow(run, "b/");
                                        // Two pixels below the row's top edge. "b/" is row 2, so
                                        // with rows 20 high this would be 42 below the list's top.
                                        int const y = content.m_List.m_Y + row * content.m_RowHeight + 2;
                                        // 300 from the list's left edge, well to the right of so
                                        // short a name, so that the row's fill is read and not a
                                        // letter.
                                        selected = panel.GetPixel(content.m_List.m_X + 300, y);
                                        // The same spot one row further down, on "home/", which is
                                        // not selected.
                                        unselected = panel.GetPixel(content.m_List.m_X + 300, y + content.m_RowHeight);
                                        background = panel.GetPixel(2, 2);
                                    }),
                                CancelFilePanel()}));
    // The comparison allows a difference of 2, and a failure prints the pixel in hex.
    EXPECT_TRUE(IsColourWithin(selected, Platform::Cocoa::kButtonAccentColour, 2)) << std::hex << selected;
    EXPECT_TRUE(IsColourWithin(unselected, Platform::Cocoa::kFileListBackgroundColour, 2)) << std::hex << unselected;
    EXPECT_TRUE(IsColourWithin(background, Platform::Cocoa::kFilePanelBackgroundColour, 2)) << std::hex << background;
}
// Checks two edges of the layout by their pixels: the list's fill reaches as far right as the
// folder field, and the text of a long status line stops before the panel's edge.
TEST_F(FilePanelTest, AShortListSpansTheFieldsWidthAndALongMissingFolderShortensInTheStatusLine)
{
    PanelSettings settings;
    settings.m_Directory = m_Root.GetPath();
    // 94 characters in all: 9 for "/nowhere/", 40, a slash, 40, and 4 for "/end". None of the
    // folders exists.
    std::string const typed = "/nowhere/" + std::string(40, 'n') + "/" + std::string(40, 'm') + "/end";
    std::vector<std::uint32_t> listEdge;
    std::vector<std::uint32_t> statusEnd;
    std::string status;
    EXPECT_EQ(0, Run(settings, {ActInFilePanel(
                                    [&](CMemorySurface& panel, IFilePanelRun& run)
                                    {
                                        ClickInto(panel, run.GetContent().m_FolderField);
                                        Key(panel, SpecialKey::End);
                                        for (std::size_t count = run.GetListing().m_Folder.size(); count > 0; --count)
                                            Key(panel, SpecialKey::Backspace);
                                        Type(panel, typed);
                                        Key(panel, SpecialKey::Return);
                                        // Paints the refusal, so that the pixels below show the
                                        // new status line.
                                        Platform::Cocoa::RunOnce(Platform::Cocoa::NSModalPanelRunLoopMode);
                                        status = run.GetListing().m_Status;
                                        PixelRect const& field = run.GetContent().m_FolderField;
                                        PixelRect const& list = run.GetContent().m_List;
                                        // The list's last columns under the field's right end.
                                        for (int x = field.m_X + field.m_Width - 4; x < field.m_X + field.m_Width; ++x)
                                            listEdge.push_back(panel.GetPixel(x, list.m_Y + list.m_Height - 4));
                                        // The status line's last columns stay clear: its text ends
                                        // inside the panel.
                                        int const top = list.m_Y + list.m_Height + 4;
                                        // Four columns by 18 rows just under the list, 72 pixels
                                        // in all.
                                        for (int x = list.m_X + list.m_Width - 4; x < list.m_X + list.m_Width; ++x)
                                            for (int y = top; y < top + 18; ++y)
                                                statusEnd.push_back(panel.GetPixel(x, y));
                                    }),
                                CancelFilePanel()}));
    // The status text itself is whole: the path up to its last slash, 90 characters. What is
    // shortened is the line as it is drawn.
    EXPECT_EQ("There is no folder \"" + typed.substr(0, typed.rfind('/')) + "\".", status);
    // One pixel for each of the field's last four columns. Without them the loop below would pass
    // with nothing to check.
    ASSERT_EQ(4U, listEdge.size());
    for (std::uint32_t const pixel : listEdge)
        EXPECT_TRUE(IsColourWithin(pixel, Platform::Cocoa::kFileListBackgroundColour, 2)) << std::hex << pixel;
    // Any part of a letter in these columns would differ from the panel's background and fail.
    for (std::uint32_t const pixel : statusEnd)
        EXPECT_TRUE(IsColourWithin(pixel, Platform::Cocoa::kFilePanelBackgroundColour, 2)) << std::hex << pixel;
}

// A path of a megabyte pasted by mistake into the folder field and refused stays in the field
// and is named in the status line; each paint afterwards (a caret's blink paints the panel again)
// shortens and lays out nothing of it again: it asks no more memory than a paint of the panel
// that refused a short path.
TEST_F(FilePanelTest, ARefusedPathOfAMegabyteIsShortenedOnceAndNotAgainAtEachPaint)
{
    PanelSettings settings;
    settings.m_Directory = m_Root.GetPath();
    struct Case
    {
        char const* m_Name;
        std::size_t m_Length;
        // This and the bytes below are results: the run fills them in, and the last check compares
        // the two cases.
        std::string m_Status;
        long long m_PaintBytes;
    };
    // The whole path's length: a megabyte is as much as the field takes.
    Case cases[] = {{"a short path", 80, "", 0}, {"a megabyte", std::size_t{1} << 20U, "", 0}};
    // Not const, since the script writes into the case.
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // The root's path, a slash, and as many digits as bring the whole to m_Length. With a root
        // of 20 characters the short case gets 80 - 20 - 1 = 59.
        std::string const typed = m_Root / std::string(c.m_Length - m_Root.GetPath().size() - 1, '7');
        // Pasting brings the path in with one key; typing it would take a key for each of its
        // 1048576 characters.
        GetTestWindowSystem().GetMemoryClipboard().TakeForOtherProgram(
            {{"NSStringPboardType"}, {{"NSStringPboardType", std::vector<unsigned char>(typed.begin(), typed.end())}}});
        auto const paint = [&c](CMemorySurface& panel, IFilePanelRun& run)
        {
            ClickInto(panel, run.GetContent().m_FolderField);
            ControlKey(panel, "a");
            ControlKey(panel, "v");
            Key(panel, SpecialKey::Return);
            // The first paint after the refusal, where the shortening may cost what it must. It is
            // kept outside the count.
            Platform::Cocoa::RunOnce(Platform::Cocoa::NSModalPanelRunLoopMode);
            c.m_Status = run.GetListing().m_Status;
            // The whole panel drawn again, its fields and status line too.
            Object* const window = Send<Object*>(GetApplication(), Sel("modalWindow"));
            // Marks the content view for drawing, so that the next pass paints even though nothing
            // changed.
            Send<void>(Send<Object*>(window, Sel("contentView")), Sel("setNeedsDisplay:"), kYes);
            // Counts from here, so that the pass below is measured and the paste, the refusal and
            // the first paint are not.
            Vela::Testing::CAllocationCounter const counter;
            Platform::Cocoa::RunOnce(Platform::Cocoa::NSModalPanelRunLoopMode);
            c.m_PaintBytes = counter.GetBytes();
        };
        EXPECT_EQ(0, Run(settings, {ActInFilePanel(paint), CancelFilePanel()}));
        // The whole path is in the status text, however short the drawn line is. A failure prints
        // its first 200 characters, not the megabyte.
        EXPECT_NE(std::string::npos, c.m_Status.find(typed)) << c.m_Status.substr(0, 200);
    }
    // 4096 bytes of leeway for small differences between two runs. A single copy of the long path,
    // 1048576 bytes, would go far beyond it.
    EXPECT_LE(cases[1].m_PaintBytes, cases[0].m_PaintBytes + 4 * 1024)
        << cases[1].m_PaintBytes << " against " << cases[0].m_PaintBytes;
}
}
}
}
