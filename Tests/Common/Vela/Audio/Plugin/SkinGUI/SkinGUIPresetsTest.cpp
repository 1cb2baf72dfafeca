// The presets menu and the preset commands over a presets manager of lists, with the menus,
// file panels and message boxes answered by the in-memory window system's scripts.
#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "SkinGUIFixture.h"
#include "SkinGUIPresetFakes.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin::Testing;

// An item as "title", with " (off)" when disabled, " (ticked)" with a check mark and " [a, b]"
// for a sub-menu's items; "-" for a separator.
std::string Describe(Platform::Cocoa::MenuItemRecord const& item);

// Keeps the menu's order and its separators, so a position in the result is the position in the
// menu, which TheMainMenusPresetsSubMenuHoldsThePresetsMenu relies on. It and Describe call each
// other, one level of sub-menu per round, which is why Describe is declared ahead.
std::vector<std::string> Items(std::vector<Platform::Cocoa::MenuItemRecord> const& items)
{
    std::vector<std::string> described;
    for (Platform::Cocoa::MenuItemRecord const& item : items)
        described.push_back(Describe(item));
    return described;
}

std::string Describe(Platform::Cocoa::MenuItemRecord const& item)
{
    // A separator returns before its title, state or sub-menu is looked at, so it reads the same
    // whatever those hold.
    if (item.m_Separator)
        return "-";
    std::string text = item.m_Title;
    if (!item.m_Enabled)
        text += " (off)";
    // The suffixes come in a fixed order that expected texts must follow: a disabled item with a
    // tick reads "Use Global Skin (off) (ticked)". A state other than 1 adds nothing.
    if (item.m_State == 1)
        text += " (ticked)";
    // The flag decides, not the number of sub-items: an empty sub-menu would still read "Mine []",
    // which sets it apart from a plain item "Mine".
    if (item.m_HasSubmenu)
    {
        text += " [";
        std::vector<std::string> const subItems = Items(item.m_Submenu);
        for (std::size_t i = 0; i < subItems.size(); ++i)
            text += (i > 0 ? ", " : "") + subItems[i];
        text += "]";
    }
    return text;
}

// The eight entries that end the presets menu while a plug-in state is connected. "Paste" is off
// because SetUp leaves nothing of the preset type on the clipboard; a test that copies a preset
// first can't compare against this list.
std::vector<std::string> const kFileActions = {"Load...",         "Save As...",   "-", "Copy", "Paste (off)", "-",
                                               "Save As Default", "Reset Default"};

// The first list is taken by value and extended, so kFileActions stays as it is for the next case.
// Joined({"Only", "-"}, kFileActions) gives 2 + 8 = 10 entries.
std::vector<std::string> Joined(std::vector<std::string> items, std::vector<std::string> const& more)
{
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

// The data folder's paths with a user presets folder.
class CPresetDataPaths : public Vela::Audio::Plugin::Testing::CFolderDataPaths
{
public:
    explicit CPresetDataPaths(Vela::Testing::CTemporaryFolder const& folder)
        : CFolderDataPaths(folder)
        , m_UserPresets(folder / "Presets")
    {
    }
    // The pointer leads into m_UserPresets, so it holds as long as this object lives; a path
    // joined here on the fly would dangle on return.
    char const* GetUserPresetsPath() const override { return m_UserPresets.c_str(); }

private:
    std::string m_UserPresets;
};

// Puts the fake presets manager, the one-number state and the data paths into the engine
// connections of the base fixture, which brings the GUI, the engine and the window system. A test
// changes what it needs in these, opens the editor, runs an action and pumps the queued work
// before it looks at the log, the boxes or the history's counters.
class SkinGUIPresetsTest : public Vela::Audio::Plugin::Testing::CSkinGUIFixture
{
protected:
    void SetUp() override
    {
        CSkinGUIFixture::SetUp();
        // These are plain pointers that the GUI meets when a test connects it, so a test can still
        // replace or null one before OpenEditor. Once the editor is open, a changed connection is
        // handed over with another SetConnections.
        engine.connections.presetsManager = &presets;
        engine.connections.pluginState = &state;
        engine.connections.dataPath = &paths;
        // Leaves the clipboard without contents of this program. "Paste (off)" in the menus, the
        // failing paste and the null GetOwnedContents in later tests all depend on it.
        windowSystem->GetMemoryClipboard().TakeForOtherProgram({});
    }
    // The members of this class are destroyed before those of its base, where the GUI lives.
    // Without the disconnect, the GUI would be left with pointers to a dead presets manager, state
    // and paths.
    void TearDown() override
    {
        // The presets and the state die before the GUI.
        gui.SetConnections(nullptr);
        CSkinGUIFixture::TearDown();
        windowSystem->ResetFilePanels();
    }

    // The presets menu that OpenPresetsMenu showed.
    std::vector<std::string> PresetsMenu()
    {
        // Earlier menus leave the records first, so that the count below is about the menu opened
        // here.
        windowSystem->GetMenus().Reset();
        gui.OpenPresetsMenu();
        Vela::Audio::Plugin::Testing::Pump();
        std::vector<Platform::Cocoa::MenuRecord> const& menus = windowSystem->GetMenus().GetRecords();
        // An empty result means that one menu was shown with no items, while no menu, or more than
        // one, gives "no menu". WithoutAPresetsManagerNothingIsShownOrCalled expects the former.
        return menus.size() == 1 ? Items(menus[0].m_Items) : std::vector<std::string>{"no menu"};
    }

    // Gives void because ASSERT_TRUE needs a function it can leave with a plain return. A failure
    // leaves this helper alone: the calling test goes on, though it is marked failed. The cast to
    // a reference throws std::bad_cast if the event isn't a CEventProvider.
    void MarkChanged()
    {
        // As the end of an edit gesture that changed a value tells it.
        dynamic_cast<Vela::Core::CEventProvider&>(gui.GetSkinWindow().GetEditEvent()).Notify();
        ASSERT_TRUE(gui.GetPresetStatus().IsChanged());
    }

    // The message boxes as "title: text", with " (error)" for the error style.
    std::vector<std::string> Boxes() const
    {
        // Holds the boxes since the last ResetAlerts in the order shown, so a loop over cases has
        // to reset them at the end of each case.
        std::vector<std::string> boxes;
        for (Platform::Cocoa::AlertRecord const& alert : windowSystem->GetAlerts())
            boxes.push_back(alert.m_Content.m_MessageText + ": " + alert.m_Content.m_InformativeText +
                            (alert.m_Content.m_Style == 2 ? " (error)" : ""));
        return boxes;
    }

    // Connected by SetUp. The two tests of the menu's contents connect a list of their own per
    // case instead, since presets added here would pile up from case to case.
    CListPresets presets;
    CNumberState state;
    // Can be built from engine.folder because the base fixture's members are constructed before
    // this class's.
    CPresetDataPaths paths{engine.folder};
};

TEST_F(SkinGUIPresetsTest, TheMenuShowsTheFactoryFolderThenTheUserFolderThenTheFileActions)
{
    struct Case
    {
        char const* name;
        std::vector<std::string> factory;
        std::vector<std::string> user;
        // Names that wait in the fake's onDisk until RefreshPresets moves them to the user list
        // and folder.
        std::vector<std::string> onDisk;
        bool userSubFolder;
        // Indices put into the user folder with no preset behind them.
        std::vector<int> strayItems;
        std::vector<std::string> items;
    };
    // With the one user preset "Only" at index 0, the stray items -1, 1 and 7 lie below the list,
    // just past its end and far beyond it; the menu has to leave out all three. A sub-folder comes
    // before the presets that lie beside it, and an empty one shows its own "(None)".
    Case const cases[] = {
        {"no presets", {}, {}, {}, false, {}, Joined({"(None) (off)", "-"}, kFileActions)},
        // The "(None)" test reads the lists before the user folder is scanned again.
        {"a user file added since the last scan",
         {},
         {},
         {"New"},
         false,
         {},
         Joined({"(None) (off)", "New", "-"}, kFileActions)},
        {"factory presets and an empty user folder",
         {"Warm", "Wide"},
         {"Mine 1"},
         {},
         true,
         {},
         Joined({"Factory Presets [Warm, Wide]", "Mine [(None) (off)]", "Mine 1", "-"}, kFileActions)},
        {"items naming no preset", {}, {"Only"}, {}, false, {-1, 1, 7}, Joined({"Only", "-"}, kFileActions)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh manager per case: indices in the folders count from the lists' sizes, so
        // leftovers would shift them and add items.
        CListPresets listed;
        for (std::string const& name : c.factory)
            listed.AddFactory(name);
        for (std::string const& name : c.user)
            listed.AddUser(name);
        if (c.userSubFolder)
            listed.userFolder.AddSubFolder("Mine");
        // Goes to the folder directly, since AddUser would add the preset that the index is meant
        // to lack.
        for (int const item : c.strayItems)
            listed.userFolder.AddItem(item);
        // Filled last and left for the menu to scan: "New" shows up below "(None)" only because
        // the refresh comes after the lists were found empty.
        listed.onDisk.assign(c.onDisk.begin(), c.onDisk.end());
        engine.connections.presetsManager = &listed;
        OpenEditor();
        EXPECT_EQ(c.items, PresetsMenu());
        // The presets manager dies with the case.
        gui.SetConnections(nullptr);
    }
}

// The tick follows the current preset's name, whichever folder holds it, and a name that no preset
// bears ticks nothing.
TEST_F(SkinGUIPresetsTest, TheMenuTicksTheLoadedPresetWhereverItIs)
{
    struct Case
    {
        char const* current;
        std::vector<std::string> items;
    };
    Case const cases[] = {
        {"Wide", Joined({"Factory Presets [Warm, Wide (ticked)]", "Mine 1", "-"}, kFileActions)},
        {"Mine 1", Joined({"Factory Presets [Warm, Wide]", "Mine 1 (ticked)", "-"}, kFileActions)},
        // Settings that no preset holds (the engine's own defaults, a host's chunk).
        {"Default Settings", Joined({"Factory Presets [Warm, Wide]", "Mine 1", "-"}, kFileActions)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.current);
        CListPresets listed;
        listed.AddFactory("Warm");
        listed.AddFactory("Wide");
        listed.AddUser("Mine 1");
        // Set before the editor opens, so the menu meets this name from the start; "Wide" has to
        // be found inside the factory sub-menu, "Mine 1" at the top level.
        listed.currentName = c.current;
        engine.connections.presetsManager = &listed;
        OpenEditor();
        EXPECT_EQ(c.items, PresetsMenu());
        // The manager is local to the loop's body, so the GUI has to let go of it before the next
        // case.
        gui.SetConnections(nullptr);
    }
}

TEST_F(SkinGUIPresetsTest, WithoutThePluginStateTheMenuHasNoFileActionsAndTheClipboardCommandsDoNothing)
{
    // The presets manager stays connected, so the preset part of the menu remains, together with
    // the separator that would lead to the file actions.
    engine.connections.pluginState = nullptr;
    OpenEditor();
    EXPECT_EQ((std::vector<std::string>{"(None) (off)", "-"}), PresetsMenu());

    gui.m_CopyPresetAction.Execute();
    EXPECT_EQ(nullptr, windowSystem->GetMemoryClipboard().GetOwnedContents());
    EXPECT_FALSE(gui.m_PastePresetAction.IsEnabled());
    // Runs the command although the action is disabled: the command itself has to hold back
    // without a state, as a disabled action doesn't stop a direct Execute.
    gui.m_PastePresetAction.Execute();
    Pump();
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_EQ(0, engine.history.saves);
}

TEST_F(SkinGUIPresetsTest, WithoutAPresetsManagerNothingIsShownOrCalled)
{
    engine.connections.presetsManager = nullptr;
    OpenEditor();
    EXPECT_TRUE(PresetsMenu().empty());
    // A range-based for over a braced list deduces one pointer type for all its entries, so each
    // loop lists actions of a single type. FailuresShowTheirErrorBoxes names the common interface
    // instead and can mix them.
    for (auto* const action : {&gui.m_SavePresetAsAction, &gui.m_SaveAsDefaultAction, &gui.m_ResetDefaultAction})
        action->Execute();
    for (auto* const action : {&gui.m_LoadPresetAction, &gui.m_NextPresetAction, &gui.m_PreviousPresetAction})
        action->Execute();
    // A command may be deferred and open its dialog or box a pass later; checking sooner could
    // miss what it shows.
    Pump();
    Pump();
    EXPECT_TRUE(windowSystem->GetFilePanels().empty());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_EQ(0, engine.history.saves);
}

TEST_F(SkinGUIPresetsTest, TheMainMenusPresetsSubMenuHoldsThePresetsMenu)
{
    presets.AddFactory("Warm");
    OpenEditor();
    gui.OpenMenu();
    Vela::Audio::Plugin::Testing::Pump();
    std::vector<Platform::Cocoa::MenuRecord> const& menus = windowSystem->GetMenus().GetRecords();
    ASSERT_EQ(1u, menus.size());
    std::vector<std::string> const items = Items(menus[0].m_Items);
    // Guards items[0] and items[3] below, which would otherwise read past the end of a shorter
    // menu.
    ASSERT_LE(4u, items.size());
    EXPECT_EQ(
        "Presets [Factory Presets [Warm], -, Load..., Save As..., -, Copy, Paste (off), -, Save As Default, Reset "
        "Default]",
        items[0]);
    EXPECT_EQ("Use Global Skin (off) (ticked)", items[3]);
}

// Each case starts with the preset marked changed and the snapshot counter at zero, runs one
// command to its end, and then compares the manager's log, the flag and the number of snapshots
// asked for.
TEST_F(SkinGUIPresetsTest, EachCommandClearsTheChangedFlagAndAsksForASnapshotAsItShould)
{
    // What the user does, as the presets menu's item path or an action, with the file panels'
    // answers.
    struct Case
    {
        char const* name;
        // One index per menu level: {0, 1} takes the first item, "Factory Presets", then the
        // second in it, "Wide". Used when action is null.
        std::vector<int> menuPath;
        Vela::DataModel::Objects::IConstAction* action;
        // What the fake manager answers. Copy and paste don't ask it, so the failed paste fails
        // with true here.
        bool succeeds;
        std::vector<Platform::Cocoa::FilePanelScriptEntry> panels;
        std::vector<std::string> log;
        bool changedAfter;
        int snapshots;
    };
    std::string const chosen = engine.folder / "Presets/Chosen.preset";
    // Two rules run through the table. A load or step that fails, and a failed paste, keep the
    // flag yet ask for a snapshot, whereas a save clears the flag whether or not it succeeds. A
    // cancelled dialog, a reset and a copy leave both alone, so they expect true and 0.
    Case const cases[] = {
        {"a preset item", {0, 1}, nullptr, true, {}, {"refresh", "apply Wide"}, false, 1},
        {"next", {}, &gui.m_NextPresetAction, true, {}, {"next"}, false, 1},
        {"previous", {}, &gui.m_PreviousPresetAction, true, {}, {"previous"}, false, 1},
        // The box of a step that failed closes, then only the snapshot: the preset is as edited.
        {"a failed next", {}, &gui.m_NextPresetAction, false, {}, {"next"}, true, 1},
        {"load",
         {},
         &gui.m_LoadPresetAction,
         true,
         {Platform::Cocoa::ChooseInFilePanel(chosen)},
         {"load " + chosen},
         false,
         1},
        {"a failed load",
         {},
         &gui.m_LoadPresetAction,
         false,
         {Platform::Cocoa::ChooseInFilePanel(chosen)},
         {"load " + chosen},
         true,
         1},
        {"a cancelled load", {}, &gui.m_LoadPresetAction, true, {Platform::Cocoa::CancelFilePanel()}, {}, true, 0},
        {"save as",
         {},
         &gui.m_SavePresetAsAction,
         true,
         {Platform::Cocoa::ChooseInFilePanel(chosen)},
         {"save " + chosen},
         false,
         1},
        {"a failed save as",
         {},
         &gui.m_SavePresetAsAction,
         false,
         {Platform::Cocoa::ChooseInFilePanel(chosen)},
         {"save " + chosen},
         false,
         1},
        {"a cancelled save as", {}, &gui.m_SavePresetAsAction, true, {Platform::Cocoa::CancelFilePanel()}, {}, true, 0},
        {"save as default", {}, &gui.m_SaveAsDefaultAction, true, {}, {"save default"}, false, 1},
        {"a failed save as default", {}, &gui.m_SaveAsDefaultAction, false, {}, {"save default"}, false, 1},
        {"reset default", {}, &gui.m_ResetDefaultAction, true, {}, {"reset default"}, true, 0},
        {"copy", {}, &gui.m_CopyPresetAction, true, {}, {}, true, 0},
        // Nothing of the preset type is on the clipboard: the paste fails.
        {"a failed paste", {}, &gui.m_PastePresetAction, true, {}, {}, true, 1},
    };
    presets.AddFactory("Warm");
    presets.AddFactory("Wide");
    // One editor serves all the cases, so whatever a case changes has to be put back at the top or
    // the end of the loop.
    OpenEditor();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this, a false flag after the command would prove nothing, as it could have been
        // false before.
        MarkChanged();
        presets.log.clear();
        presets.succeeds = c.succeeds;
        engine.history.saves = 0;
        windowSystem->ScriptFilePanels(c.panels);
        if (c.action == nullptr)
        {
            // The choice is scripted before the menu opens, because the menu is answered during
            // the pump that shows it.
            windowSystem->GetMenus().Choose(c.menuPath);
            gui.OpenPresetsMenu();
            Vela::Audio::Plugin::Testing::Pump();
        }
        else
        {
            c.action->Execute();
        }
        // A deferred command, its file dialog's passes, a failure's box and what follows it, then
        // the snapshot posted.
        for (int pass = 0; pass < 8; ++pass)
            Pump();
        EXPECT_EQ(c.log, presets.log);
        EXPECT_EQ(c.changedAfter, gui.GetPresetStatus().IsChanged());
        EXPECT_EQ(c.snapshots, engine.history.saves);
        // A failed "Save As..." opens its dialog a second time; neither that one nor its box may
        // reach the next case.
        windowSystem->ResetFilePanels();
        windowSystem->ResetAlerts();
    }
}

// "Reset Default" that did its work shows nothing and leaves the undo history alone, also when
// the engine renamed the current preset that the removed file held; one that failed says why.
// Either way the preset's changes stay marked.
TEST_F(SkinGUIPresetsTest, ResetDefaultShowsOnlyAFailureAndLeavesTheUndoHistoryAlone)
{
    struct Case
    {
        char const* name;
        bool succeeds;
        // The current preset's name when the reset ends.
        char const* nameAfter;
        std::vector<std::string> boxes;
    };
    Case const cases[] = {
        {"a reset", true, "Init", {}},
        {"a reset that renamed the current preset", true, "Untitled", {}},
        {"a reset that failed",
         false,
         "Init",
         {"Chorus: Could not reset the default preset. There is no folder for the user's presets. (error)"}},
    };
    OpenEditor();
    // Keeps the reset's end back until EndFileWork, which leaves room to rename the current preset
    // between the command and its end, as an engine would.
    presets.holdFileWork = true;
    // Reaches the box in the failing case alone: Result gives an empty reason while succeeds is
    // true.
    presets.problem = "There is no folder for the user's presets.";
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        MarkChanged();
        presets.currentName = "Init";
        presets.succeeds = c.succeeds;
        engine.history.saves = 0;
        engine.history.updates = 0;
        gui.m_ResetDefaultAction.Execute();
        // The GUI saw "Init" when the command was given and finds the new name at its end. That
        // difference must not count as a preset change that needs a snapshot.
        presets.currentName = c.nameAfter;
        // Posts the held end to the GUI's thread; the callback runs in the pumps below, not here.
        presets.EndFileWork();
        // The end, a box and what follows it.
        for (int pass = 0; pass < 6; ++pass)
            Pump();
        EXPECT_EQ(c.boxes, Boxes());
        EXPECT_EQ(0, engine.history.saves);
        EXPECT_EQ(0, engine.history.updates);
        EXPECT_TRUE(gui.GetPresetStatus().IsChanged());
        windowSystem->ResetAlerts();
    }
}

TEST_F(SkinGUIPresetsTest, TheFileDialogsStartInTheUserPresetsFolderWithTheirTitlesAndType)
{
    struct Case
    {
        char const* name;
        Vela::DataModel::Objects::IConstAction* action;
        std::string presetName;
        bool save;
        char const* title;
        char const* fileName;
    };
    // Both kinds of slash turn into an underscore: ../a/b\c becomes .._a_b_c, which names a file
    // and no other folder. An empty name or ".." can't serve as a file name and gives way to
    // "Preset File". The load dialog shows that text as well, even with "Warm" as the current
    // preset.
    Case const cases[] = {
        {"load", &gui.m_LoadPresetAction, "Warm", false, "Load Preset", "Preset File"},
        {"save as", &gui.m_SavePresetAsAction, "Warm", true, "Save Preset As", "Warm"},
        // Names come from preset files and host chunks: they never lead the dialog elsewhere.
        {"a name with separators", &gui.m_SavePresetAsAction, "../a/b\\c", true, "Save Preset As", ".._a_b_c"},
        {"an empty name", &gui.m_SavePresetAsAction, "", true, "Save Preset As", "Preset File"},
        {"a name of dots", &gui.m_SavePresetAsAction, "..", true, "Save Preset As", "Preset File"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        presets.currentName = c.presetName;
        OpenEditor();
        // The file dialog shows at the pass after the command.
        c.action->Execute();
        Pump();
        Pump();
        // Stops the test before the reference below is taken from an empty list.
        ASSERT_EQ(1u, windowSystem->GetFilePanels().size());
        Platform::Cocoa::FilePanelContent const& shown = windowSystem->GetFilePanels()[0].m_Content;
        EXPECT_EQ(c.save, shown.m_Save);
        EXPECT_EQ(c.title, shown.m_Title);
        EXPECT_EQ(engine.folder / "Presets/", shown.m_Directory);
        EXPECT_EQ(c.fileName, shown.m_FileName);
        EXPECT_FALSE(shown.m_AllTypes);
        EXPECT_EQ(std::vector<std::string>{"preset"}, shown.m_Types);
        windowSystem->ResetFilePanels();
        // The next case opens the editor again under another preset name.
        gui.Close();
    }
}

// A preset or a project loaded while the editor was closed names the current preset that "Save
// As..." suggests once the editor opens again.
TEST_F(SkinGUIPresetsTest, SaveAsSuggestsTheNameOfAPresetLoadedWhileTheEditorWasClosed)
{
    presets.currentName = "Before";
    OpenEditor();
    gui.Close();
    presets.currentName = "Loaded While Closed";
    // Opens the same GUI without connecting it again in the test, so the name "Before" would still
    // be suggested if it were kept from the first opening.
    ASSERT_TRUE(gui.Open(host.GetView()));
    gui.m_SavePresetAsAction.Execute();
    Pump();
    Pump();
    ASSERT_EQ(1u, windowSystem->GetFilePanels().size());
    EXPECT_EQ("Loaded While Closed", windowSystem->GetFilePanels()[0].m_Content.m_FileName);
}

TEST_F(SkinGUIPresetsTest, SavingAsAddsThePresetExtensionToANameWithout)
{
    OpenEditor();
    windowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(engine.folder / "Presets/Mine")});
    gui.m_SavePresetAsAction.Execute();
    for (int pass = 0; pass < 3; ++pass)
        Pump();
    // The division binds tighter than the plus, so the path is joined first and "save " put in
    // front of it. The dialog answered with "Mine"; the manager has to receive "Mine.preset".
    EXPECT_EQ(std::vector<std::string>{"save " + engine.folder / "Presets/Mine.preset"}, presets.log);
}

TEST_F(SkinGUIPresetsTest, WithoutDataPathsTheDialogsStartWithoutAFile)
{
    // Without the paths there is no folder to start in, and the current name "Init" isn't
    // suggested either: both fields stay empty.
    engine.connections.dataPath = nullptr;
    OpenEditor();
    gui.m_SavePresetAsAction.Execute();
    Pump();
    ASSERT_EQ(1u, windowSystem->GetFilePanels().size());
    EXPECT_EQ("", windowSystem->GetFilePanels()[0].m_Content.m_FileName);
    EXPECT_EQ("", windowSystem->GetFilePanels()[0].m_Content.m_Directory);
}

// A "Save As..." whose file could not be written comes back, once its box closed, at the file
// chosen: the name typed is not lost, and the user saves it elsewhere or mends the place.
TEST_F(SkinGUIPresetsTest, AFailedSaveAsComesBackAtTheChosenFileAfterItsBox)
{
    std::string const chosen = engine.folder / "Elsewhere/Typed Name.preset";
    presets.succeeds = false;
    presets.problem = "The folder \"" + engine.folder / "Elsewhere" + "\" does not exist.";
    OpenEditor();
    // Answers the first dialog only. The second is looked at through its record, so it needs no
    // answer here.
    windowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(chosen)});
    gui.m_SavePresetAsAction.Execute();
    for (int pass = 0; pass < 6; ++pass)
        Pump();
    EXPECT_EQ(
        std::vector<std::string>{"Save Preset Error: Could not save preset file. " + presets.problem + " (error)"},
        Boxes());
    // The first record is the dialog the user opened, the second the one that came back after the
    // box.
    ASSERT_EQ(2u, windowSystem->GetFilePanels().size());
    Platform::Cocoa::FilePanelContent const& again = windowSystem->GetFilePanels()[1].m_Content;
    EXPECT_TRUE(again.m_Save);
    EXPECT_EQ("Save Preset As", again.m_Title);
    // The chosen path comes back in two parts: the folder with its closing slash and the file name
    // with its extension, not the current preset's name "Init".
    EXPECT_EQ(engine.folder / "Elsewhere/", again.m_Directory);
    EXPECT_EQ("Typed Name.preset", again.m_FileName);
}

TEST_F(SkinGUIPresetsTest, FailuresShowTheirErrorBoxes)
{
    std::string const chosen = engine.folder / "Presets/Chosen.preset";
    // Makes load, both steps and both saves fail. No problem text is set, so the save boxes end
    // after their first sentence.
    presets.succeeds = false;
    // Lets the copy fail as the state is written. The clipboard then still holds no preset, which
    // is what makes the paste after it fail; the order of the two actions matters.
    state.writable = false;
    OpenEditor();
    // One answer for "Load..." and one for "Save As...", taken in the order in which the actions
    // run.
    windowSystem->ScriptFilePanels(
        {Platform::Cocoa::ChooseInFilePanel(chosen), Platform::Cocoa::ChooseInFilePanel(chosen)});
    // Each file dialog and box opens and the script answers it on the passes after its command:
    // a person meets them one at a time, as each one keeps the editor from a second command.
    for (Vela::DataModel::Objects::IConstAction* const action :
         std::initializer_list<Vela::DataModel::Objects::IConstAction*>{
             &gui.m_LoadPresetAction, &gui.m_NextPresetAction, &gui.m_PreviousPresetAction, &gui.m_SavePresetAsAction,
             &gui.m_SaveAsDefaultAction, &gui.m_CopyPresetAction, &gui.m_PastePresetAction})
    {
        action->Execute();
        for (int pass = 0; pass < 6; ++pass)
            Pump();
    }
    EXPECT_EQ((std::vector<std::string>{
                  "Load Preset Error: Could not load preset file. Invalid preset file. (error)",
                  // A step onto a preset that does not load tells it as "Load..." does.
                  "Load Preset Error: Could not load preset file. Invalid preset file. (error)",
                  "Load Preset Error: Could not load preset file. Invalid preset file. (error)",
                  "Save Preset Error: Could not save preset file. (error)",
                  // "Save As Default" tells its failure in "Save As..."'s words, under no title of
                  // its own.
                  "Chorus: Could not save preset file. (error)",
                  "Copy Preset Error: Failed to copy preset to clipboard. (error)",
                  "Paste Preset Error: Could not paste preset from clipboard. (error)",
              }),
              Boxes());
    // The window manager lists each box under its headline.
    for (Platform::Cocoa::AlertRecord const& alert : windowSystem->GetAlerts())
        EXPECT_EQ(alert.m_Content.m_MessageText, alert.m_WindowTitle);
}

TEST_F(SkinGUIPresetsTest, ACopiedPresetPastesIntoTheSameEditionOnly)
{
    struct Case
    {
        char const* name;
        Vela::Audio::Plugin::CPackageInfo const* package;
        bool pastes;
    };
    Vela::Audio::Plugin::CPackageInfo const stereo{"Harrow Audio", "Chorus", "Stereo"};
    Vela::Audio::Plugin::CPackageInfo const mono{"Harrow Audio", "Chorus", "Mono"};
    OpenEditor();
    // The package changes after the editor opened, so SetConnections has to hand the connections
    // over again; the loop below does the same for each case.
    engine.connections.packageInfo = &stereo;
    gui.SetConnections(&engine.connections);
    state.number = 42;
    gui.m_CopyPresetAction.Execute();
    // The data type names the package: vendor, family and edition.
    Platform::Cocoa::ClipboardContents const* const copied = windowSystem->GetMemoryClipboard().GetOwnedContents();
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(std::vector<std::string>{"_HarrowAudio_-[Preset_Harrow Audio_Chorus_Stereo]-"}, copied->m_Types);

    // The last case has no package at all, so the data type is made from the product information
    // and no longer matches the one copied.
    Case const cases[] = {
        {"the same edition", &stereo, true},
        {"another edition", &mono, false},
        {"product information only", nullptr, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine.connections.packageInfo = c.package;
        gui.SetConnections(&engine.connections);
        // Wipes the number that was copied, so that 42 at the end can only have come from the
        // clipboard.
        state.number = 0;
        EXPECT_EQ(c.pastes, gui.m_PastePresetAction.IsEnabled());
    }
    engine.connections.packageInfo = &stereo;
    gui.SetConnections(&engine.connections);
    gui.m_PastePresetAction.Execute();
    // Checked without a pump: a paste that succeeds has written the state by the time Execute
    // returns.
    EXPECT_EQ(42, state.number);
}

TEST_F(SkinGUIPresetsTest, TheDataTypeFallsBackToTheProductThenToItsPrefix)
{
    struct Case
    {
        char const* name;
        bool product;
        char const* format;
    };
    // The product information gives "Maker" and "Chorus" but no edition, hence the underscore
    // right before the bracket. With neither source the prefix stands alone.
    Case const cases[] = {
        {"product information", true, "_HarrowAudio_-[Preset_Maker_Chorus_]-"},
        {"nothing", false, "_HarrowAudio_-[Preset_]-"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine.connections.productInfo = c.product ? &engine.product : nullptr;
        gui.SetConnections(&engine.connections);
        gui.m_CopyPresetAction.Execute();
        Platform::Cocoa::ClipboardContents const* const copied = windowSystem->GetMemoryClipboard().GetOwnedContents();
        ASSERT_NE(nullptr, copied);
        EXPECT_EQ(std::vector<std::string>{c.format}, copied->m_Types);
    }
}

TEST_F(SkinGUIPresetsTest, NoSnapshotIsPostedWhileTheSkinWindowHasNoView)
{
    // Connects the GUI but never opens it. The command still reaches the presets manager, as the
    // log shows, while the snapshot that would follow is dropped.
    gui.SetConnections(&engine.connections);
    gui.m_SaveAsDefaultAction.Execute();
    Pump();
    EXPECT_EQ(0, engine.history.saves);
    EXPECT_EQ(std::vector<std::string>{"save default"}, presets.log);
}

TEST_F(SkinGUIPresetsTest, APostedSnapshotOutlivesNeitherTheConnectionNorTheGUI)
{
    OpenEditor();
    // The fake posts the save's end at once, so it is already queued when the connection goes away
    // in the next step.
    gui.m_SaveAsDefaultAction.Execute();
    gui.SetConnections(nullptr);
    Pump();
    EXPECT_EQ(0, engine.history.saves);

    // A second GUI on the heap, because the fixture's own can't be destroyed in the middle of a
    // test.
    auto other = std::make_unique<Vela::Audio::Plugin::Testing::CTestSkinGUI>();
    other->GetSkinWindow().SetShowReport(false);
    other->SetConnections(&engine.connections);
    ASSERT_TRUE(other->Open(host.GetView()));
    other->m_SaveAsDefaultAction.Execute();
    // Destroys the GUI with its work still queued; the pump after it must not touch the dead
    // object or save a snapshot.
    other.reset();
    Pump();
    EXPECT_EQ(0, engine.history.saves);
}

TEST_F(SkinGUIPresetsTest, ANewConnectionDuringTheLoadDialogStopsTheLoad)
{
    OpenEditor();
    // The callback runs while the dialog is open, so the new connection arrives after the command
    // began and before a file is chosen.
    windowSystem->ScriptFilePanels({Platform::Cocoa::ActInFilePanel(
        [this](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::IFilePanelRun& run)
        {
            // Passing the same connections again counts as a new connection too: the file chosen
            // next must not be loaded.
            gui.SetConnections(&engine.connections);
            run.Choose(engine.folder / "Presets/Chosen.preset");
        })});
    gui.m_LoadPresetAction.Execute();
    Pump();
    Pump();
    EXPECT_TRUE(presets.log.empty());
    EXPECT_EQ(0, engine.history.saves);
}

TEST_F(SkinGUIPresetsTest, ClosingTheEditorWhileTheMenuIsOpenClosesItAndAppliesNoPreset)
{
    presets.AddFactory("Warm");
    OpenEditor();
    // Scripts the choice of "Warm", so a preset would be applied if the menu stayed open long
    // enough to be answered.
    windowSystem->GetMenus().Choose({0, 0});
    gui.OpenPresetsMenu();
    // Comes before the pump: the menu has been asked for but not answered yet.
    gui.Close();
    Vela::Audio::Plugin::Testing::Pump();

    ASSERT_EQ(Platform::Cocoa::MenuOutcome::Cancelled, windowSystem->GetMenus().GetRecords().at(0).m_Outcome);
    // The presets were scanned for the menu, but no "apply Warm" follows.
    EXPECT_EQ(std::vector<std::string>{"refresh"}, presets.log);
}
}
}
