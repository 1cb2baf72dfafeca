#include "Vela/Audio/Plugin/SkinGUI/CPresetCommands.h"

#include "Support/TestWindowSystem.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/IMenu.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CLivenessToken.h"

#include "SkinGUIFakes.h"
#include "SkinGUIPresetFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using Vela::DataModel::Objects::IConstAction;

// A menu that writes down its items: "title", with " (ticked)" for a check mark and " (off)"
// when disabled; "-" for a separator. It keeps the actions it owns, to run them.
class CRecordingMenu : public Vela::GUI::IMenu
{
public:
    char const* GetTitle() const override { return ""; }
    int AddAction(IConstAction* action, bool owned) override
    {
        if (owned)
            m_Owned.emplace_back(action);
        actions.push_back(action);
        return Add(action->GetInfo().GetName());
    }
    int AddItem(char const* title) override { return Add(title); }
    int AddSeparator() override { return Add("-"); }
    int AddSubMenu(Vela::GUI::IMenu* subMenu, bool owned) override
    {
        if (owned)
            delete subMenu;
        return Add("[sub-menu]");
    }
    void RemoveAllItems(bool) override { items.clear(); }
    void SetItemChecked(int index, bool on) override
    {
        if (on)
            items.at(static_cast<std::size_t>(index)) += " (ticked)";
    }
    void SetItemEnabled(int index, bool enabled) override
    {
        if (!enabled)
            items.at(static_cast<std::size_t>(index)) += " (off)";
    }
    Platform::ObjC::Object* GetNativeMenu() const override { return nullptr; }

    std::vector<std::string> items;
    std::vector<IConstAction*> actions;

private:
    int Add(char const* title)
    {
        items.emplace_back(title != nullptr ? title : "");
        return static_cast<int>(items.size()) - 1;
    }

    std::vector<std::unique_ptr<IConstAction>> m_Owned;
};

// Presets of lists whose file commands end when the test says: the end a file worker would post.
class CHeldPresets : public Testing::CListPresets
{
public:
    void SavePresetToFile(char const* path, Vela::System::IThreadInvoker&, CFileDone done) override
    {
        log.push_back(std::string("save ") + path);
        end = std::move(done);
    }
    void SaveAsDefaultPreset(Vela::System::IThreadInvoker&, CFileDone done) override
    {
        log.push_back("save default");
        end = std::move(done);
    }
    void ResetDefaultPreset(Vela::System::IThreadInvoker&, CFileDone done) override
    {
        log.push_back("reset default");
        end = std::move(done);
    }

    CFileDone end;
};

std::unique_ptr<IConstAction> MakeAction(char const* name)
{
    auto action = std::make_unique<Vela::DataModel::Objects::CAction>(new Vela::Testing::CFunctionCommand([] {}), true);
    action->GetWritableInfo().SetName(name);
    return action;
}

// The commands over an open editor's parts, with the editor's calls faked: a box is written
// down and its follow-up kept until the test dismisses it.
class CPresetCommandsTest : public ::testing::Test
{
protected:
    CPresetCommandsTest()
    {
        engine.connections.presetsManager = &presets;
        engine.connections.pluginState = &state;
        editor.Connect();
        editor.SetOpen(true);
        windowSystem->GetMemoryClipboard().TakeForOtherProgram({});
    }

    // The presets menu filled now.
    std::vector<std::string> FillMenu()
    {
        menu = std::make_unique<CRecordingMenu>();
        commands.FillPresetsMenu(*menu);
        return menu->items;
    }

    // Runs the menu's preset item of that name, as choosing it does.
    void Choose(std::string const& name)
    {
        for (std::size_t i = 0; i < menu->items.size(); ++i)
            if (menu->items[i] == name || menu->items[i] == name + " (ticked)")
                return menu->actions.at(i)->Execute();
        FAIL() << "no item " << name;
    }

    void Dismiss()
    {
        std::function<void()> const then = std::move(dismiss);
        dismiss = {};
        if (then)
            then();
    }

    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Testing::CFakeEngine engine;
    CHeldPresets presets;
    Testing::CNumberState state;
    Vela::System::CCriticalSection editorLock{Platform::Locks::ELock::Editor};
    CEditorTracker editor{editorLock};
    CPresetStatus status;
    Vela::AppEngine::CGUISkinWindow skinWindow;
    Vela::GUI::CIsolationWidget isolationView;
    CEditorWindows windows;
    std::unique_ptr<IConstAction> const load = MakeAction("Load..."), saveAs = MakeAction("Save As..."),
                                        copy = MakeAction("Copy"), paste = MakeAction("Paste"),
                                        saveAsDefault = MakeAction("Save As Default"),
                                        resetDefault = MakeAction("Reset Default");
    Vela::System::CLivenessToken liveness;
    std::vector<std::string> boxes;
    std::function<void()> dismiss;
    std::unique_ptr<CRecordingMenu> menu;
    CPresetCommands commands{
        {editorLock,
         editor,
         engine.connections,
         status,
         skinWindow,
         isolationView,
         windows,
         {*load, *saveAs, *copy, *paste, *saveAsDefault, *resetDefault},
         liveness},
        {[this](char const* message, char const* title, bool error, int, std::function<void()> then) -> void const*
         {
             // The editor heads a box without a title with the product's name.
             boxes.push_back(std::string(title != nullptr ? title : "(product)") + ": " + message +
                             (error ? " (error)" : ""));
             dismiss = std::move(then);
             return &dismiss;
         },
         [](std::shared_ptr<Vela::GUI::CPopupMenu>) {}}};
};

TEST_F(CPresetCommandsTest, TheMenuListsTheUserPresetsTicksTheCurrentOneThenGroupsTheEditorsActions)
{
    presets.AddUser("Soft");
    presets.AddUser("Wide");
    presets.currentName = "Wide";
    struct Case
    {
        char const* name;
        bool pluginState;
        std::vector<std::string> items;
    };
    Case const cases[] = {
        {"with the plug-in state",
         true,
         {"Soft", "Wide (ticked)", "-", "Load...", "Save As...", "-", "Copy", "Paste", "-", "Save As Default",
          "Reset Default"}},
        // Without a state there is nothing to load into, save, copy or paste.
        {"without the plug-in state", false, {"Soft", "Wide (ticked)", "-"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine.connections.pluginState = c.pluginState ? &state : nullptr;
        EXPECT_EQ(c.items, FillMenu());
    }
    engine.connections.presetsManager = nullptr;
    EXPECT_TRUE(FillMenu().empty());
}

TEST_F(CPresetCommandsTest, APresetItemAppliesOnlyWhileTheEditorThatFilledTheMenuIsOpenAndItsListsStand)
{
    presets.AddUser("Soft");
    struct Case
    {
        char const* name;
        std::function<void()> meanwhile;
        bool applies;
    };
    Case const cases[] = {
        {"nothing happened", [] {}, true},
        {"the editor closed", [this] { editor.SetOpen(false); }, false},
        {"the editor connected anew", [this] { editor.Connect(); }, false},
        // The save's end scanned the lists again: the item points into the old ones.
        {"a save ended",
         [this]
         {
             commands.SaveAsDefault();
             presets.end({true, {}});
         },
         false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.SetOpen(true);
        FillMenu();
        presets.log.clear();
        c.meanwhile();
        status.SetChanged(true);
        Choose("Soft");
        EXPECT_EQ(c.applies, !presets.log.empty() && presets.log.back() == "apply Soft");
        // The applied preset is unchanged: the flag clears.
        EXPECT_EQ(!c.applies, status.IsChanged());
    }
}

// A save's failure and its reason are told in a box, and so is a failure of "Reset Default";
// a reset that did its work shows nothing, whatever became of the current preset. Nothing once
// the editor began to go.
TEST_F(CPresetCommandsTest, ADefaultPresetCommandTellsItsFailureInABoxOnlyWhileTheEditorLives)
{
    using Vela::Audio::Plugin::CPresetResult;
    struct Case
    {
        char const* name;
        void (CPresetCommands::*command)();
        // The end's result, as plain values: GCC 12's optimiser wrongly warned that destroying
        // a table of results might free a text pointer that their constructor always sets.
        bool succeeded;
        char const* problem;
        // The current preset's name that the end finds.
        char const* nameAfter;
        bool editorGoing;
        std::vector<std::string> boxes;
        // A save is the preset as it stands now; a reset leaves the preset's changes alone.
        bool changedAfter;
    };
    Case const cases[] = {
        {"a default saved", &CPresetCommands::SaveAsDefault, true, nullptr, "Default", false, {}, false},
        {"a default not saved",
         &CPresetCommands::SaveAsDefault,
         false,
         "It is a folder.",
         "Default",
         false,
         {"(product): Could not save preset file. It is a folder. (error)"},
         false},
        {"a reset that failed",
         &CPresetCommands::ResetDefault,
         false,
         "There is no folder for the user's presets.",
         "Default",
         false,
         {"(product): Could not reset the default preset. There is no folder for the user's presets. (error)"},
         true},
        {"a reset that renamed the current preset",
         &CPresetCommands::ResetDefault,
         true,
         nullptr,
         "Untitled",
         false,
         {},
         true},
        {"a reset that left the current preset",
         &CPresetCommands::ResetDefault,
         true,
         nullptr,
         "Default",
         false,
         {},
         true},
        {"a default not saved as the editor goes",
         &CPresetCommands::SaveAsDefault,
         false,
         "It is a folder.",
         "Default",
         true,
         {},
         false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.clear();
        status.SetChanged(true);
        presets.currentName = "Default";
        (commands.*c.command)();
        ASSERT_TRUE(presets.end);
        if (c.editorGoing)
            liveness.Revoke();
        presets.currentName = c.nameAfter;
        std::exchange(presets.end, {})(CPresetResult{c.succeeded, c.problem});
        EXPECT_EQ(c.boxes, boxes);
        EXPECT_EQ(c.changedAfter, status.IsChanged());
        Dismiss();
    }
}

TEST_F(CPresetCommandsTest, APastedPresetComesBackIntoTheStateAndAPasteOfNothingSaysSo)
{
    Vela::Audio::Plugin::CPackageInfo const stereo{"Harrow Audio", "Chorus", "Stereo"};
    engine.connections.packageInfo = &stereo;
    EXPECT_FALSE(commands.CanPastePreset());
    commands.OnPastePreset();
    EXPECT_EQ(std::vector<std::string>{"Paste Preset Error: Could not paste preset from clipboard. (error)"}, boxes);
    Dismiss();

    boxes.clear();
    state.number = 42;
    commands.OnCopyPreset();
    state.number = 7;
    ASSERT_TRUE(commands.CanPastePreset());
    commands.OnPastePreset();
    EXPECT_EQ(42, state.number);
    EXPECT_TRUE(boxes.empty());

    // A state that cannot be written copies nothing, and says so.
    state.writable = false;
    commands.OnCopyPreset();
    EXPECT_EQ(std::vector<std::string>{"Copy Preset Error: Failed to copy preset to clipboard. (error)"}, boxes);
}
}
}
