/*
 * Drives the load-plug-in action's menu, dialogs, clipboard and editor window against an in-memory
 * window system. The answers of menus and file panels are scripted before the action runs; Settle
 * then turns the run loop until the menu and the modal windows are gone, and the tests read the
 * property, the parameters and the recorded menus and boxes. Menu entries are chosen by index with
 * separators counted, so the numbers depend on whether the property is empty, names a missing
 * library or holds a loaded plug-in. A second skin window serves the tests that carry a plug-in
 * from one instance to another.
 */
#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Memory/MemoryMenuScript.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/Menu.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Support/CScopedEnvironment.h"
#include "Support/CShownWindow.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/NotificationCounter.h"
#include "Support/TestWindowSystem.h"
#include "TestVSTPlugins/TestVSTPluginKind.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Vela/Audio/PluginHost/CParamsMappingTable.h"
#include "Vela/Audio/PluginHost/CVSTAudioPluginPropertyValue.h"
#include "Vela/Core/Containers/I2WaysIterator.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/COSXTimerProvider.h"
#include "Vela/GUI/MacOSX/Dialogs/CDropDownDialog.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include "LoadPluginActionTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
namespace fs = std::filesystem;
using namespace Vela::Audio::PluginHost;
using namespace Vela::Audio::PluginHost::Testing;
using Vela::GUI::OSXGUIUtils::SendNamed;
using Vela::Testing::CShownWindow;

std::string const kTestVSTDir = VELA_TEST_VST_DIR;
// Serves both as the key under which a property value hands out its plug-in interface and as the
// last part of the clipboard format's name.
char const* const kPluginValueGuid = Vela::Runtime::InterfaceGuid::IAudioPluginPropertyValue;

// One load-plugin action over a plug-in property and a mapping table with two knobs, its
// editor parameters and the folder string, shown by an invisible button.
char const* const kSkin =
    "<SKIN><MODEL>"
    "<PROPERTY id='dsp.input_property0' persistent='true'/><PROPERTY id='map' persistent='true'/>"
    "<PARAM id='dsp.sample_rate' max='200000' default='44100'/>"
    "<PARAM id='dsp.max_block_size' max='8192' default='512'/>"
    "<PARAM id='dsp.connected_inputs_count' max='8' default='2'/>"
    "<PARAM id='dsp.connected_outputs_count' max='8' default='1'/>"
    "<STRING id='folder'/><PARAM id='show' max='1' persistent='true'/><PARAM id='bypass' max='1'/>"
    "<PARAM id='h' max='10000000' default='9999999'/><PARAM id='v' max='10000000' default='9999999'/>"
    "<PARAM id='undo' max='1' default='1'/>"
    "<PARAM id='a' name='A' max='10'/><PARAM id='b' name='B' max='10'/>"
    "<ACTION type='load_plugin_action' id='load' plugin_property_id='dsp.input_property0' "
    "param_mapping_property_id='map' plugin_bypass_param_id='bypass' plugin_show_editor_param_id='show' "
    "plugin_editor_h_position_param_id='h' plugin_editor_v_position_param_id='v' track_plugin_undo_param_id='undo' "
    "vst_path_string_id='folder' mapping_parameters_ids='a;b' display_prefix='FX - '/>"
    "</MODEL><INVISIBLE_ACTION_BUTTON action='load' width='40' height='20'/></SKIN>";

// The delay with two programs.
CFakeVSTEffect::SScript FakeScript()
{
    CFakeVSTEffect::SScript script = FakeDelayScript();
    script.m_Programs = {"Warm", "Cold"};
    return script;
}

// Items as "title", " [x]" when ticked, " (off)" when disabled; "-" for a separator.
CStrings Items(std::vector<Platform::Cocoa::MenuItemRecord> const& items)
{
    // The tick comes before the disabled mark, so a ticked and disabled entry "Mute" would read
    // "Mute [x] (off)".
    CStrings texts;
    for (Platform::Cocoa::MenuItemRecord const& item : items)
        texts.push_back(item.m_Separator
                            ? "-"
                            : item.m_Title + (item.m_State != 0 ? " [x]" : "") + (item.m_Enabled ? "" : " (off)"));
    return texts;
}

// A stored plug-in value naming that path, without state.
class CStoredValue : public Vela::Serialization::ISerialize
{
public:
    explicit CStoredValue(std::string path)
        : m_Path(std::move(path))
    {
    }
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
    {
        // The chain stops at the first write that fails and reports that failure. With savedState
        // false, no state data follows the plug-in's ID of 0.
        std::int32_t id = 0;
        return stream.WriteString("type", "vst") && stream.WriteString("path", m_Path.c_str()) &&
               stream.WriteInt("pluginID", id) && stream.WriteBool("savedState", false);
    }

private:
    std::string m_Path;
};

// The object clipboard's text of a plug-in value, as another program could put it there.
std::vector<unsigned char> ClipboardText(std::string const& path)
{
    Vela::Serialization::CXmlDataObject document("ClipboardData",
                                                 Vela::Serialization::CXmlDataObject::ELayout::Attributes);
    // DataType names the class of the stored value, and the value itself follows in the nested
    // Data object.
    document.WriteString("DataType", Vela::Runtime::ClassGuid::CVSTAudioPluginPropertyValue);
    document.WriteObject("Data", CStoredValue(path));
    char* printed = nullptr;
    EXPECT_TRUE(document.PrintText(printed));
    // The printed buffer belongs to the caller, and this pointer releases it with delete[].
    std::unique_ptr<char[]> const text(printed);
    std::string const data(text.get());
    return std::vector<unsigned char>(data.begin(), data.end() + 1);
}

// The shell choice's list and buttons, as a user finds them in the dialog.
struct CChoiceContent
{
    // These pointers are borrowed from the dialog's widgets and must not be used once the dialog
    // has closed. One stays null when its widget is not found.
    Vela::GUI::Widgets::CDropDownList* m_List = nullptr;
    Vela::GUI::Widgets::CButton* m_Ok = nullptr;
    Vela::GUI::Widgets::CButton* m_Cancel = nullptr;
};

CChoiceContent ReadChoice(Vela::GUI::Dialogs::CDropDownDialog& dialog)
{
    // The widgets are recognised by their type among the content's direct children; widgets nested
    // deeper are not searched.
    CChoiceContent content;
    Vela::GUI::IWidget* const widget = dialog.GetContentWidget();
    if (widget == nullptr)
        return content;
    std::unique_ptr<Vela::Containers::I2WaysIterator<Vela::GUI::IWidget>> const children =
        widget->CreateChildIterator();
    for (children->First(); !children->IsEnd(); children->Next())
    {
        Vela::GUI::IWidget& child = children->Get();
        if (auto* const list = dynamic_cast<Vela::GUI::Widgets::CDropDownList*>(&child))
            content.m_List = list;
        else if (auto* const button = dynamic_cast<Vela::GUI::Widgets::CButton*>(&child))
        {
            // The two buttons have the same type, so the native title tells them apart. One titled
            // exactly "Ok" is the confirming button, and a button with another title is taken for
            // Cancel.
            Platform::ObjC::Object* const title =
                SendNamed<Platform::ObjC::Object*>(button->GetNativeView(), Vela::GUI::Selectors::kTitle);
            (std::string(SendNamed<char const*>(title, Vela::GUI::Selectors::kUTF8String)) == "Ok" ? content.m_Ok
                                                                                                   : content.m_Cancel) =
                button;
        }
    }
    return content;
}

// A skin window of the in-memory window system holding the action, with the test plug-ins
// copied into a temporary VST folder ($VST_PATH); menus, file panels, the shell choice and
// the boxes are answered by scripts.
class LoadPluginMenuTest : public testing::Test
{
protected:
    // The order matters: the parent gets its native view before the skin is created in it, the
    // scripts and records are cleared before a menu can open, and the VST folder and the
    // environment are ready before the action exists.
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_WindowSystem);
        m_Parent.SetSize({300, 200});
        ASSERT_TRUE(m_Parent.CreateInNativeParent(m_Host.GetContentView()));
        m_WindowSystem->ResetAlerts();
        m_WindowSystem->GetMenus().Reset();
        m_WindowSystem->ResetFilePanels();
        // An empty clipboard from another program makes "Paste" start out disabled, as the
        // expected menus have it.
        m_WindowSystem->GetMemoryClipboard().TakeForOtherProgram({});
        fs::create_directories(m_Folder / "vst");
        fs::create_directories(m_Folder / "home");
        // VST_PATH points at the temporary folder, and LXVST_PATH is removed so that a value set
        // on the machine cannot bring in other folders. HOME is redirected as well.
        m_Environment.Set("VST_PATH", VSTFolder());
        m_Environment.Unset("LXVST_PATH");
        m_Environment.Set("HOME", m_Folder / "home");
        // The copies get short names, test-vst-shell.so becoming shell.so, for instance. A loaded
        // plug-in's saved path is then just "shell", which is what Origin is compared with.
        for (char const* const kind : {"vstpluginmain", "shell", "editor"})
            fs::copy_file(kTestVSTDir + "/test-vst-" + kind + ".so", VSTFolder() + "/" + kind + ".so");
        // The last top-level surface is the host window's at this point. It is kept now because an
        // editor window opened later takes the last place.
        m_HostSurface = m_WindowSystem->GetTopLevelSurfaces().back();
        // Create parses the skin, so the action type has to be registered by then.
        m_Window->GetModelFactory().RegisterCustomAction("load_plugin_action", &m_Factory, false);
        ASSERT_TRUE(Create(WriteSkin(kSkin)));
    }

    // A second skin window of the same skin, in a parent of its own inside the host window.
    void CreateSecond()
    {
        // The second skin has its own parent, factory and file but shares the capture, the
        // clipboard and the window system with the first. That makes it a second instance in the
        // same process.
        m_SecondParent.SetSize({300, 200});
        ASSERT_TRUE(m_SecondParent.CreateInNativeParent(m_Host.GetContentView()));
        m_Second = std::make_unique<Vela::AppEngine::CGUISkinWindow>();
        // The factory was built without a skin window, because m_Second did not exist yet. It gets
        // its references here, before the model parse can ask it for an action.
        m_SecondFactory.SetReferences({m_Second.get(), &m_Capture, nullptr, nullptr});
        m_Second->GetModelFactory().RegisterCustomAction("load_plugin_action", &m_SecondFactory, false);
        ASSERT_TRUE(m_Second->Create(m_SecondParent, WriteSkin(kSkin, "second.xml").c_str(), true));
    }

    // A click of the user's at that point of the host window's content.
    void Click(int x, int y)
    {
        // The time is static and grows by one with each event, so the first click is pressed at
        // 1001 and released at 1002, and a later click has later times, even in another test of
        // the same process.
        static double s_Time = 1000.0;
        for (Platform::Cocoa::InputKind const kind :
             {Platform::Cocoa::InputKind::PointerPress, Platform::Cocoa::InputKind::PointerRelease})
        {
            Platform::Cocoa::InputRecord record;
            record.m_Kind = kind;
            record.m_Position = {x, y};
            record.m_Time = (s_Time += 1.0);
            m_HostSurface->Deliver(record);
        }
    }

    // Lists the rows of the "map" property as pairs of plug-in parameter index and knob index, in
    // table order. A property without a table gives an empty list.
    std::vector<std::pair<int, int>> Table(Vela::AppEngine::CGUISkinWindow& window)
    {
        std::vector<std::pair<int, int>> entries;
        auto const* const table = static_cast<CParamsMappingTable const*>(
            FindIn<CProperty>(window, "map")
                ->GetValue()
                .GetConstProperty(Vela::Runtime::ClassGuid::CParamsMappingTable));
        for (int index = 0; table != nullptr && index < table->GetCount(); ++index)
            entries.emplace_back(table->GetAt(index).pluginPropIndex, table->GetAt(index).paramIndex);
        return entries;
    }

    // The windows are destroyed here because both factories are declared after them and would
    // otherwise be destroyed first. The window system's records are cleared last, after the
    // closing skins can no longer add to them.
    void TearDown() override
    {
        m_Second.reset();
        m_Window.reset();
        m_WindowSystem->GetMenus().Reset();
        m_WindowSystem->ResetFilePanels();
        m_WindowSystem->ResetAlerts();
    }

    // Writes the skin file and answers its path.
    std::string WriteSkin(std::string const& text, char const* name = "skin.xml") const
    {
        std::string const path = m_Folder / name;
        Vela::Testing::WriteFileText(path, text);
        return path;
    }

    bool Create(std::string const& path) { return m_Window->Create(m_Parent, path.c_str(), true); }

    std::string VSTFolder() const { return m_Folder / "vst"; }

    // Needs a window whose skin was created from kSkin, since the action found under "load" is
    // dereferenced.
    static CLoadAudioPluginAction& ActionOf(Vela::AppEngine::CGUISkinWindow& window)
    {
        return *FindLoadAction(window.GetSkinData().GetModel().GetAllObjects(), "load");
    }
    CLoadAudioPluginAction& Action() { return ActionOf(*m_Window); }

    template <class Interface>
    static Interface* FindIn(Vela::AppEngine::CGUISkinWindow& window, char const* identifier)
    {
        return Vela::AppEngine::FindModelObject<Interface>(window.GetSkinData().GetModel().GetAllObjects(), identifier,
                                                           false);
    }
    template <class Interface>
    Interface* Find(char const* identifier)
    {
        return FindIn<Interface>(*m_Window, identifier);
    }
    double Value(char const* identifier) { return Find<CParam>(identifier)->GetValue(); }
    CProperty& Property() { return *Find<CProperty>("dsp.input_property0"); }

    // Null means that the property holds no plug-in value. A value whose library could not be
    // loaded still answers here, and only Plugin gives null for it.
    static IAudioPluginPropertyValue const* PluginValue(CProperty& property)
    {
        return static_cast<IAudioPluginPropertyValue const*>(property.GetValue().GetConstProperty(kPluginValueGuid));
    }
    // Null covers two states, no value and a value without a loaded plug-in. Together with
    // PluginValue a test can tell empty, missing and loaded apart.
    static Vela::Audio::Plugin::IAudioPlugin* Plugin(CProperty& property)
    {
        IAudioPluginPropertyValue const* const value = PluginValue(property);
        return value != nullptr && value->GetPlugin() != nullptr ? value->GetPlugin()->GetValue() : nullptr;
    }

    // The saved "path" and "pluginID" of the property's value.
    static std::pair<std::string, int> Origin(CProperty& property)
    {
        // The value is written to a document and its fields are read back, so this sees what a
        // saved state would hold. A missing path gives an empty string and a missing ID stays -1.
        Vela::Serialization::CXmlDataObject document("Value");
        property.GetValue().SerializeTo(document);
        char* path = nullptr;
        int id = -1;
        document.ReadString("path", path);
        document.ReadInt("pluginID", id);
        // ReadString hands over an array that the caller has to free. A null path is fine here and
        // is turned into an empty string below.
        std::unique_ptr<char[]> const owned(path);
        return {path != nullptr ? path : "", id};
    }

    // Executes the action with the menu answered by the path (empty: dismissed) and answers
    // the menu's items.
    CStrings Execute(std::vector<int> const& path = {}, CLoadAudioPluginAction* action = nullptr)
    {
        // The answer has to be scripted before the action runs. A path goes down through the
        // sub-menus: {2, 1} is the second entry of the sub-menu at index 2.
        if (path.empty())
            m_WindowSystem->GetMenus().Dismiss();
        else
            m_WindowSystem->GetMenus().Choose(path);
        // Comparing the record count tells a menu opened by this call from an earlier one. If none
        // was added, the answer is an empty list.
        std::size_t const before = m_WindowSystem->GetMenus().GetRecords().size();
        (action != nullptr ? *action : Action()).Execute();
        // The menu is still open as the call returns: the passes answer it.
        EXPECT_TRUE(Platform::Cocoa::IsPopUpMenuOpen());
        Settle();
        std::vector<Platform::Cocoa::MenuRecord> const& records = m_WindowSystem->GetMenus().GetRecords();
        return records.size() > before ? Items(records.back().m_Items) : CStrings{};
    }

    // The host's passes until no menu, dialog or box is open for three passes in a row (the
    // shell choice's answer waits for its timer), bounded.
    static void Settle()
    {
        // Running into the ten seconds is no failure in itself: the function just returns, and the
        // caller's checks show what is still open.
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int quiet = 0; quiet < 3 && std::chrono::steady_clock::now() < end;)
        {
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
            bool const open = Platform::Cocoa::IsPopUpMenuOpen() || GetModalWindow() != nullptr;
            // An open menu or modal window sets the count back to zero, so a dialog that follows a
            // closed menu within fewer than three passes is still waited for.
            quiet = open ? 0 : quiet + 1;
            // The short pause lets time pass for timers without spinning the processor.
            if (open)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static Platform::ObjC::Object* GetModalWindow()
    {
        return Platform::ObjC::Send<Platform::ObjC::Object*>(Platform::Cocoa::GetApplication(),
                                                             Platform::ObjC::RegisterSelector("modalWindow"));
    }

    // Includes the host window, so callers compare the result with a count taken earlier instead
    // of with zero.
    static int CountVisibleWindows()
    {
        int visible = 0;
        for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
            visible += record.m_Visible ? 1 : 0;
        return visible;
    }

    // The items of the last menu's sub-menu at that index.
    CStrings SubMenu(int index) const
    {
        // Reads the most recently recorded menu, so a menu must have been opened before. An index
        // beyond its items makes at() throw.
        return Items(
            m_WindowSystem->GetMenus().GetRecords().back().m_Items.at(static_cast<std::size_t>(index)).m_Submenu);
    }

    // The property holds a value of the fake plug-in.
    void LoadFake() { Vela::Audio::PluginHost::Testing::SetFakePlugin(Property(), m_Fake); }

    // "Load VST..." of the empty property's menu, the file panel answering the library.
    void LoadFromMenu(std::string const& library)
    {
        // The panel opens while Execute below is still settling, so its answer has to be in place
        // beforehand.
        m_WindowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(library)});
        // The entry's place: first when empty, after the missing value's entries, after the
        // loaded plug-in's.
        Execute({PluginValue(Property()) == nullptr ? 0 : Plugin(Property()) == nullptr ? 3 : 6});
    }

    // While the next modal run lasts, the shell choice is answered: the entry at the index
    // with "Ok", or "Cancel" for -1. Counts the dialogs answered and their entries.
    void AnswerShellChoice(int index)
    {
        // The index is captured by value because the hook runs from a timer after this function
        // has returned. Call this before the menu is executed; the call itself answers nothing.
        m_ChoiceHook = [this, index]
        {
            Platform::ObjC::Object* const modal = GetModalWindow();
            auto* const dialog = dynamic_cast<Vela::GUI::Dialogs::CDropDownDialog*>(
                Vela::GUI::CWindowRoot::GetWindowBehindNativeWindow(modal));
            // On a busy machine the timer can fire in an earlier modal run (the file panel's)
            // or before the choice runs: it keeps ticking until the choice is the modal window.
            if (dialog == nullptr)
                return;
            // The timer is taken off before a button is clicked, so one call of AnswerShellChoice
            // answers a single dialog and m_Choices grows by one.
            m_ChoiceTimers.RemoveTimer(&m_ChoiceCommand, false);
            ++m_Choices;
            m_ChoiceTitle = dialog->GetTitle();
            CChoiceContent const content = ReadChoice(*dialog);
            m_ChoiceEntries = content.m_List->GetItemsCount();
            // For -1 the list keeps its selection and only Cancel is pressed.
            if (index >= 0)
                content.m_List->SelectItem(index);
            (index >= 0 ? content.m_Ok : content.m_Cancel)->Click();
        };
        // The timer is attached to this thread's run loop, the one that Settle turns, before it is
        // added.
        m_ChoiceTimers.SetRunLoop(Platform::Cocoa::GetCurrentRunLoop());
        m_ChoiceTimers.AddTimer(10, &m_ChoiceCommand);
    }
    // m_ChoiceCommand is bound to this method once, while the function it calls is replaced for
    // each new answer.
    void RunChoiceHook() { m_ChoiceHook(); }

    // Declared first, so the in-memory system is installed before the members below create their
    // native windows and views.
    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
    CShownWindow m_Host;
    Vela::GUI::CIsolationWidget m_Parent;
    std::unique_ptr<Vela::AppEngine::CGUISkinWindow> m_Window = std::make_unique<Vela::AppEngine::CGUISkinWindow>();
    Vela::Testing::CScopedEnvironment m_Environment;
    // Owned by the fixture and not by the property. TearDown destroys the skins, and with them the
    // adapters over this effect, before the fake itself goes.
    CFakeVSTEffect m_Fake{FakeScript()};
    CCapture m_Capture;
    // Built from the addresses of m_Window's object and m_Capture, which are therefore declared
    // above it. A test that replaces the window has to call SetReferences again.
    CLoadAudioPluginActionFactory m_Factory{{m_Window.get(), &m_Capture, nullptr, nullptr}};
    Platform::Cocoa::CMemorySurface* m_HostSurface = nullptr;
    Vela::GUI::CIsolationWidget m_SecondParent;
    std::unique_ptr<Vela::AppEngine::CGUISkinWindow> m_Second;
    CLoadAudioPluginActionFactory m_SecondFactory{{nullptr, &m_Capture, nullptr, nullptr}};
    Vela::GUI::COSXTimerProvider m_ChoiceTimers;
    Vela::Core::TCommand<LoadPluginMenuTest> m_ChoiceCommand{&LoadPluginMenuTest::RunChoiceHook, this};
    std::function<void()> m_ChoiceHook;
    // Runs on over several answers in one test, while the entry count and the title below describe
    // the last dialog answered.
    int m_Choices = 0;
    int m_ChoiceEntries = 0;
    std::string m_ChoiceTitle;
};

TEST_F(LoadPluginMenuTest, TheMenuShowsTheEntriesOfAnEmptyAMissingAndALoadedPlugin)
{
    EXPECT_EQ((CStrings{"Load VST...", "Paste (off)", "-", "Track Undo [x]"}), Execute());

    CVSTAudioPluginPropertyValue missing;
    // Loading fails, yet the value remembers the path. Setting it on the property produces the
    // missing state, which differs from an empty property.
    EXPECT_FALSE(missing.LoadPlugin((VSTFolder() + "/gone.so").c_str(), 0));
    Property().SetValue(missing);
    EXPECT_EQ(
        (CStrings{"More Info", "Bypass (off)", "-", "Load VST...", "Paste (off)", "No Plug-in", "-", "Track Undo [x]"}),
        Execute());
    // "More Info" tells where the library was looked for.
    Execute({0});
    ASSERT_EQ(1u, m_WindowSystem->GetAlerts().size());
    Platform::Cocoa::AlertContent const& info = m_WindowSystem->GetAlerts()[0].m_Content;
    // In AppKit 1 is the informational alert style; the box for a failed load further down is
    // expected with 2, the critical one.
    EXPECT_EQ(1, info.m_Style);
    EXPECT_EQ("Error Loading gone", info.m_MessageText);
    EXPECT_EQ("Could not load the following plug-in:\n" + VSTFolder() +
                  "/gone.so\n\nPlease check that your VST plug-in is properly installed and 64-bit compatible."
                  "\n\nYou may also want to verify your vst plug-ins directory in the preferences.",
              info.m_InformativeText);

    LoadFake();
    // The tick follows the skin's parameter, which is set here without going through the menu.
    Find<CParam>("bypass")->SetValue(1.0);
    EXPECT_EQ((CStrings{"Show Editor", "Bypass [x]", "Presets", "Copy", "Center Editor", "-", "Load VST...",
                        "Paste (off)", "No Plug-in", "-", "Params Map", "Track Undo [x]"}),
              Execute());
    // "Presets" is at index 2, and its entries are the program names that FakeScript adds.
    EXPECT_EQ((CStrings{"Warm", "Cold"}), SubMenu(2));
    // The first entry is a toggle whose title depends on the "show" parameter.
    Find<CParam>("show")->SetValue(1.0);
    EXPECT_EQ("Hide Editor", Execute().at(0));
}

TEST_F(LoadPluginMenuTest, LoadVSTOpensTheFilePanelInTheSkinsFolderElseTheDefaultOne)
{
    struct Case
    {
        char const* label;
        std::string folderText;
        std::string directory;
    };
    std::string const other = m_Folder / "other";
    fs::create_directories(other);
    // With an empty folder string the panel is expected to start in the folder that SetUp put into
    // VST_PATH.
    Case const cases[] = {{"the skin's folder", other, other}, {"no folder text", "", VSTFolder()}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Clearing the records in each round keeps the count at one and the panel at index 0.
        m_WindowSystem->ResetFilePanels();
        Find<CString>("folder")->SetValue(c.folderText.c_str());
        // No panel answer is scripted in this test, so the panel ends without a file.
        Execute({0});
        ASSERT_EQ(1u, m_WindowSystem->GetFilePanels().size());
        Platform::Cocoa::FilePanelContent const& panel = m_WindowSystem->GetFilePanels()[0].m_Content;
        EXPECT_EQ("Open VST Plug-In (64-bit)", panel.m_Title);
        EXPECT_EQ(c.directory, panel.m_Directory);
        EXPECT_EQ(CStrings{"so"}, panel.m_Types);
        EXPECT_FALSE(panel.m_TreatsFilePackagesAsDirectories);
        // Cancelled: nothing changes.
        EXPECT_EQ(nullptr, PluginValue(Property()));
        EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());
    }
}

TEST_F(LoadPluginMenuTest, ALibraryIsLoadedWithItsEditorShownAsOneEditOfTheProperty)
{
    int const begins = m_Capture.m_Begins;
    LoadFromMenu(VSTFolder() + "/editor.so");
    ASSERT_NE(nullptr, Plugin(Property()));
    // The saved path is "editor", without folder or extension, although the panel returned the
    // full file name.
    EXPECT_EQ((std::pair<std::string, int>{"editor", Vela::Testing::kTestPluginID}), Origin(Property()));
    // A library with a single plug-in must load without the shell's question.
    EXPECT_EQ(0, m_Choices);
    CPluginEditorWindow* const window = Action().GetEditorWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsCreated());
    // The parameter starts at 0 in this skin, so the 1 comes from loading through the menu.
    EXPECT_EQ(1.0, Value("show"));
    // Loading happened outside the skin's capture: the show-editor write was the only skin edit.
    EXPECT_EQ(begins, m_Capture.m_Begins);
}

TEST_F(LoadPluginMenuTest, AShellAsksForOneOfItsPluginsAndACancelledChoiceLoadsNothing)
{
    // Cancelling comes first and has to leave the property empty; the second LoadFromMenu then
    // finds "Load VST..." at index 0 again.
    AnswerShellChoice(-1);
    LoadFromMenu(VSTFolder() + "/shell.so");
    EXPECT_EQ(1, m_Choices);
    EXPECT_EQ(nullptr, PluginValue(Property()));
    EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());

    // Index 2 is the third entry of the list, so the saved ID has to be kTestShellPluginIDs[2].
    AnswerShellChoice(2);
    LoadFromMenu(VSTFolder() + "/shell.so");
    EXPECT_EQ(2, m_Choices);
    EXPECT_EQ("VST Plug-In Shell - Select", m_ChoiceTitle);
    EXPECT_EQ(Vela::Testing::kTestShellPluginCount, m_ChoiceEntries);
    ASSERT_NE(nullptr, Plugin(Property()));
    EXPECT_EQ((std::pair<std::string, int>{"shell", Vela::Testing::kTestShellPluginIDs[2]}), Origin(Property()));
}

TEST_F(LoadPluginMenuTest, ALibraryThatDoesNotLoadIsReportedAndTheValueStays)
{
    LoadFromMenu(VSTFolder() + "/vstpluginmain.so");
    // The holder's address identifies the loaded instance. Finding the same address afterwards
    // shows that the value was kept and not replaced by a fresh load of the same library.
    Vela::Audio::PluginHost::IAudioPluginPropertyValue::CPluginHolder* const before =
        PluginValue(Property())->GetPlugin();
    // The file has the right extension but holds plain text, so it can be picked in the panel and
    // fails when it is loaded as a library.
    Vela::Testing::WriteFileText(VSTFolder() + "/Broken.so", "no library");
    LoadFromMenu(VSTFolder() + "/Broken.so");
    ASSERT_EQ(1u, m_WindowSystem->GetAlerts().size());
    Platform::Cocoa::AlertContent const& box = m_WindowSystem->GetAlerts()[0].m_Content;
    EXPECT_EQ(2, box.m_Style);
    EXPECT_EQ("Error Loading the Plug-In", box.m_MessageText);
    EXPECT_EQ("Could not load \"Broken\"\n\nPlease check that this is a compatible 64-bit VST plug-in.",
              box.m_InformativeText);
    EXPECT_EQ(before, PluginValue(Property())->GetPlugin());
}

TEST_F(LoadPluginMenuTest, APluginCopiedInOneInstanceIsPastedInAnotherWithItsState)
{
    LoadFromMenu(VSTFolder() + "/vstpluginmain.so");
    Vela::Audio::Plugin::IAudioPlugin* const copied = Plugin(Property());
    ASSERT_NE(nullptr, copied);
    // The changed parameter is what proves the state travels: a plug-in loaded afresh from the
    // path alone would not have been given this 0.75.
    copied->GetAudioProcessor().GetParams().GetAt(1).SetValue(0.75);
    // "Copy" of the loaded plug-in's menu.
    Execute({3});

    CreateSecond();
    CProperty& second = *FindIn<CProperty>(*m_Second, "dsp.input_property0");
    // "Paste" without "(off)" shows that the second instance sees what the first one copied. This
    // call dismisses the menu, and the next one picks the entry.
    EXPECT_EQ("Paste", Execute({}, &ActionOf(*m_Second)).at(1));
    Execute({1}, &ActionOf(*m_Second));
    Vela::Audio::Plugin::IAudioPlugin* const pasted = Plugin(second);
    ASSERT_NE(nullptr, pasted);
    // Pasting has to create an instance of its own, with the same origin but a different address.
    EXPECT_NE(copied, pasted);
    EXPECT_EQ(Origin(Property()), Origin(second));
    // VST2 passes parameter values as 32-bit floats, hence the comparison in float precision.
    EXPECT_FLOAT_EQ(0.75f, static_cast<float>(pasted->GetAudioProcessor().GetParams().GetAt(1).GetValue()));
}

TEST_F(LoadPluginMenuTest, PastedTextFromAnotherProgramLoadsOnlyWhatARestoredStateMay)
{
    LoadFromMenu(VSTFolder() + "/vstpluginmain.so");
    Vela::Audio::PluginHost::IAudioPluginPropertyValue::CPluginHolder* const before =
        PluginValue(Property())->GetPlugin();
    // This is a copy of a library that does load, placed beside the VST folder. Its refusal
    // therefore comes from where it lies and not from what it contains.
    std::string const outside = m_Folder / "outside.so";
    fs::copy_file(kTestVSTDir + "/test-vst-vstpluginmain.so", outside);
    // The text breaks off inside the Data tag, so it is not well-formed XML.
    std::string const text = "<ClipboardData DataType='{37B3E375-2258-4189-8507-350088B68F4C}'><Data";
    struct Case
    {
        char const* label;
        std::vector<unsigned char> data;
    };
    Case const cases[] = {
        {"a path leading out of the VST folders", ClipboardText("../../x")},
        {"a library outside the VST folders", ClipboardText(m_Folder / "outside")},
        {"broken text", std::vector<unsigned char>(text.begin(), text.end())},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        Platform::Cocoa::ClipboardContents contents;
        // The format's name is a fixed prefix followed by the interface GUID. Data offered under
        // another name would not be found, and the cases would pass without testing the paste.
        std::string const format = std::string("_HarrowAudio_-[]-") + kPluginValueGuid;
        contents.m_Types = {format};
        contents.m_Data[format] = c.data;
        m_WindowSystem->GetMemoryClipboard().TakeForOtherProgram(contents);
        Action().PastePlugin();
        // Rejected text leaves the loaded instance untouched and shows no box.
        EXPECT_EQ(before, PluginValue(Property())->GetPlugin());
        EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());
    }
}

TEST_F(LoadPluginMenuTest, TheEditorWindowIsPlacedByThePositionsAndAMoveByHandIsWrittenBack)
{
    // With "show" already at 1, setting the plug-in opens the editor at once, while both positions
    // still hold 9999999.
    Find<CParam>("show")->SetValue(1.0);
    LoadFake();
    CPluginEditorWindow* const window = Action().GetEditorWindow();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->IsCreated());
    Vela::Core::C2DSize const size = window->GetSize();
    Vela::Core::C2DPoint const centre((m_WindowSystem->GetScreenWidth() - size.GetWidth()) / 2,
                                      (m_WindowSystem->GetScreenHeight() - size.GetHeight()) / 2);
    EXPECT_EQ(centre, window->GetPosition());
    // Centring is no move of the user's: nothing stored.
    EXPECT_EQ(9999999.0, Value("h"));

    Find<CParam>("h")->SetValue(200.0);
    Find<CParam>("v")->SetValue(150.0);
    // Both coordinates are set by now. After "h" alone, "v" was still at 9999999, and the test
    // makes no check in that state.
    EXPECT_EQ(Vela::Core::C2DPoint(200, 150), window->GetPosition());

    // The window manager moves the window, as the user's drag does.
    Platform::Cocoa::CMemorySurface* const surface = m_WindowSystem->GetTopLevelSurfaces().back();
    // The move goes to the window's surface and not through the parameters. From 200, 150 it leads
    // to 240, 180, and these numbers have to arrive in "h" and "v".
    Platform::Cocoa::PixelRect geometry = surface->GetGeometry();
    geometry.m_X += 40;
    geometry.m_Y += 30;
    surface->MoveOrResize(geometry);
    EXPECT_EQ(Vela::Core::C2DPoint(240, 180), window->GetPosition());
    EXPECT_EQ(240.0, Value("h"));
    EXPECT_EQ(180.0, Value("v"));

    // One coordinate at 9999999 is enough to centre the window on both axes, even though "h" still
    // holds 240.
    Find<CParam>("v")->SetValue(9999999.0);
    EXPECT_EQ(centre, window->GetPosition());
}

TEST_F(LoadPluginMenuTest, ClosingTheEditorByHandWritesZeroAndTheParameterReopensIt)
{
    Find<CParam>("show")->SetValue(1.0);
    LoadFake();
    CPluginEditorWindow* const window = Action().GetEditorWindow();
    ASSERT_NE(nullptr, window);
    int const begins = m_Capture.m_Begins;
    // Asks the window to close from outside, as its close button would, so the parameter has to
    // follow the window and not the other way round.
    m_WindowSystem->GetTopLevelSurfaces().back()->RequestClose();
    EXPECT_FALSE(window->IsCreated());
    EXPECT_EQ(0.0, Value("show"));
    // The write of 0 is bracketed by exactly one begin and one end of the skin's capture, which
    // leaves the depth at zero.
    EXPECT_EQ(begins + 1, m_Capture.m_Begins);
    EXPECT_EQ(0, m_Capture.m_Depth);

    Find<CParam>("show")->SetValue(1.0);
    // The pointer taken before the close is used again, so closing must destroy only the native
    // window and keep this object for reopening.
    EXPECT_TRUE(window->IsCreated());
    EXPECT_TRUE(window->IsShown());
}

TEST_F(LoadPluginMenuTest, TrackUndoTwiceTracksAsBeforeAndWritesTwice)
{
    // Attached before the first click, so it sees the writes of the whole test. "undo" starts at
    // 1.
    Vela::Testing::CNotificationCounter writes(Find<CParam>("undo")->GetValueChangedEventProvider());
    Execute({3});
    EXPECT_EQ(0.0, Value("undo"));
    EXPECT_EQ("Track Undo", Execute().at(3));
    Execute({3});
    EXPECT_EQ(1.0, Value("undo"));
    // Four menus were opened, but the two that were dismissed must not write the parameter.
    EXPECT_EQ(2, writes.GetCount());
    EXPECT_EQ("Track Undo [x]", Execute().at(3));
}

TEST_F(LoadPluginMenuTest, CenterEditorShowsAHiddenWindowCentred)
{
    // Stored positions away from the centre are set first, so a window found in the centre must
    // have been put there by the menu entry.
    Find<CParam>("h")->SetValue(200.0);
    Find<CParam>("v")->SetValue(150.0);
    LoadFake();
    // "show" is still 0, so loading the plug-in creates no editor window.
    EXPECT_EQ(nullptr, Action().GetEditorWindow());
    Execute({4});
    CPluginEditorWindow* const window = Action().GetEditorWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsCreated());
    Vela::Core::C2DSize const size = window->GetSize();
    EXPECT_EQ(Vela::Core::C2DPoint((m_WindowSystem->GetScreenWidth() - size.GetWidth()) / 2,
                                   (m_WindowSystem->GetScreenHeight() - size.GetHeight()) / 2),
              window->GetPosition());
    // Centring a hidden editor also shows it, and the parameter has to say so.
    EXPECT_EQ(1.0, Value("show"));
}

TEST_F(LoadPluginMenuTest, APresetChosenSetsItsProgramOnceAndBypassAndNoPluginDoWhatTheySay)
{
    LoadFake();
    // Loading may already have set a program, so only the difference counts. {2, 1} then picks
    // "Cold" under "Presets".
    int const before = m_Fake.CountCalls(CFakeVSTEffect::ECallKind::Dispatcher, VST2::effSetProgram);
    Execute({2, 1});
    EXPECT_EQ(before + 1, m_Fake.CountCalls(CFakeVSTEffect::ECallKind::Dispatcher, VST2::effSetProgram));

    Execute({1});
    EXPECT_TRUE(Plugin(Property())->GetAudioProcessor().IsBypassed());
    EXPECT_EQ(1.0, Value("bypass"));

    // This plug-in's mapping entries go with it.
    CParamsMappingTable table(2);
    table.GetAt(0).pluginPropIndex = 0;
    table.GetAt(0).paramIndex = 1;
    table.GetAt(1).pluginPropIndex = 3;
    table.GetAt(1).paramIndex = 0;
    Find<CProperty>("map")->SetValue(table);
    // Index 8 of the loaded menu is "No Plug-in": eight entries, counting the separator at 5, come
    // before it.
    Execute({8});
    EXPECT_EQ(nullptr, PluginValue(Property()));
    auto const* const left = static_cast<CParamsMappingTable const*>(
        Find<CProperty>("map")->GetValue().GetConstProperty(Vela::Runtime::ClassGuid::CParamsMappingTable));
    ASSERT_NE(nullptr, left);
    for (int index = 0; index < left->GetCount(); ++index)
        EXPECT_NE(0, left->GetAt(index).pluginPropIndex);
    // The row for index 3 survives in its old place, so clearing row 0 must not move the rows
    // after it.
    EXPECT_EQ(3, left->GetAt(1).pluginPropIndex);
}

TEST_F(LoadPluginMenuTest, TheEditorWaitsForTheSkinToWakeAndFollowsTheSkinIntoAnotherWindow)
{
    // "alive" follows the model's enabled state: a sleeping skin.
    Vela::AppEngine::CSkinModel& model = m_Window->GetSkinData().GetModel();
    // The model sleeps before the plug-in arrives. The editor's window object is still made but
    // has to stay hidden, although "show" asks for it.
    model.SetEnabled(false);
    Find<CParam>("show")->SetValue(1.0);
    LoadFake();
    CPluginEditorWindow* const window = Action().GetEditorWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(window->IsShown());
    model.SetEnabled(true);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(m_Host.Get(), window->GetOwnerWindow());

    // The skin's view moves into another window: the editor window goes with it.
    CShownWindow other;
    // In AppKit, adding a view to another superview takes it out of the old one, so the skin's
    // whole view tree changes windows in this step.
    SendNamed<void>(other.GetContentView(), Vela::GUI::Selectors::kAddSubview, m_Parent.GetNativeView());
    EXPECT_EQ(other.Get(), window->GetOwnerWindow());
    EXPECT_TRUE(window->IsCreated());
}

// The user's road: a click on the skin's button opens the menu, "Load VST..." loads the
// library and opens its editor, "Map All Params" maps the two knobs; the skin's state then
// brings the same plug-in, mapping, hosted values and editor into another instance.
TEST_F(LoadPluginMenuTest, ALoadedAndMappedPluginComesBackWithTheSkinsState)
{
    // Both answers are laid out before the click: entry 0 is "Load VST..." in the empty menu, and
    // the panel then returns the library.
    m_WindowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(VSTFolder() + "/editor.so")});
    m_WindowSystem->GetMenus().Choose({0});
    // The point lies in the middle of the skin's button of 40 by 20.
    Click(20, 10);
    Settle();
    // Shows that the click reached the button and opened one menu; the steps below depend on it.
    ASSERT_EQ(1u, m_WindowSystem->GetMenus().GetRecords().size());
    Vela::Audio::Plugin::IAudioPlugin* const plugin = Plugin(Property());
    ASSERT_NE(nullptr, plugin);
    ASSERT_NE(nullptr, Action().GetEditorWindow());
    EXPECT_TRUE(Action().GetEditorWindow()->IsCreated());

    // Mapping moves the knobs to the hosted values.
    plugin->GetAudioProcessor().GetParams().GetAt(0).SetValue(0.25);
    plugin->GetAudioProcessor().GetParams().GetAt(1).SetValue(0.75);
    // In the loaded menu "Params Map" is at index 10, after "No Plug-in" and a separator, and 0 is
    // the first entry of its sub-menu.
    m_WindowSystem->GetMenus().Choose({10, 0});
    Click(20, 10);
    Settle();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}), Table(*m_Window));
    // The hosted values run from 0 to 1 and the knobs from 0 to 10, so 0.25 becomes 2.5 and 0.75
    // becomes 7.5.
    EXPECT_DOUBLE_EQ(2.5, Value("a"));
    EXPECT_DOUBLE_EQ(7.5, Value("b"));

    Vela::Serialization::CMemDataObject state;
    ASSERT_TRUE(m_Window->SerializeTo(state));
    CreateSecond();
    ASSERT_TRUE(m_Second->DeSerializeFrom(state));
    CProperty& second = *FindIn<CProperty>(*m_Second, "dsp.input_property0");
    Vela::Audio::Plugin::IAudioPlugin* const restored = Plugin(second);
    ASSERT_NE(nullptr, restored);
    // The state has to load a plug-in of its own for the second skin, equal in origin and values
    // but not the same object.
    EXPECT_NE(plugin, restored);
    EXPECT_EQ(Origin(Property()), Origin(second));
    EXPECT_EQ(Table(*m_Window), Table(*m_Second));
    EXPECT_FLOAT_EQ(0.25f, static_cast<float>(restored->GetAudioProcessor().GetParams().GetAt(0).GetValue()));
    EXPECT_FLOAT_EQ(0.75f, static_cast<float>(restored->GetAudioProcessor().GetParams().GetAt(1).GetValue()));
    EXPECT_EQ(2u, ActionOf(*m_Second).GetMapping().GetMappedParameters().size());
    CPluginEditorWindow* const window = ActionOf(*m_Second).GetEditorWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsCreated());
}

// The skin goes (the editor closes) with the menu, the file panel, the shell choice or a box
// open: each closes, no window stays, and what would have followed does not happen.
TEST_F(LoadPluginMenuTest, TheSkinsEndClosesAnOpenMenuPanelChoiceOrBoxAndNothingFollows)
{
    struct Case
    {
        char const* label;
        std::function<void(CLoadAudioPluginAction& action)> open;
    };
    Case const cases[] = {
        {"menu", [](CLoadAudioPluginAction& action) { action.Execute(); }},
        {"file panel", [](CLoadAudioPluginAction& action) { action.LoadPluginFromFile(); }},
        {"shell choice",
         [this](CLoadAudioPluginAction& action)
         {
             m_WindowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(VSTFolder() + "/shell.so")});
             action.LoadPluginFromFile();
             auto const choiceShows = []
             {
                 return dynamic_cast<Vela::GUI::Dialogs::CDropDownDialog*>(
                            Vela::GUI::CWindowRoot::GetWindowBehindNativeWindow(GetModalWindow())) != nullptr;
             };
             // The panel's answer and the dialog arrive over several passes of the run loop.
             // Settle cannot be used here, since it would wait for the choice to close, so the
             // loop stops once the dialog is the modal window, or after 100 passes.
             for (int pass = 0; pass < 100 && !choiceShows(); ++pass)
                 Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
             EXPECT_TRUE(choiceShows());
         }},
        {"box",
         [this](CLoadAudioPluginAction& action)
         {
             CVSTAudioPluginPropertyValue missing;
             EXPECT_FALSE(missing.LoadPlugin((VSTFolder() + "/gone.so").c_str(), 0));
             Property().SetValue(missing);
             // Called directly on a value whose library is missing, this opens the box without
             // going through the menu.
             action.ShowEditorOrReportMissing(true, false);
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A case ends with its skin destroyed, so the next one starts with a new window. The one
        // factory is pointed at it before the skin is parsed.
        m_Window = std::make_unique<Vela::AppEngine::CGUISkinWindow>();
        m_Factory.SetReferences({m_Window.get(), &m_Capture, nullptr, nullptr});
        m_Window->GetModelFactory().RegisterCustomAction("load_plugin_action", &m_Factory, false);
        ASSERT_TRUE(Create(WriteSkin(kSkin)));
        m_WindowSystem->ResetFilePanels();
        m_WindowSystem->ResetAlerts();
        // The count is taken after the skin is created and before something opens, so one window
        // more means the panel, choice or box of this case.
        int const visible = CountVisibleWindows();
        c.open(Action());
        // An open menu is asked for separately, because it need not show up among the top-level
        // windows.
        EXPECT_TRUE(Platform::Cocoa::IsPopUpMenuOpen() || CountVisibleWindows() == visible + 1);
        // The skin is destroyed while the menu or dialog is open. The checks that follow come
        // before another pass of the run loop, so the closing has to happen within this call.
        m_Window.reset();
        EXPECT_EQ(visible, CountVisibleWindows());
        EXPECT_FALSE(Platform::Cocoa::IsPopUpMenuOpen());
        EXPECT_EQ(nullptr, GetModalWindow());
        // Work that was already queued gets its chance to run here, and it must neither reach the
        // destroyed action nor leave a box behind.
        Settle();
        EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());
    }
}

// The host replaces the plug-in (a chunk, an undo) while the menu is open: the menu, whose
// presets and mapping entries were the old plug-in's, closes and chooses nothing.
TEST_F(LoadPluginMenuTest, AMenuOpenWhenThePluginGoesClosesAndChoosesNothing)
{
    LoadFake();
    int const before = m_Fake.CountCalls(CFakeVSTEffect::ECallKind::Dispatcher, VST2::effSetProgram);
    // This answer stays pending: if the menu lived until the next pass, it would choose the preset
    // "Cold" and raise the count checked at the end.
    m_WindowSystem->GetMenus().Choose({2, 1});
    Action().Execute();
    ASSERT_TRUE(Platform::Cocoa::IsPopUpMenuOpen());
    // Execute has returned with the menu still open, so the plug-in can be replaced before a pass
    // answers it. The menu has to close within SetValue, as the next line checks without running
    // the loop.
    Property().SetValue(Vela::DataModel::Objects::CEmptyDynamicPropertyValue());
    EXPECT_FALSE(Platform::Cocoa::IsPopUpMenuOpen());
    Settle();
    EXPECT_EQ(before, m_Fake.CountCalls(CFakeVSTEffect::ECallKind::Dispatcher, VST2::effSetProgram));
}
}
}
