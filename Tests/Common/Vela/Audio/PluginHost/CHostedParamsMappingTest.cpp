/*
 * Drives the mapping of a hosted effect's parameters onto three skin knobs through direct calls,
 * the menu, learn mode and moves of the effect's own parameters. Load parses a model file and puts
 * a fake effect into a plug-in property; a test then changes the mapping and reads back the table,
 * the knobs' names and flags, the message string and the window system's records. What the effect
 * reports waits in the invoker's queue, so a knob follows a Move only after Pump. Message boxes
 * depend on the run loop instead, which the test about them turns by itself.
 */
#include "Vela/Audio/PluginHost/CHostedParamsMapping.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Vela/Core/INotify.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"

#include "LoadPluginActionTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::PluginHost;
using namespace Vela::Audio::PluginHost::Testing;
using Entry = std::pair<int, int>;

// Parameter names are taken by index, so params may be at most 5. Every value starts at 0, which
// makes a later Move visible on a knob.
CFakeVSTEffect::SScript Script(int params)
{
    char const* const names[] = {"Time", "Mix", "Feedback", "Tone", "Width"};
    CFakeVSTEffect::SScript script;
    script.m_EffectName = "Fake Delay";
    for (int index = 0; index < params; ++index)
        script.m_Params.push_back({names[index], "", "", 0.0f});
    return script;
}

// Three knobs A, B and C of 0 to 10 with their name strings and enabled flags, a message
// string, a mapping property and two plug-in properties (numbers 0 and 1).
char const* const kObjects =
    "<PROPERTY id='dsp.input_property0'/><PROPERTY id='dsp.input_property1'/><PROPERTY id='map'/>"
    "<PARAM id='dsp.sample_rate' max='200000' default='44100'/><PARAM id='dsp.max_block_size' max='8192'/>"
    "<PARAM id='dsp.connected_inputs_count'/><PARAM id='dsp.connected_outputs_count'/>"
    "<PARAM id='a' name='A' max='10'/><PARAM id='b' name='B' max='10'/><PARAM id='c' name='C' max='10'/>"
    "<STRING id='na' default='Knob A'/><STRING id='nb' default='Knob B'/><STRING id='nc' default='Knob C'/>"
    "<PARAM id='ea' max='1'/><PARAM id='eb' max='1'/><PARAM id='ec' max='1'/><STRING id='msg'/>";

// The property number ends up in the property's id and is also the first half of a table entry: 1
// gives dsp.input_property1 and entries such as {1, 0}. Both actions name the same map and the
// same knobs, so they compete for them. Without a message the attribute is left out, and a
// shortage is then reported in a box.
std::string Action(char const* id, int property, bool message)
{
    return std::string("<ACTION type='load_plugin_action' id='") + id + "' plugin_property_id='dsp.input_property" +
           std::to_string(property) + "' param_mapping_property_id='map' " +
           (message ? "message_string_id='msg' " : "") +
           "mapping_parameters_ids='a;b;c' mapping_parameters_names_strings_ids='na;nb;nc' "
           "mapping_enabled_param_ids='ea;eb;ec'/>";
}

// Every text the string takes, for as long as it lives.
class CTextRecorder : public Vela::Core::INotify
{
public:
    explicit CTextRecorder(CString& string)
        : m_String(string)
    {
        m_String.GetValueChangedEventProvider().AddListener(this);
    }
    // The recorder has to go before the string does, and the string must not keep a listener that
    // no longer exists; tests therefore give the recorder a scope of its own.
    ~CTextRecorder() override
    {
        Vela::Core::INotify* self = this;
        m_String.GetValueChangedEventProvider().RemoveListener(self, false);
    }
    CTextRecorder(CTextRecorder const&) = delete;
    CTextRecorder& operator=(CTextRecorder const&) = delete;

    // Keeps each text in order, where reading the string afterwards would show only the last one.
    void OnNotify() override { m_Texts.emplace_back(m_String.GetValue()); }

    CStrings m_Texts;

private:
    CString& m_String;
};

// An item as "title", with " [x]" when ticked; "-" for a separator.
CStrings Items(std::vector<Platform::Cocoa::MenuItemRecord> const& items)
{
    CStrings texts;
    // An item titled "Mix (A)" with a state other than 0 becomes "Mix (A) [x]"; a separator's
    // title and state are ignored.
    for (Platform::Cocoa::MenuItemRecord const& item : items)
        texts.push_back(item.m_Separator ? "-" : item.m_Title + (item.m_State != 0 ? " [x]" : ""));
    return texts;
}

// A skin model with one load-plugin action (or two sharing the table) over fake effects,
// read from a model file; the model's queue is pumped by the test, alerts and menus are
// answered by the in-memory window system.
class CHostedParamsMappingTest : public testing::Test
{
protected:
    // Registered before any Load, because the parser meets the type 'load_plugin_action' in the
    // model file.
    CHostedParamsMappingTest() { modelFactory.RegisterCustomAction("load_plugin_action", &actionFactory, false); }

    void SetUp() override
    {
        // A fatal assertion cannot be used in a constructor, so the check for the window system
        // sits here. The system is not owned by the fixture, hence the resets before and after a
        // test.
        ASSERT_NE(nullptr, windowSystem);
        windowSystem->ResetAlerts();
        windowSystem->GetMenus().Reset();
    }

    ~CHostedParamsMappingTest() override
    {
        // The fakes are declared after the model and so are destroyed before it; the model's
        // objects have to go here, while the effects they use still exist. Pump comes last because
        // dropped listeners are deleted through the queue.
        model.Clear();
        model.DeleteAllObjects();
        invoker.Pump();
        if (menuWindow != nullptr)
        {
            // Closing does not release this window, see GetMenuView, so the reference from its
            // creation is given back separately.
            Platform::ObjC::Send<void>(menuWindow, Platform::ObjC::RegisterSelector("close"));
            Platform::ObjC::Send<void>(menuWindow, Platform::ObjC::RegisterSelector("release"));
        }
        windowSystem->ResetAlerts();
        windowSystem->GetMenus().Reset();
    }

    // The first action hosts an effect of that many parameters in property 0; with a second
    // count, a second action hosts one in property 1.
    void Load(int params, bool message = true, int secondParams = 0)
    {
        std::string elements = kObjects + Action("load", 0, message);
        if (secondParams > 0)
            elements += Action("load1", 1, message);
        std::string const path = folder / "model.xml";
        Vela::Testing::WriteFileText(path, "<MODEL>" + elements + "</MODEL>");
        model.GetExposure().AddReference("load");
        model.GetExposure().AddReference("load1");
        ASSERT_TRUE(modelFactory.Parse(path.c_str(), true));
        // Parse has to succeed and also leave the log empty; a complaint about the model text
        // would otherwise surface only as a puzzling failure later.
        ASSERT_EQ(CStrings{}, log.Take());
        // Frees the effect of a previous Load, so a test that loads again must first clear the
        // model and delete its objects.
        fake = std::make_unique<CFakeVSTEffect>(Script(params));
        SetFakePlugin(*Find<CProperty>("dsp.input_property0"), *fake);
        if (secondParams > 0)
        {
            secondFake = std::make_unique<CFakeVSTEffect>(Script(secondParams));
            SetFakePlugin(*Find<CProperty>("dsp.input_property1"), *secondFake);
        }
    }

    // Looked up afresh on each call, since the mapping belongs to an action that goes with the
    // model's objects.
    CHostedParamsMapping& Mapping(char const* id = "load")
    {
        return FindLoadAction(model.GetAllObjects(), id)->GetMapping();
    }

    template <class Interface>
    Interface* Find(char const* identifier)
    {
        return Vela::AppEngine::FindModelObject<Interface>(model.GetAllObjects(), identifier, false);
    }

    double Value(char const* identifier) { return Find<CParam>(identifier)->GetValue(); }
    std::string Text(char const* identifier) { return Find<CString>(identifier)->GetValue(); }

    // The entries as {property number, parameter number}, with {-1, -1} for a free one. The
    // position names the knob: {0, 1} at position 0 puts parameter 1 of property 0 on knob A. A
    // property that holds no table yet gives an empty list.
    std::vector<Entry> Table()
    {
        std::vector<Entry> entries;
        auto const* const table = static_cast<CParamsMappingTable const*>(
            Find<CProperty>("map")->GetValue().GetConstProperty(Vela::Runtime::ClassGuid::CParamsMappingTable));
        for (int index = 0; table != nullptr && index < table->GetCount(); ++index)
            entries.emplace_back(table->GetAt(index).pluginPropIndex, table->GetAt(index).paramIndex);
        return entries;
    }

    void SetTable(std::vector<Entry> const& entries)
    {
        CParamsMappingTable table(static_cast<int>(entries.size()));
        for (std::size_t index = 0; index < entries.size(); ++index)
        {
            table.GetAt(static_cast<int>(index)).pluginPropIndex = entries[index].first;
            table.GetAt(static_cast<int>(index)).paramIndex = entries[index].second;
        }
        // Set on the property and not through the mapping, which has to notice the new table and
        // rebuild its mapped parameters from it.
        Find<CProperty>("map")->SetValue(table);
    }

    // The three knobs' names and enabled flags.
    CStrings Knobs()
    {
        CStrings knobs;
        // A knob reads as name and flag, such as "Mix 1" for an assigned one. The cast keeps the
        // flag from being printed with decimals.
        for (auto [name, enabled] : {std::pair{"na", "ea"}, {"nb", "eb"}, {"nc", "ec"}})
            knobs.push_back(Text(name) + " " + std::to_string(static_cast<int>(Value(enabled))));
        return knobs;
    }

    // The hosted plug-in moves its parameter and tells the host, as its editor does.
    void Move(int index, float value)
    {
        // The value is stored before the host is told, because the queued change reads the
        // parameter when it runs and not the number passed in the call.
        fake->GetScript().m_Params.at(static_cast<std::size_t>(index)).m_Value = value;
        fake->CallHost(VST2::audioMasterAutomate, index, 0, nullptr, value);
    }

    // Pops the sub-menu up inside a menu, choosing the path when given, and answers the items.
    CStrings PopUpParamsMap(std::vector<int> path = {})
    {
        std::unique_ptr<Vela::GUI::IMenu> subMenu = Mapping().CreateParamsMapMenu();
        if (subMenu == nullptr)
            return {};
        Vela::GUI::CPopupMenu menu;
        // The sub-menu is the outer menu's only item, so a path starts with 0. Inside it four
        // fixed items come first, the separator included: {0, 2} is the reset and {0, 7} is
        // parameter 3, as 4 + 3 = 7.
        menu.AddSubMenu(subMenu.release(), true);
        // The answer has to be in place before the menu opens, since the test gets control back
        // only after the pop-up has ended.
        if (path.empty())
            windowSystem->GetMenus().Dismiss();
        else
            windowSystem->GetMenus().Choose(path);
        menu.PopupInNativeView(GetMenuView(), Vela::Core::C2DPoint(150, 450));
        // The last record is the menu just shown. A choice's effect on ticks or titles is seen by
        // popping the menu up again.
        std::vector<Platform::Cocoa::MenuRecord> const& records = windowSystem->GetMenus().GetRecords();
        return records.empty() || records.back().m_Items.empty() ? CStrings{}
                                                                 : Items(records.back().m_Items[0].m_Submenu);
    }

    // The content view of a shown window, made on first use.
    Platform::ObjC::Object* GetMenuView()
    {
        if (menuWindow == nullptr)
        {
            using Platform::ObjC::Object;
            Object* const window = Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow"));
            Platform::ObjC::Rect const frame{{100, 200}, {400, 300}};
            menuWindow = Platform::ObjC::Send<Object*>(
                window, Platform::ObjC::RegisterSelector("initWithContentRect:styleMask:backing:defer:"), frame,
                Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
            // A window releases itself on closing by default; with that left on, the fixture's own
            // release would be one too many.
            Platform::ObjC::Send<void>(menuWindow, Platform::ObjC::RegisterSelector("setReleasedWhenClosed:"),
                                       Platform::ObjC::kNo);
            Platform::ObjC::Send<void>(menuWindow, Platform::ObjC::RegisterSelector("orderFront:"),
                                       static_cast<Object*>(nullptr));
        }
        return Platform::ObjC::Send<Platform::ObjC::Object*>(menuWindow,
                                                             Platform::ObjC::RegisterSelector("contentView"));
    }

    // The order of these members matters: the invoker, the log and the capture come before the
    // objects that are given their addresses, and the model and parser before the factory that
    // uses them, so that the users are destroyed first.
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder folder;
    Vela::Testing::CQueuedInvoker invoker;
    CLog log;
    CCapture capture;
    CLoadAudioPluginActionFactory actionFactory{{nullptr, &capture, nullptr, nullptr}};
    Vela::AppEngine::CSkinModel model{nullptr, &invoker, &log};
    Vela::AppEngine::CSkinParser parser{&log};
    Vela::AppEngine::CSkinModelFactory modelFactory{&log, parser, model, nullptr};
    std::unique_ptr<CFakeVSTEffect> fake;
    std::unique_ptr<CFakeVSTEffect> secondFake;
    Platform::ObjC::Object* menuWindow = nullptr;
};

TEST_F(CHostedParamsMappingTest, MapAllParamsFillsTheKnobsInOrderAndReportsAShortageOnce)
{
    struct Case
    {
        int params;
        std::vector<Entry> table;
        CStrings knobs;
        CStrings messages;
    };
    // Two parameters leave knob C with its default name and flag 0. Four parameters fill all three
    // knobs, and the fourth adds a single shortage message after the three mapping messages.
    Case const cases[] = {
        {2, {{0, 0}, {0, 1}}, {"Time 1", "Mix 1", "Knob C 0"}, {"Time mapped to A", "Mix mapped to B"}},
        {4,
         {{0, 0}, {0, 1}, {0, 2}},
         {"Time 1", "Mix 1", "Feedback 1"},
         {"Time mapped to A", "Mix mapped to B", "Feedback mapped to C", "Not enough controls for all parameters."}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.params);
        Load(c.params);
        {
            CTextRecorder messages(*Find<CString>("msg"));
            Mapping().MapAllParams();
            EXPECT_EQ(c.messages, messages.m_Texts);
        }
        EXPECT_EQ(c.table, Table());
        EXPECT_EQ(c.knobs, Knobs());
        EXPECT_EQ(c.table.size(), Mapping().GetMappedParameters().size());
        EXPECT_TRUE(windowSystem->GetAlerts().empty());
        // Takes the old objects away before the next Load replaces the effect beneath them.
        model.Clear();
        model.DeleteAllObjects();
    }
}

TEST_F(CHostedParamsMappingTest, AssigningMovesTheKnobAndAssigningAgainTakesTheAssignmentAway)
{
    Load(2);
    // The queue is not pumped in this test, so the 5.0 below comes from the assignment itself: 0.5
    // of a knob that runs from 0 to 10.
    Move(1, 0.5f);
    ASSERT_TRUE(Mapping().LearnParameter(1));
    EXPECT_EQ((std::vector<Entry>{{0, 1}}), Table());
    EXPECT_EQ(5.0, Value("a"));
    EXPECT_EQ("Mix mapped to A", Text("msg"));
    EXPECT_EQ((CStrings{"Mix 1", "Knob B 0", "Knob C 0"}), Knobs());
    EXPECT_EQ((CStrings{"Map All Params", "Learn Mode (Off)", "Reset All Assignments", "-", "Time", "Mix (A) [x]"}),
              PopUpParamsMap());

    ASSERT_TRUE(Mapping().LearnParameter(1));
    // The entry stays, free.
    EXPECT_EQ((std::vector<Entry>{{-1, -1}}), Table());
    // Names and flags return to what they were before the assignment.
    EXPECT_EQ((CStrings{"Knob A 0", "Knob B 0", "Knob C 0"}), Knobs());
    EXPECT_TRUE(Mapping().GetMappedParameters().empty());
    EXPECT_EQ((CStrings{"Map All Params", "Learn Mode (Off)", "Reset All Assignments", "-", "Time", "Mix"}),
              PopUpParamsMap());

    // The free entry is taken first.
    ASSERT_TRUE(Mapping().LearnParameter(0));
    EXPECT_EQ((std::vector<Entry>{{0, 0}}), Table());
}

TEST_F(CHostedParamsMappingTest, ResettingOneActionFreesOnlyItsOwnEntries)
{
    Load(2, true, 2);
    Mapping("load").MapAllParams();
    Mapping("load1").MapAllParams();
    // The first action takes A and B, which leaves only C for the second: its parameter 0 gets it,
    // and its parameter 1 causes the shortage message.
    EXPECT_EQ((std::vector<Entry>{{0, 0}, {0, 1}, {1, 0}}), Table());
    EXPECT_EQ((CStrings{"Time 1", "Mix 1", "Time 1"}), Knobs());
    EXPECT_EQ("Not enough controls for all parameters.", Text("msg"));

    // "Reset All Assignments" of the first action.
    EXPECT_EQ("Reset All Assignments", PopUpParamsMap({0, 2}).at(2));
    // Freed entries keep their places. If they were removed, {1, 0} would move from position 2 to
    // position 0, and so from knob C to knob A.
    EXPECT_EQ((std::vector<Entry>{{-1, -1}, {-1, -1}, {1, 0}}), Table());
    EXPECT_EQ((CStrings{"Knob A 0", "Knob B 0", "Time 1"}), Knobs());
    ASSERT_EQ(1u, Mapping("load1").GetMappedParameters().size());
    EXPECT_EQ(Find<CParam>("c"), Mapping("load1").GetMappedParameters()[0]->GetControl());
}

TEST_F(CHostedParamsMappingTest, TheTableShowsOnlyValidEntriesOnBoundKnobsAndTheMenuListsEverySlot)
{
    Load(4);
    // (0, 7) names no parameter of four; entry 3 lies beyond the three knobs.
    SetTable({{0, 0}, {0, 7}, {-1, -1}, {0, 2}});
    // Of the four entries only the first counts: the second names a missing parameter, the third
    // is free and the fourth has no knob.
    ASSERT_EQ(1u, Mapping().GetMappedParameters().size());
    EXPECT_EQ(Find<CParam>("a"), Mapping().GetMappedParameters()[0]->GetControl());
    EXPECT_EQ((CStrings{"Time 1", "Knob B 0", "Knob C 0"}), Knobs());
    // An entry without a knob is still an assignment, so Feedback is ticked and shows its table
    // position, 3, in place of a knob's name.
    EXPECT_EQ((CStrings{"Map All Params", "Learn Mode (Off)", "Reset All Assignments", "-", "Time (A) [x]", "Mix",
                        "Feedback (Assign # 3) [x]", "Tone"}),
              PopUpParamsMap());

    // The parameter entries assign: Tone takes the free entry 2, knob C.
    PopUpParamsMap({0, 7});
    // Entry 1 keeps its place although its parameter does not exist: only {-1, -1} counts as free,
    // so the search goes on to entry 2.
    EXPECT_EQ((std::vector<Entry>{{0, 0}, {0, 7}, {0, 3}, {0, 2}}), Table());
    EXPECT_EQ((CStrings{"Time 1", "Knob B 0", "Tone 1"}), Knobs());
    // Learn mode from the menu, ticked while on.
    PopUpParamsMap({0, 1});
    EXPECT_TRUE(Mapping().IsLearnMode());
    EXPECT_EQ("Learn Mode (On) [x]", PopUpParamsMap().at(1));
}

TEST_F(CHostedParamsMappingTest, LearnModeArmsOnlyUnmappedParametersAndTheFirstMovedTakesTheFirstFreeKnob)
{
    Load(4);
    SetTable({{0, 0}, {-1, -1}, {-1, -1}});
    // Makes one learner for each of the four parameters. The one for parameter 0 is inactive
    // because the table already holds {0, 0}.
    Mapping().ToggleLearnMode();
    std::vector<bool> armed;
    for (auto const& learner : Mapping().GetLearners())
        armed.push_back(learner->IsActive());
    EXPECT_EQ((std::vector<bool>{false, true, true, true}), armed);

    // A mapped parameter learns nothing; it only moves its knob.
    int const begins = capture.m_Begins;
    Move(0, 0.5f);
    invoker.Pump();
    EXPECT_EQ((std::vector<Entry>{{0, 0}, {-1, -1}, {-1, -1}}), Table());
    EXPECT_EQ(5.0, Value("a"));
    EXPECT_EQ(begins, capture.m_Begins);

    // Both moves are queued before either is handled. By the time Pump runs them the parameter
    // stands at 0.5, which puts knob B at 5.0.
    Move(3, 0.25f);
    Move(3, 0.5f);
    invoker.Pump();
    EXPECT_EQ((std::vector<Entry>{{0, 0}, {0, 3}, {-1, -1}}), Table());
    EXPECT_EQ("Tone mapped to B", Text("msg"));
    // One learn inside one capture of the skin; the second move only moved the knob.
    EXPECT_EQ(begins + 1, capture.m_Begins);
    // The capture that the learning began has also been ended.
    EXPECT_EQ(0, capture.m_Depth);
    EXPECT_EQ(5.0, Value("b"));
    // A learner is disarmed by its own success only; the one for parameter 1 still waits for the
    // free knob C.
    EXPECT_FALSE(Mapping().GetLearners()[3]->IsActive());
    EXPECT_TRUE(Mapping().GetLearners()[1]->IsActive());

    // Learn mode off: the learners go through the queue, and their queued calls learn nothing.
    Move(1, 0.5f);
    Mapping().ToggleLearnMode();
    // The list is empty at once, even though the call from the move above is still waiting in the
    // queue.
    EXPECT_TRUE(Mapping().GetLearners().empty());
    invoker.Pump();
    EXPECT_EQ((std::vector<Entry>{{0, 0}, {0, 3}, {-1, -1}}), Table());
}

TEST_F(CHostedParamsMappingTest, WithoutAFreeKnobLearningReportsAndStaysArmed)
{
    Load(4);
    Mapping().MapAllParams();
    // Removes the shortage text left by mapping four parameters onto three knobs, so that the text
    // checked below can only come from learning.
    Find<CString>("msg")->SetValue("");
    Mapping().ToggleLearnMode();
    ASSERT_TRUE(Mapping().GetLearners()[3]->IsActive());
    Move(3, 0.5f);
    invoker.Pump();
    EXPECT_EQ("Mapping failed: no control available.", Text("msg"));
    // A failed attempt does not use the learner up, so it is still there for a later move.
    EXPECT_TRUE(Mapping().GetLearners()[3]->IsActive());
    EXPECT_EQ((std::vector<Entry>{{0, 0}, {0, 1}, {0, 2}}), Table());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
}

TEST_F(CHostedParamsMappingTest, FailuresFromTheMenuShowTheirBoxes)
{
    struct Case
    {
        char const* label;
        bool message;
        std::vector<int> path;
        std::int64_t style;
        char const* title;
        char const* text;
    };
    // The first case has a message string and still expects a box, because the failure comes from
    // a parameter chosen in the menu. The second needs the string left out, since mapping all
    // reports there when it can.
    Case const cases[] = {
        {"an entry with every knob taken",
         true,
         {0, 7},
         2,
         "Parameter Mapping Failed",
         "Could not map parameter: all controls are already assigned."},
        {"map all without a message string",
         false,
         {0, 0},
         0,
         "Not Enough Controls for All Parameters",
         "All parameters could not be mapped: not enough controls available."},
    };
    // An open box shows up as one more visible window, whereas an alert is recorded only once it
    // has been answered. Counting windows is how the test sees a box that is still waiting.
    auto const countVisible = []
    {
        int visible = 0;
        for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
            visible += record.m_Visible ? 1 : 0;
        return visible;
    };
    // Boxes are handled by the run loop and not by the invoker's queue; several turns leave room
    // for one to open, be answered and close.
    auto const pass = []
    {
        for (int pass = 0; pass < 5; ++pass)
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    };
    for (Case const& c : cases)
    {
        // The box returns at once; the skin's end with it open closes it unanswered.
        for (bool const skinGoes : {false, true})
        {
            SCOPED_TRACE(std::string(c.label) + (skinGoes ? ", the skin goes" : ""));
            Load(4, c.message);
            Mapping().MapAllParams();
            // Its own shortage's box, without a message string.
            pass();
            windowSystem->ResetAlerts();
            // Opens the menu's window before the count. Otherwise PopUpParamsMap would open it,
            // and the visible windows would grow by two instead of one.
            GetMenuView();
            int const visible = countVisible();
            PopUpParamsMap(c.path);
            // Held by reference, so the same name shows the list empty now and filled after the
            // run loop has turned.
            std::vector<Platform::Cocoa::AlertRecord> const& alerts = windowSystem->GetAlerts();
            EXPECT_TRUE(alerts.empty());
            EXPECT_EQ(visible + 1, countVisible());
            EXPECT_EQ((std::vector<Entry>{{0, 0}, {0, 1}, {0, 2}}), Table());
            if (skinGoes)
            {
                model.Clear();
                model.DeleteAllObjects();
            }
            pass();
            // The box is gone either way; the alert list tells an answered one from one that the
            // skin's end closed.
            EXPECT_EQ(visible, countVisible());
            if (skinGoes)
            {
                EXPECT_TRUE(alerts.empty());
                // The model is already cleared and its objects deleted, so the rest of the pass
                // has nothing to work on.
                continue;
            }
            ASSERT_EQ(1u, alerts.size());
            EXPECT_EQ(c.style, alerts[0].m_Content.m_Style);
            EXPECT_EQ(c.title, alerts[0].m_Content.m_MessageText);
            EXPECT_EQ(c.text, alerts[0].m_Content.m_InformativeText);
            model.Clear();
            model.DeleteAllObjects();
        }
    }
}

TEST_F(CHostedParamsMappingTest, TheKnobFollowsTheHostedParameterOneWayAndAHandDragWins)
{
    Load(2);
    ASSERT_TRUE(Mapping().LearnParameter(0));
    CParam& knob = *Find<CParam>("a");

    // A hosted gesture captures the knob for its length.
    fake->CallHost(VST2::audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
    Move(0, 0.75f);
    // Nothing moves before the queue runs; afterwards 0.75 of the range 0 to 10 gives 7.5.
    EXPECT_EQ(0.0, knob.GetValue());
    invoker.Pump();
    EXPECT_TRUE(knob.IsCaptured());
    EXPECT_EQ(7.5, knob.GetValue());
    fake->CallHost(VST2::audioMasterEndEdit, 0, 0, nullptr, 0.0f);
    invoker.Pump();
    EXPECT_FALSE(knob.IsCaptured());

    // A hand drag is not overwritten until it ends, and does not reach the hosted parameter.
    CParameterListener::CHostedParam const& hosted = *Mapping().GetMappedParameters()[0]->GetParameter();
    knob.BeginCapture();
    knob.SetValue(2.0);
    Move(0, 0.5f);
    invoker.Pump();
    // Following the hosted parameter would have given 5.0. The hosted side keeps its 0.5 and does
    // not become 0.2, which is what the knob's 2.0 would correspond to.
    EXPECT_EQ(2.0, knob.GetValue());
    EXPECT_EQ(0.5, hosted.GetValue());
    knob.EndCapture();
    Move(0, 0.25f);
    invoker.Pump();
    EXPECT_EQ(2.5, knob.GetValue());
    EXPECT_EQ(0.25, hosted.GetValue());

    // A queued change reads the value of the moment it runs.
    Move(0, 0.125f);
    // Changes the parameter without telling the host, between the queued call and its run. The
    // knob goes to 8.75 and not to the 1.25 of the moment of the call.
    fake->GetScript().m_Params[0].m_Value = 0.875f;
    invoker.Pump();
    EXPECT_EQ(8.75, knob.GetValue());
}

TEST_F(CHostedParamsMappingTest, AMappingDroppedDuringAHostedGestureLeavesNoKnobCaptured)
{
    Load(2);
    ASSERT_TRUE(Mapping().LearnParameter(0));
    fake->CallHost(VST2::audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
    invoker.Pump();
    ASSERT_TRUE(Find<CParam>("a")->IsCaptured());
    // The mapping goes and ends the capture it began; a new one made while the gesture runs
    // captures its knob at once.
    ASSERT_TRUE(Mapping().LearnParameter(0));
    // Checked without a Pump: dropping the mapping ends its capture directly, and so does the
    // second drop below.
    EXPECT_FALSE(Find<CParam>("a")->IsCaptured());
    ASSERT_TRUE(Mapping().LearnParameter(0));
    EXPECT_TRUE(Find<CParam>("a")->IsCaptured());
    ASSERT_TRUE(Mapping().LearnParameter(0));
    EXPECT_FALSE(Find<CParam>("a")->IsCaptured());
    // The gesture ends when no mapping is left to hear it, and the knob must stay free.
    fake->CallHost(VST2::audioMasterEndEdit, 0, 0, nullptr, 0.0f);
    invoker.Pump();
    EXPECT_FALSE(Find<CParam>("a")->IsCaptured());
}

TEST_F(CHostedParamsMappingTest, AfterUnlinkNoQueuedCallRunsAndEveryListenerIsFreed)
{
    Load(4);
    SetTable({{0, 0}, {-1, -1}, {-1, -1}});
    Mapping().ToggleLearnMode();
    // Calls of the mapped parameter and the learners wait, and so do the deletions of the
    // listeners that a new mapping dropped.
    Move(0, 0.5f);
    Move(2, 0.5f);
    // The extra free entry makes this a different table, so the mapping is rebuilt and the old
    // listeners are dropped while their calls wait. The moves that follow queue calls from the new
    // ones too.
    SetTable({{0, 0}, {-1, -1}, {-1, -1}, {-1, -1}});
    Move(0, 0.75f);
    Move(3, 0.5f);
    // Makes sure that something is really waiting; with an empty queue the checks after Clear
    // would prove nothing.
    EXPECT_LT(0, invoker.GetPendingCount());
    std::vector<Entry> const before = Table();
    // A value that no waiting call would produce: parameter 0 stands at 0.75, so a call that still
    // ran would set the knob to 7.5.
    Find<CParam>("a")->SetValue(1.0);
    // Clear unlinks the objects but leaves them in the model, so the knob, table and message can
    // still be read after Pump. They are deleted only at the end.
    model.Clear();
    invoker.Pump();
    EXPECT_EQ(1.0, Value("a"));
    EXPECT_EQ(before, Table());
    // A learner that still ran would have left a mapping message here.
    EXPECT_EQ("", Text("msg"));
    model.DeleteAllObjects();
}
}
}
