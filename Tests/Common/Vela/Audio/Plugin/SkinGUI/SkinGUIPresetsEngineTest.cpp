// The preset commands on the chorus's real engines: preset files, the default preset and the
// preset clipboard between instances, in a temporary user presets folder.
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Plugins/Filters/CChorus.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Serialization/IHistoryManager.h"
#include "Vela/System/MacOSX/CClipboard.h"

#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::Testing::CTestSkinGUI;
using Vela::Audio::Plugin::Testing::Pump;

// The box of every preset file that does not load, as "title: text".
std::string const kLoadError = "Load Preset Error: Could not load preset file. Invalid preset file.";

// The data folder of the test: a factory default skin and the user presets folder.
class CEnginePaths : public Vela::Testing::CNoDataPaths
{
public:
    explicit CEnginePaths(Vela::Audio::Plugin::IPackageInfo const* package)
        : CNoDataPaths(package)
        , m_Skin(folder + "/default.xml")
        , m_Presets(folder + "/Presets")
    {
    }
    char const* GetDefaultSkinFilePath() const override { return m_Skin.c_str(); }
    char const* GetUserPresetsPath() const override { return m_Presets.c_str(); }

    static inline std::string folder;

private:
    std::string m_Skin;
    std::string m_Presets;
};

// A chorus engine of one edition with its editor open in the host window.
class CChorusInstance
{
public:
    CChorusInstance(bool stereo, Platform::ObjC::Object* hostView)
        : m_Package("Harrow Audio", "Harrow's Chorus 4", stereo ? "Stereo" : "Mono")
        , m_Settings(&m_Package)
    {
        Vela::Audio::Plugin::CAudioPluginDescription description;
        if (stereo)
            description.filter = new PluginsFilters::CStereoChorus();
        else
            description.filter = new PluginsFilters::CChorus();
        description.packageInfo = &m_Package;
        description.fileWorker = &fileWorker;
        gui = new CTestSkinGUI();
        gui->GetSkinWindow().SetShowReport(false);
        description.gui = gui;
        m_Engine = std::make_unique<Vela::Audio::Plugin::CAudioPluginInternalsBase>(description, m_Settings);
        Vela::Testing::FillHostParams(m_Inputs, m_Engine->GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine->GetExtraParamsInfo());
        m_Engine->Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
        EXPECT_TRUE(gui->Open(hostView));
    }
    ~CChorusInstance() { gui->Close(); }
    CChorusInstance(CChorusInstance const&) = delete;
    CChorusInstance& operator=(CChorusInstance const&) = delete;

    std::vector<double> Params() const
    {
        std::vector<double> values;
        for (int i = 0; i < m_Inputs.GetCount(); ++i)
            values.push_back(m_Inputs.GetAt(i).GetValue());
        return values;
    }
    // Each parameter to a point of its range of its own.
    void MoveParams(double fraction)
    {
        int const count = m_Inputs.GetCount();
        for (int i = 0; i < count; ++i)
        {
            auto& param = m_Inputs.GetAt(i);
            double const min = param.GetInfo().GetMin();
            double const max = param.GetInfo().GetMax();
            param.SetValue(min + (max - min) * fraction * (i + 1) / (count + 1));
        }
    }

    Vela::Serialization::IHistoryManager& History() { return *m_Engine->GetConnections().GetHistoryManager(); }

    int CountUserPresets() const { return m_Engine->GetUserPresets().GetCount(); }
    std::string PresetName() const
    {
        return Vela::Core::CCharString(m_Engine->GetCurrentPresetName(), true).GetString();
    }

    // The engine's file worker, which the test runs by hand; it outlives the engine.
    Vela::Testing::CQueuedInvoker fileWorker;
    // Owned by the engine.
    CTestSkinGUI* gui = nullptr;

private:
    Vela::Audio::Plugin::CPackageInfo const m_Package;
    Vela::Audio::Plugin::TAudioPluginConfig<CEnginePaths> m_Settings;
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    std::unique_ptr<Vela::Audio::Plugin::CAudioPluginInternalsBase> m_Engine;
};

class SkinGUIPresetsEngineTest : public testing::Test
{
protected:
    SkinGUIPresetsEngineTest()
    {
        CEnginePaths::folder = folder.GetPath();
        std::filesystem::create_directory(presetsFolder);
        Vela::Testing::WriteFileText(folder / "default.xml", "<SKIN/>");
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, windowSystem);
        windowSystem->GetMemoryClipboard().TakeForOtherProgram({});
    }
    ~SkinGUIPresetsEngineTest() override
    {
        Pump();
        windowSystem->ResetAlerts();
        windowSystem->ResetFilePanels();
        windowSystem->GetMenus().Reset();
        CEnginePaths::folder.clear();
    }

    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> boxes;
        for (Platform::Cocoa::AlertRecord const& alert : windowSystem->GetAlerts())
            boxes.push_back(alert.m_Content.m_MessageText + ": " + alert.m_Content.m_InformativeText);
        return boxes;
    }

    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder folder;
    std::string const presetsFolder = folder / "Presets";
    Vela::Audio::Plugin::Testing::CHostWindow host{100.0};
};

TEST_F(SkinGUIPresetsEngineTest, APresetSavedAsAFileLoadsItsParametersBack)
{
    CChorusInstance chorus(true, host.GetView());
    chorus.MoveParams(0.25);
    std::vector<double> const saved = chorus.Params();
    std::string const file = presetsFolder + "/Round.preset";
    windowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(presetsFolder + "/Round")});
    // The file dialog opens, the script answers it at the pass after, and it ends at the next.
    chorus.gui->m_SavePresetAsAction.Execute();
    for (int pass = 0; pass < 3; ++pass)
        Pump();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(1, chorus.fileWorker.Pump());
    ASSERT_TRUE(std::filesystem::exists(file));

    chorus.MoveParams(0.75);
    ASSERT_NE(saved, chorus.Params());
    windowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(file)});
    chorus.gui->m_LoadPresetAction.Execute();
    for (int pass = 0; pass < 4; ++pass)
        Pump();
    EXPECT_EQ(saved, chorus.Params());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
}

// Whatever the reason that a file is no preset, the box says the same.
TEST_F(SkinGUIPresetsEngineTest, ARefusedPresetFileShowsTheLoadErrorAndChangesNothing)
{
    struct Case
    {
        char const* name;
        std::string text;
    };
    Case const cases[] = {
        {"a document without the state", "<Preset><something value='1'/></Preset>"},
        // Refused by its first bytes.
        {"a sample", "RIFF" + std::string(2 * 1024 * 1024, 'x')},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CChorusInstance chorus(true, host.GetView());
        chorus.MoveParams(0.5);
        std::vector<double> const before = chorus.Params();
        std::string const file = presetsFolder + "/Other.preset";
        Vela::Testing::WriteFileText(file, c.text);
        windowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(file)});
        chorus.gui->m_LoadPresetAction.Execute();
        // The deferred action, the file dialog's passes, then its box, which the script answers at
        // the next passes.
        for (int pass = 0; pass < 6; ++pass)
            Pump();
        EXPECT_EQ(std::vector<std::string>{kLoadError}, Boxes());
        EXPECT_EQ(before, chorus.Params());
        windowSystem->ResetAlerts();
    }
}

// An edit, then a file that does not load: the preset stays marked changed, and Undo takes
// back the edit.
TEST_F(SkinGUIPresetsEngineTest, ARefusedPresetFileAfterAnEditKeepsThePresetChangedAndUndoTakesBackTheEdit)
{
    CChorusInstance chorus(true, host.GetView());
    for (int pass = 0; pass < 3; ++pass)
        Pump();
    std::vector<double> const before = chorus.Params();
    chorus.MoveParams(0.5);
    ASSERT_NE(before, chorus.Params());
    chorus.gui->GetPresetStatus().RecordEdit(&chorus.History());
    ASSERT_TRUE(chorus.gui->GetPresetStatus().IsChanged());
    std::string const file = presetsFolder + "/Other.preset";
    Vela::Testing::WriteFileText(file, "<Preset><something value='1'/></Preset>");
    windowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(file)});
    chorus.gui->m_LoadPresetAction.Execute();
    // The deferred action, the file dialog's passes, its box and the snapshot after it.
    for (int pass = 0; pass < 8; ++pass)
        Pump();
    ASSERT_EQ(std::vector<std::string>{kLoadError}, Boxes());
    EXPECT_TRUE(chorus.gui->GetPresetStatus().IsChanged());
    ASSERT_TRUE(chorus.History().CanUndo());
    chorus.History().Undo();
    EXPECT_EQ(before, chorus.Params());
}

// The presets menu ticks the current preset's name, which the host's chunk stores too: a user
// preset whose file cannot be loaded is told as "Load..." tells it and becomes no current preset.
TEST_F(SkinGUIPresetsEngineTest, ABrokenUserPresetChosenInThePresetsMenuShowsTheLoadErrorAndStaysUnticked)
{
    Vela::Testing::WriteFileText(presetsFolder + "/Broken.preset", "plain text, no preset");
    CChorusInstance chorus(true, host.GetView());
    chorus.MoveParams(0.5);
    std::vector<double> const before = chorus.Params();
    std::string const name = chorus.PresetName();
    // The menu's items with their ticks, dismissed at once.
    auto const openMenu = [&]
    {
        chorus.gui->OpenPresetsMenu();
        Pump();
        std::vector<Platform::Cocoa::MenuRecord> const& menus = windowSystem->GetMenus().GetRecords();
        return menus.empty() ? std::vector<Platform::Cocoa::MenuItemRecord>() : menus.back().m_Items;
    };
    std::vector<Platform::Cocoa::MenuItemRecord> const items = openMenu();
    auto const broken =
        std::find_if(items.begin(), items.end(), [](auto const& item) { return item.m_Title == "Broken"; });
    ASSERT_NE(items.end(), broken);

    windowSystem->GetMenus().Choose({int(broken - items.begin())});
    openMenu();
    // The chosen item's command, then the box, which the script answers at the next passes.
    for (int pass = 0; pass < 3; ++pass)
        Pump();
    EXPECT_EQ(std::vector<std::string>{kLoadError}, Boxes());
    EXPECT_EQ(name, chorus.PresetName());
    EXPECT_EQ(before, chorus.Params());
    std::vector<Platform::Cocoa::MenuItemRecord> const after = openMenu();
    ASSERT_EQ(items.size(), after.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE(items[i].m_Title);
        EXPECT_EQ(items[i].m_State, after[i].m_State);
    }
}

TEST_F(SkinGUIPresetsEngineTest, APresetCopiedInOneStereoInstancePastesIntoAnotherButNotIntoMono)
{
    CChorusInstance source(true, host.GetView());
    CChorusInstance target(true, host.GetView());
    CChorusInstance mono(false, host.GetView());
    source.MoveParams(0.3);
    ASSERT_NE(source.Params(), target.Params());
    source.gui->m_CopyPresetAction.Execute();

    EXPECT_FALSE(mono.gui->m_PastePresetAction.IsEnabled());
    ASSERT_TRUE(target.gui->m_PastePresetAction.IsEnabled());
    target.gui->m_PastePresetAction.Execute();
    Pump();
    EXPECT_EQ(source.Params(), target.Params());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
}

TEST_F(SkinGUIPresetsEngineTest, ATruncatedPresetOnTheClipboardFailsToPasteAndChangesNothing)
{
    CChorusInstance chorus(true, host.GetView());
    chorus.MoveParams(0.6);
    std::vector<double> const before = chorus.Params();
    std::string const truncated = "<ClipboardData><Data version=\"5\"><inputParams";
    Vela::System::CClipboard& clipboard = Vela::System::CClipboard::GetInstance();
    ASSERT_TRUE(clipboard.Clear());
    ASSERT_TRUE(clipboard.SetData(truncated.c_str(), static_cast<std::int32_t>(truncated.size() + 1),
                                  "_HarrowAudio_-[Preset_Harrow Audio_Harrow's Chorus 4_Stereo]-"));
    ASSERT_TRUE(chorus.gui->m_PastePresetAction.IsEnabled());
    chorus.gui->m_PastePresetAction.Execute();
    // The box opens, and the script answers it, at the next passes.
    Pump();
    Pump();
    EXPECT_EQ(std::vector<std::string>{"Paste Preset Error: Could not paste preset from clipboard."}, Boxes());
    EXPECT_EQ(before, chorus.Params());
}

// Reset Default removes the file and shows nothing; it leaves the history as the save left it:
// Undo right after it goes back to the name before the save, and Redo to the save's step.
TEST_F(SkinGUIPresetsEngineTest, TheDefaultPresetIsSavedAndResetInThePresetsFolderAndAFailedSaveIsShown)
{
    CChorusInstance chorus(true, host.GetView());
    for (int pass = 0; pass < 3; ++pass)
        Pump();
    std::string const before = chorus.PresetName();
    std::string const file = presetsFolder + "/Default.preset";
    chorus.gui->m_SaveAsDefaultAction.Execute();
    chorus.fileWorker.Pump();
    EXPECT_TRUE(std::filesystem::exists(file));
    Pump();
    Pump();
    EXPECT_EQ("Default", chorus.PresetName());
    chorus.gui->m_ResetDefaultAction.Execute();
    chorus.fileWorker.Pump();
    EXPECT_FALSE(std::filesystem::exists(file));
    Pump();
    Pump();
    EXPECT_TRUE(Boxes().empty());
    // The preset that the file held is no file's any more: its name says so.
    EXPECT_EQ("Untitled", chorus.PresetName());
    ASSERT_TRUE(chorus.History().CanUndo());
    chorus.History().Undo();
    EXPECT_EQ(before, chorus.PresetName());
    ASSERT_TRUE(chorus.History().CanRedo());
    chorus.History().Redo();
    EXPECT_EQ("Default", chorus.PresetName());

    // A file that cannot be written, whoever runs the test (permissions do not bind root): a
    // folder in the default preset's place.
    std::filesystem::create_directory(file);
    chorus.gui->m_SaveAsDefaultAction.Execute();
    chorus.fileWorker.Pump();
    Pump();
    Pump();
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(
        std::vector<std::string>{"Harrow's Chorus (Stereo): Could not save preset file. \"" + file + "\" is a folder."},
        Boxes());
}

// A reset that cannot take the default preset away says why, as a failed save does: what stands
// in the file's place, or in its folder's. Whatever stands there stays as it was.
TEST_F(SkinGUIPresetsEngineTest, AFailedResetOfTheDefaultSaysWhyInItsBox)
{
    struct Case
    {
        char const* name;
        bool stereo;
        // The path, inside the data folder, of what is in the way: a folder that holds a file,
        // or a plain file.
        char const* blocker;
        bool blockerIsFolder;
        char const* box;
    };
    Case const cases[] = {
        {"a folder holding a file in the default preset's place", true, "Presets/Default.preset", true,
         "Harrow's Chorus (Stereo): Could not reset the default preset. \"{blocker}\" is a folder."},
        {"a plain file in the presets folder's place", false, "Presets", false,
         "Harrow's Chorus: Could not reset the default preset. \"{blocker}\" is not a folder."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::Testing::CTemporaryFolder const data;
        CEnginePaths::folder = data.GetPath();
        std::string const blocker = data / c.blocker;
        std::filesystem::create_directory(data / "Presets");
        if (c.blockerIsFolder)
        {
            std::filesystem::create_directory(blocker);
            Vela::Testing::WriteFileText(blocker + "/Mine.preset", "mine");
        }
        else
        {
            std::filesystem::remove(blocker);
            Vela::Testing::WriteFileText(blocker, "mine");
        }
        std::string box = c.box;
        box.replace(box.find("{blocker}"), 9, blocker);
        CChorusInstance chorus(c.stereo, host.GetView());
        chorus.gui->m_ResetDefaultAction.Execute();
        chorus.fileWorker.Pump();
        Pump();
        Pump();
        EXPECT_EQ(std::vector<std::string>{box}, Boxes());
        EXPECT_EQ("mine", Vela::Testing::ReadFileText(c.blockerIsFolder ? blocker + "/Mine.preset" : blocker));
        windowSystem->ResetAlerts();
    }
}

TEST_F(SkinGUIPresetsEngineTest, ASavesEndComesOnTheEditorsThreadOnlyAfterTheWorkerWroteTheFile)
{
    struct Case
    {
        char const* name;
        bool writable;
        std::vector<std::string> boxes;
        int userPresets;
    };
    Case const cases[] = {
        {"a written default", true, {}, 1},
        {"a failed write", false, {"Harrow's Chorus (Stereo): Could not save preset file. \"{file}\" is a folder."}, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::Testing::CTemporaryFolder const presets;
        CEnginePaths::folder = presets.GetPath();
        std::string const file = presets / "Presets/Default.preset";
        std::vector<std::string> boxes = c.boxes;
        for (std::string& box : boxes)
            if (std::size_t const at = box.find("{file}"); at != std::string::npos)
                box.replace(at, 6, file);
        std::filesystem::create_directory(presets / "Presets");
        if (!c.writable)
            std::filesystem::create_directory(file);
        CChorusInstance chorus(true, host.GetView());
        chorus.gui->m_SaveAsDefaultAction.Execute();
        // However many passes the editor's thread makes, the disk is the worker's.
        for (int pass = 0; pass < 3; ++pass)
            Pump();
        EXPECT_FALSE(std::filesystem::is_regular_file(file));
        EXPECT_TRUE(windowSystem->GetAlerts().empty());

        EXPECT_EQ(1, chorus.fileWorker.Pump());
        EXPECT_EQ(c.writable, std::filesystem::is_regular_file(file));
        // The end waits for the editor's thread: the lists are scanned there, the box opens there.
        EXPECT_EQ(0, chorus.CountUserPresets());
        EXPECT_TRUE(windowSystem->GetAlerts().empty());
        Pump();
        Pump();
        EXPECT_EQ(c.userPresets, chorus.CountUserPresets());
        EXPECT_EQ(boxes, Boxes());
        windowSystem->ResetAlerts();
    }
}

TEST_F(SkinGUIPresetsEngineTest, AResetAfterASaveOfTheDefaultEndsWithoutTheFile)
{
    CChorusInstance chorus(true, host.GetView());
    std::string const file = presetsFolder + "/Default.preset";
    chorus.gui->m_SaveAsDefaultAction.Execute();
    chorus.gui->m_ResetDefaultAction.Execute();
    EXPECT_EQ(2, chorus.fileWorker.Pump());
    Pump();
    Pump();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(0, chorus.CountUserPresets());
    // The save's end never listed the file, so the reset's end took nothing from the name.
    EXPECT_EQ("Default", chorus.PresetName());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SkinGUIPresetsEngineTest, ClosingTheEditorWithASaveInFlightLeavesTheFileWorkAndShowsNothing)
{
    struct Case
    {
        char const* name;
        bool writable;
        // Closed before the worker wrote (the editor's thread refuses the end) or after (the
        // end, queued there, is cancelled).
        bool closedBeforeTheWork;
    };
    Case const cases[] = {
        {"a written default", true, true},
        {"a failed write, whose box would have opened", false, true},
        {"a failed write whose end was queued", false, false},
    };
    std::string const file = presetsFolder + "/Default.preset";
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        if (!c.writable)
            std::filesystem::create_directory(file);
        CChorusInstance chorus(true, host.GetView());
        std::string const before = chorus.PresetName();
        chorus.gui->m_SaveAsDefaultAction.Execute();
        if (c.closedBeforeTheWork)
            chorus.gui->Close();
        EXPECT_EQ(1, chorus.fileWorker.Pump());
        if (!c.closedBeforeTheWork)
            chorus.gui->Close();
        Pump();
        Pump();
        EXPECT_EQ(c.writable, std::filesystem::is_regular_file(file));
        EXPECT_TRUE(windowSystem->GetAlerts().empty());
        // The engine's end, which the closed editor's thread dropped, settles the engine on the
        // worker: a failed write gives the name back, a written one is listed.
        EXPECT_EQ(1, chorus.fileWorker.Pump());
        EXPECT_EQ(c.writable ? "Default" : before, chorus.PresetName());
        EXPECT_EQ(c.writable ? 1 : 0, chorus.CountUserPresets());
    }
}

TEST_F(SkinGUIPresetsEngineTest, AnEditorOpenedAgainEndsTheSaveItsLastWindowLeftBeforeItsMenuReadsThePresets)
{
    // The write fails: its end gives the name back.
    std::filesystem::create_directory(presetsFolder + "/Default.preset");
    CChorusInstance chorus(true, host.GetView());
    std::string const before = chorus.PresetName();
    chorus.gui->m_SaveAsDefaultAction.Execute();
    chorus.gui->Close();
    EXPECT_EQ(1, chorus.fileWorker.Pump());
    EXPECT_EQ("Default", chorus.PresetName());

    ASSERT_TRUE(chorus.gui->Open(host.GetView()));
    chorus.gui->OpenPresetsMenu();
    Pump();
    EXPECT_EQ(before, chorus.PresetName());
    // The worker finds the end run.
    EXPECT_EQ(1, chorus.fileWorker.Pump());
    EXPECT_EQ(before, chorus.PresetName());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
}
}
}
