/*
 * Drives a MIDI CC settings pane in a fake window and checks the table it builds, what its editors
 * write and what it releases when its view is destroyed. A test calls Make to construct the pane
 * over fake settings, parameters and a message, then Open to build the view that the lookup
 * helpers search. Input goes in through the editors or through a received message, and results are
 * read from the fakes' fields and counters. Make also records the pane's variant in m_Output and
 * m_UseGlobal, from which the helpers work out where an editor sits.
 */
#include "Vela/Audio/Plugin/SkinGUI/CMIDICCSettingsPane.h"

#include "Platform/Cocoa/RunLoop.h"
#include "Vela/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/GUI/MacOSX/COSXTimerProvider.h"
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"

#include "ControlSetupTesting.h"
#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::Audio::Plugin::Testing;

// A setting that counts every call of its setters, changed or not, and the listeners of its
// change event.
class CFakeSetting : public IMIDICCSetting
{
public:
    void SetMIDIEnabled(bool enabled) override { Write(m_MIDIEnabled, enabled); }
    bool IsMIDIEnabled() const override { return m_MIDIEnabled; }
    int GetType() const override { return 0; }
    // Stores nothing but still counts, so a write of the type would show up in the tests that
    // expect an exact number of writes.
    void SetType(int) override { ++m_Writes; }
    int GetChannel() const override { return m_Channel; }
    void SetChannel(int channel) override { Write(m_Channel, channel); }
    int GetNumber() const override { return m_Number; }
    void SetNumber(int number) override { Write(m_Number, number); }
    void SetAutomationEnabled(bool enabled) override { Write(m_AutomationEnabled, enabled); }
    bool IsAutomationEnabled() const override { return m_AutomationEnabled; }
    int GetCurve() const override { return m_Curve; }
    void SetCurve(int curve) override { Write(m_Curve, curve); }
    double GetMin() const override { return m_Min; }
    void SetMin(double min) override { Write(m_Min, min); }
    double GetMax() const override { return m_Max; }
    void SetMax(double max) override { Write(m_Max, max); }
    Vela::Core::IEventProvider& GetChangedEventProvider() const override { return m_Changed; }

    int m_Writes = 0;
    // Mutable because the const getter of the interface hands out a non-const provider.
    mutable CSubscriptionCounter m_Changed;
    bool m_MIDIEnabled = false;
    int m_Channel = 0;
    int m_Number = 0;
    bool m_AutomationEnabled = false;
    // The middle of the 13 curves, 0 to 12, so it reads "Linear" whichever way round a pane lists
    // them.
    int m_Curve = 6;
    double m_Min = 0.0;
    double m_Max = 20.0;

private:
    template <class Value>
    void Write(Value& field, Value value)
    {
        ++m_Writes;
        if (field == value)
            return;
        field = value;
        m_Changed.Notify();
    }
};

// Owns its settings through pointers, so a reference from GetAt stays valid as long as the list
// does. The pane sees them through the interface, while tests use operator[] to reach the fake's
// fields directly, which neither counts as a write nor raises the event.
class CFakeSettings : public Vela::Containers::IVector<IMIDICCSetting>
{
public:
    explicit CFakeSettings(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Settings.push_back(std::make_unique<CFakeSetting>());
    }
    int GetCount() const override { return static_cast<int>(m_Settings.size()); }
    IMIDICCSetting const& GetAt(int index) const override { return *m_Settings[index]; }
    IMIDICCSetting& GetAt(int index) override { return *m_Settings[index]; }
    CFakeSetting& operator[](int index) { return *m_Settings[index]; }

    // Summed over the list, so one number shows whether an action touched any row: an "All
    // Parameters " edit on two rows adds 2.
    int Writes() const
    {
        int writes = 0;
        for (auto const& setting : m_Settings)
            writes += setting->m_Writes;
        return writes;
    }
    int Subscriptions() const
    {
        int subscriptions = 0;
        for (auto const& setting : m_Settings)
            subscriptions += setting->m_Changed.GetSubscriptions();
        return subscriptions;
    }

private:
    std::vector<std::unique_ptr<CFakeSetting>> m_Settings;
};

// The last CC message as the GUI thread sees it, with the listeners of its change event.
class CFakeMessage : public IConstMIDICCMessage
{
public:
    int GetChannel() const override { return m_Channel; }
    int GetNumber() const override { return m_Number; }
    int GetValue() const override { return 0; }
    Vela::Core::IEventProvider& GetChangedEventProvider() const override { return m_Changed; }
    Vela::Core::IEventProvider& GetReceivedEventProvider() const override { return m_Received; }

    // Sets both values before the one notification, so a learning row cannot pick up the new
    // channel with the old number. It notifies even when the message repeats the last one.
    void Receive(int channel, int number)
    {
        m_Channel = channel;
        m_Number = number;
        m_Changed.Notify();
    }

    mutable CSubscriptionCounter m_Changed;

private:
    int m_Channel = 1;
    int m_Number = 0;
    mutable Vela::Core::CEventProvider m_Received;
};

// The columns with native editors.
enum class EColumn
{
    Automation,
    MIDI,
    Channel,
    Number,
    Learn,
    Curve,
};

// A pane of a controller with three input and two output settings over parameters "Param 0"
// to "Param 2", made in a shown window of the in-memory window system.
class CMIDICCSettingsPaneTest : public testing::Test
{
protected:
    // Drops the pane first, so that Pump runs with the pane gone but with the window, the message
    // and the settings it referred to still alive.
    void TearDown() override
    {
        m_Pane.reset();
        Pump();
    }

    // m_Output has to be set before Settings() is called, as it decides which list the pane gets.
    // A null message stands for the fixture's own one. Without useGlobal the pane receives a null
    // pointer for the global value and has no box for it. The view is not built here, so a test
    // can still prepare the message or settings before Open.
    CMIDICCSettingsPane& Make(bool output, bool useGlobal = false, IConstMIDICCMessage* message = nullptr)
    {
        m_Output = output;
        m_UseGlobal = useGlobal;
        m_Pane = std::make_unique<CMIDICCSettingsPane>(message != nullptr ? *message : m_Message, m_Params, Settings(),
                                                       useGlobal ? &m_UseGlobalValue : nullptr);
        m_Pane->SetOutput(output);
        m_Pane->SetSize({685, 510});
        return *m_Pane;
    }

    void Open() { ASSERT_TRUE(m_Pane->CreateInWidget(m_Parent)); }

    CFakeSettings& Settings() { return m_Output ? m_OutputSettings : m_InputSettings; }

    // The editors of the "All Parameters " row (row -1) or of a parameter row.
    std::vector<EColumn> ColumnsOf(int row) const
    {
        std::vector<EColumn> columns;
        if (m_Output)
            columns.push_back(EColumn::Automation);
        columns.insert(columns.end(), {EColumn::MIDI, EColumn::Channel});
        if (row >= 0)
            columns.insert(columns.end(), {EColumn::Number, EColumn::Learn});
        columns.push_back(EColumn::Curve);
        return columns;
    }

    template <class Editor>
    Editor& EditorOf(int row, EColumn column) const
    {
        // The "Use global setting" box, when there is one, comes first in the list and shifts the
        // others by one.
        std::size_t index = m_UseGlobal ? 1 : 0;
        for (int r = -1; r < row; ++r)
            index += ColumnsOf(r).size();
        std::vector<EColumn> const columns = ColumnsOf(row);
        for (EColumn const c : columns)
        {
            if (c == column)
                break;
            ++index;
        }
        auto* const editor = dynamic_cast<Editor*>(m_Pane->GetEditorWidgets().at(index).get());
        EXPECT_NE(nullptr, editor);
        return *editor;
    }

    CGUISysParamCheckBox& Box(int row, EColumn column) const { return EditorOf<CGUISysParamCheckBox>(row, column); }
    CGUISysParamTextEditBox& Field(int row, EColumn column) const
    {
        return EditorOf<CGUISysParamTextEditBox>(row, column);
    }
    CGUISysParamDropDownList& List(int row) const { return EditorOf<CGUISysParamDropDownList>(row, EColumn::Curve); }

    // Walks the children of the content's root afresh on each call. The pointers are a snapshot,
    // so ask again after the view was destroyed or rebuilt.
    std::vector<Vela::GUI::ILightWidget*> LightWidgets() const
    {
        std::vector<Vela::GUI::ILightWidget*> widgets;
        auto const children = m_Pane->GetContent().GetRootLightWidget()->CreateChildIterator();
        for (children->First(); !children->IsEnd(); children->Next())
            widgets.push_back(&children->Get());
        return widgets;
    }

    // Keeps the order of the children, which the layout test compares as a whole: the header, then
    // "All Parameters ", then the parameter names.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (Vela::GUI::ILightWidget* const widget : LightWidgets())
            if (auto* const label = dynamic_cast<Vela::GUI::LightWidgets::CTextLightWidget*>(widget))
                labels.push_back(label->GetText().GetValue());
        return labels;
    }

    // Returns the first exact match or null. "Control" occurs three times in the header, so look
    // up a text that is unique; the trailing space of "All Parameters " counts too.
    Vela::GUI::ILightWidget* Label(std::string const& text) const
    {
        for (Vela::GUI::ILightWidget* const widget : LightWidgets())
            if (auto* const label = dynamic_cast<Vela::GUI::LightWidgets::CTextLightWidget*>(widget))
                if (text == label->GetText().GetValue())
                    return label;
        return nullptr;
    }

    // The Min and Max controls are light widgets and so missing from the pane's editor list, which
    // is why they have their own lookup. There are two per parameter row, and those of the first
    // row come first.
    std::vector<CGUIParamTextControl*> RangeControls() const
    {
        std::vector<CGUIParamTextControl*> controls;
        for (Vela::GUI::ILightWidget* const widget : LightWidgets())
            if (auto* const control = dynamic_cast<CGUIParamTextControl*>(widget))
                controls.push_back(control);
        return controls;
    }

    CHostWindow m_Host{100.0};
    // Wraps the view of m_Host and so must be declared after it.
    Vela::GUI::CWidgetAdapter m_Parent{m_Host.GetView()};
    CFakeMessage m_Message;
    CParamList<CMIDICCSettingsPane::CParam> m_Params{3};
    CFakeSettings m_InputSettings{3};
    // One setting fewer than there are parameters: the output pane then shows two rows, the
    // smaller of the two counts.
    CFakeSettings m_OutputSettings{2};
    Vela::Core::TValue<bool, Vela::Core::CEventProvider> m_UseGlobalValue{false};
    bool m_Output = false;
    bool m_UseGlobal = false;
    // Declared last, so it is destroyed before the window, message, parameters and settings it was
    // built on.
    std::unique_ptr<CMIDICCSettingsPane> m_Pane;
};

TEST_F(CMIDICCSettingsPaneTest, InputAndOutputPanesBuildTheirColumnsAndRowsWithoutWritingASetting)
{
    struct Case
    {
        bool output;
        int rows;
        std::vector<std::string> header;
        char const* firstCurve;
        double lowestChannel;
    };
    Case const cases[] = {
        {false,
         3,
         {"Parameter Name", "Enable", "MIDI", "Channel", "(0-16)", "CC", "(0-127)", "Control", "Response", "Control",
          "Min", "Control", "Max"},
         "Fast 5",
         0.0},
        // The output pane has the automation column, channels from 1 and the curves the other
        // way round: stored curve 0 reads "Slow 5" there.
        {true,
         2,
         {"Parameter Name", "Enable", "Autom.", "Enable", "MIDI", "Channel", "(1-16)", "CC", "(0-127)", "Control",
          "Response", "Control", "Min", "Control", "Max"},
         "Slow 5",
         1.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.output);
        m_Output = c.output;
        // Curve 0 sits at one end of the list and so tells the two directions apart. The default
        // in the middle would read the same in both panes. It is set before Open, because the list
        // takes its selection when it is built.
        Settings()[0].m_Curve = 0;
        Make(c.output);
        Open();
        // Filling the editors from the settings must not echo back as setter calls; the counter
        // would catch even a write of the same value.
        EXPECT_EQ(0, Settings().Writes());

        std::vector<std::string> labels = c.header;
        labels.emplace_back("All Parameters ");
        for (int row = 0; row < c.rows; ++row)
            labels.push_back("Param " + std::to_string(row));
        EXPECT_EQ(labels, Labels());
        // For the input pane this is 3 + 3 * 5 = 18 editors, for the output pane 4 + 2 * 6 = 16.
        ASSERT_EQ(ColumnsOf(-1).size() + c.rows * ColumnsOf(0).size(), m_Pane->GetEditorWidgets().size());
        ASSERT_EQ(2u * c.rows, RangeControls().size());
        EXPECT_EQ(13, List(0).GetItemsCount());
        EXPECT_EQ(c.firstCurve, ItemTitle(List(0), List(0).GetSelectedIndex()));
        EXPECT_EQ("Linear", ItemTitle(List(1), List(1).GetSelectedIndex()));
        for (int row : {-1, 0})
        {
            Vela::DataModel::Objects::IConstParamInfo const& channel =
                Field(row, EColumn::Channel).GetTextControl().GetParam().GetInfo();
            EXPECT_EQ(c.lowestChannel, channel.GetMin());
            EXPECT_EQ(16.0, channel.GetMax());
        }
        // The "All Parameters " row has no setting behind it, so its channel field starts at the
        // lowest allowed value.
        EXPECT_EQ(c.lowestChannel, Field(-1, EColumn::Channel).GetTextControl().GetParam().GetValue());

        // Columns left to right: the name, an empty column, the editors, two empty columns
        // between "Learn" and the response list, then Min and Max.
        Vela::GUI::ILightWidget& name = *Label("Param 0");
        Vela::GUI::IWidget& first =
            c.output ? static_cast<Vela::GUI::IWidget&>(Box(0, EColumn::Automation)) : Box(0, EColumn::MIDI);
        int const nameRight = name.GetPosition().GetX() + name.GetSize().GetWidth();
        EXPECT_LE(nameRight + 20, first.GetPosition().GetX());
        Vela::GUI::IWidget& learn = Box(0, EColumn::Learn);
        // An exact distance, unlike the lower bounds around it: the two empty columns take 30
        // pixels together.
        EXPECT_EQ(learn.GetPosition().GetX() + learn.GetSize().GetWidth() + 30, List(0).GetPosition().GetX());
        EXPECT_EQ(Vela::Core::C2DSize(60, 25), learn.GetSize());
        EXPECT_EQ(Vela::Core::C2DSize(72, 22), List(0).GetSize());
        EXPECT_EQ(Vela::Core::C2DSize(30, 20), Field(0, EColumn::Number).GetSize());
        std::vector<CGUIParamTextControl*> const ranges = RangeControls();
        EXPECT_LT(List(0).GetPosition().GetX() + 72, ranges[0]->GetPosition().GetX());
        EXPECT_LT(ranges[0]->GetPosition().GetX(), ranges[1]->GetPosition().GetX());
        EXPECT_EQ(70, ranges[0]->GetSize().GetWidth());

        // Rows top to bottom: the header, an empty row, "All Parameters ", a 5-pixel row, then
        // the parameters 5 pixels apart.
        Vela::GUI::ILightWidget& header = *Label("Parameter Name");
        int const headerBottom = header.GetPosition().GetY() + header.GetSize().GetHeight();
        CGUISysParamDropDownList& allList = List(-1);
        EXPECT_LE(headerBottom + 10, allList.GetPosition().GetY());
        int const allBottom = allList.GetPosition().GetY() + allList.GetSize().GetHeight();
        // Fifteen pixels make room for the 5-pixel row with a gap of 5 above and below it.
        EXPECT_LE(allBottom + 15, learn.GetPosition().GetY());
        Vela::GUI::IWidget& nextLearn = Box(1, EColumn::Learn);
        // 25 is the height of the "Learn" box checked above, 5 the gap between parameter rows.
        EXPECT_EQ(learn.GetPosition().GetY() + 25 + 5, nextLearn.GetPosition().GetY());
        // Releases this case's pane before the next round switches m_Output and changes the
        // settings.
        m_Pane.reset();
    }
}

TEST_F(CMIDICCSettingsPaneTest, TheAllParametersRowWritesItsColumnIntoEveryRowOnlyWhenChanged)
{
    Make(true);
    Open();
    CFakeSettings& settings = Settings();

    Field(-1, EColumn::Channel).GetTextControl().SetValue("5");
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(5, settings[row].m_Channel);
    EXPECT_EQ("5", FieldText(Field(1, EColumn::Channel)));
    int const writes = settings.Writes();
    // The same text again is no change of the field, so no setter may run. Comparing the stored
    // channels could not show that, as they would be 5 either way.
    Field(-1, EColumn::Channel).GetTextControl().SetValue("5");
    EXPECT_EQ(writes, settings.Writes());

    Click(Box(-1, EColumn::MIDI));
    Click(Box(-1, EColumn::Automation));
    for (int row = 0; row < 2; ++row)
    {
        EXPECT_TRUE(settings[row].m_MIDIEnabled);
        EXPECT_TRUE(settings[row].m_AutomationEnabled);
        EXPECT_TRUE(Box(row, EColumn::MIDI).IsChecked());
    }

    // The response list starts at "Linear"; choosing it again writes it into every row, also
    // into one whose curve was changed elsewhere.
    settings[1].m_Curve = 2;
    int const before = settings.Writes();
    List(-1).OnItemSelected(List(-1).GetSelectedIndex());
    // One call per row, including row 0, which held 6 already: the fake counts calls, not changes.
    EXPECT_EQ(before + 2, settings.Writes());
    EXPECT_EQ(6, settings[0].m_Curve);
    EXPECT_EQ(6, settings[1].m_Curve);
    // In the output pane the first item stands for stored curve 0, hence the title "Slow 5" below.
    List(-1).OnItemSelected(0);
    EXPECT_EQ(0, settings[1].m_Curve);
    EXPECT_EQ("Slow 5", ItemTitle(List(1), List(1).GetSelectedIndex()));

    // A row's own editor writes its own setting only.
    Field(0, EColumn::Number).GetTextControl().SetValue("74");
    EXPECT_EQ(74, settings[0].m_Number);
    EXPECT_EQ(0, settings[1].m_Number);
}

TEST_F(CMIDICCSettingsPaneTest, LearningCopiesTheLastMessageAtOnceIntoTheOneRowThatLearns)
{
    // Arrives before the pane exists, so no listener can have caught it. Learning has to read the
    // message's current values when the box is clicked.
    m_Message.Receive(2, 11);
    Make(false);
    Open();
    CFakeSettings& settings = Settings();

    Click(Box(0, EColumn::Learn));
    EXPECT_EQ(2, settings[0].m_Channel);
    EXPECT_EQ(11, settings[0].m_Number);
    EXPECT_EQ("2", FieldText(Field(0, EColumn::Channel)));
    EXPECT_EQ("11", FieldText(Field(0, EColumn::Number)));

    // Learning is exclusive: switching it on in row 1 switches it off in row 0. The next message
    // then reaches row 1 alone, and row 0 keeps number 11.
    Click(Box(1, EColumn::Learn));
    EXPECT_FALSE(Box(0, EColumn::Learn).IsChecked());
    EXPECT_TRUE(Box(1, EColumn::Learn).IsChecked());
    m_Message.Receive(3, 12);
    EXPECT_EQ(11, settings[0].m_Number);
    EXPECT_EQ(3, settings[1].m_Channel);
    EXPECT_EQ(12, settings[1].m_Number);
    EXPECT_EQ(0, settings[2].m_Number);

    // Released, the row keeps what it learnt and follows no more messages.
    Click(Box(1, EColumn::Learn));
    m_Message.Receive(4, 13);
    EXPECT_EQ(12, settings[1].m_Number);
    EXPECT_EQ(0, settings[2].m_Number);
}

TEST_F(CMIDICCSettingsPaneTest, TheLastMessageProxyTicksInTheModalRunOfTheSettingsDialog)
{
    // Static, so that the lambda below can read it without a capture.
    static std::uint64_t s_Now = 0;
    Platform::Cocoa::SetTickSource([] { return s_Now; });
    CMIDICCMessage engineMessage;
    Vela::GUI::COSXTimerProvider timers(Platform::Cocoa::GetCurrentRunLoop());
    {
        // The pane listens to the proxy and the proxy uses the message and the timers. The inner
        // scope lets them go in the reverse order: the pane by the reset at its end, then the
        // proxy, and the timers and message after that.
        CConstMIDICCMessageTimerProxy proxy(engineMessage, timers);
        Make(false, false, &proxy);
        Open();
        Click(Box(2, EColumn::Learn));
        engineMessage.SetChannel(7);
        engineMessage.SetNumber(21);
        // The clock stands still unless the test moves it, so without this step the proxy's timer
        // would not come due.
        s_Now += 60'000'000;
        // Runs the loop in the mode used while a modal panel is open. The new channel and number
        // reach the pane only through the proxy's tick, so a timer missing from this mode would
        // leave the setting at 0.
        Platform::Cocoa::RunOnce(Platform::Cocoa::NSModalPanelRunLoopMode);
        EXPECT_EQ(7, Settings()[2].m_Channel);
        EXPECT_EQ(21, Settings()[2].m_Number);
        m_Pane.reset();
    }
    // Takes the test's clock out again, so that tests running later do not depend on s_Now.
    Platform::Cocoa::SetTickSource(nullptr);
}

TEST_F(CMIDICCSettingsPaneTest, UseGlobalSettingDisablesEveryEditorButItsOwnBox)
{
    Make(true, true);
    Open();
    // Fetches the box anew at each use, because the Destroy and Open further down replace the
    // editors.
    auto const useGlobal = [&]() -> CGUISysParamCheckBox&
    { return dynamic_cast<CGUISysParamCheckBox&>(*m_Pane->GetEditorWidgets().front()); };
    EXPECT_NE(nullptr, Label("Use global setting"));
    auto const expectEnabled = [&](bool enabled)
    {
        // Starts at 1 to leave out the global box at index 0. That one has to stay enabled, or the
        // user could not switch the global setting off again. The range controls are checked
        // separately, as they are not in this list.
        for (std::size_t i = 1; i < m_Pane->GetEditorWidgets().size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(enabled, m_Pane->GetEditorWidgets()[i]->IsEnabled());
        }
        for (CGUIParamTextControl* const control : RangeControls())
            EXPECT_EQ(enabled, control->IsEnabled());
        EXPECT_TRUE(useGlobal().IsEnabled());
    };
    expectEnabled(true);
    Click(useGlobal());
    EXPECT_TRUE(m_UseGlobalValue.GetValue());
    expectEnabled(false);
    Click(useGlobal());
    EXPECT_FALSE(m_UseGlobalValue.GetValue());
    expectEnabled(true);

    // A value already on disables the editors as they are made.
    m_UseGlobalValue.SetValue(true);
    // Destroying and reopening the same pane makes new editors while the value is already on, so
    // no change event can disable them afterwards.
    m_Pane->Destroy();
    Open();
    expectEnabled(false);
    EXPECT_TRUE(useGlobal().IsChecked());
    EXPECT_EQ(0, Settings().Writes());
}

TEST_F(CMIDICCSettingsPaneTest, EmptyListsLeaveOnlyTheFixedRows)
{
    CParamList<CMIDICCSettingsPane::CParam> noParams(0);
    CFakeSettings noSettings(0);
    struct Case
    {
        CMIDICCSettingsPane::CParams const& params;
        Vela::Containers::IVector<IMIDICCSetting>& settings;
    };
    // A row needs both a parameter and a setting, so either list being empty gives no rows, even
    // with three entries in the other.
    Case const cases[] = {{noParams, m_InputSettings}, {m_Params, noSettings}};
    for (Case const& c : cases)
    {
        CMIDICCSettingsPane pane(m_Message, c.params, c.settings, nullptr);
        ASSERT_TRUE(pane.CreateInWidget(m_Parent));
        // The MIDI, Channel and Curve editors of the "All Parameters " row: the pane was not
        // switched to output, so there is no automation box.
        EXPECT_EQ(3u, pane.GetEditorWidgets().size());
        int labels = 0;
        auto const children = pane.GetContent().GetRootLightWidget()->CreateChildIterator();
        for (children->First(); !children->IsEnd(); children->Next())
            ++labels;
        // The header's labels and "All Parameters ".
        EXPECT_EQ(14, labels);
    }
}

TEST_F(CMIDICCSettingsPaneTest, ADestroyedViewTakesTheTableAlongAndANewViewBuildsItAfresh)
{
    Make(true, true);
    Open();
    std::size_t const editors = m_Pane->GetEditorWidgets().size();
    std::size_t const lightWidgets = LightWidgets().size();
    int const messageListeners = m_Message.m_Changed.GetSubscriptions();
    EXPECT_EQ(2, messageListeners);
    // The pane does not listen to the settings' own change events, neither now nor after a
    // rebuild.
    EXPECT_EQ(0, Settings().Subscriptions());

    // Two rounds, so that a listener or widget left behind by a rebuild would add up and break the
    // comparison with the first build.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        m_Pane->Destroy();
        EXPECT_TRUE(m_Pane->GetEditorWidgets().empty());
        EXPECT_TRUE(LightWidgets().empty());
        EXPECT_EQ(0, m_Message.m_Changed.GetSubscriptions());
        Open();
        EXPECT_EQ(editors, m_Pane->GetEditorWidgets().size());
        EXPECT_EQ(lightWidgets, LightWidgets().size());
        EXPECT_EQ(messageListeners, m_Message.m_Changed.GetSubscriptions());
        EXPECT_EQ(0, Settings().Subscriptions());
        EXPECT_EQ(0, Settings().Writes());
    }

    // One link per column and one learn state per row, as after the first build.
    Field(-1, EColumn::Channel).GetTextControl().SetValue("9");
    // One write per row. A column link left over from an earlier view would call the setters again
    // and raise the count, even with the same channel.
    EXPECT_EQ(2, Settings().Writes());
    m_Message.Receive(5, 30);
    Click(Box(0, EColumn::Learn));
    Click(Box(1, EColumn::Learn));
    EXPECT_FALSE(Box(0, EColumn::Learn).IsChecked());
    EXPECT_EQ(30, Settings()[1].m_Number);
}

TEST_F(CMIDICCSettingsPaneTest, AViewThatGoesInsideAnEditorsOwnClickLeavesTheEditorAliveUntilItReturns)
{
    Make(false, true);
    Open();
    // The settings dialog closing from inside an editor's event (Escape in a focused field)
    // takes the pane's view along.
    Vela::Core::TCommand<Vela::GUI::CWidgetBase> destroy(&Vela::GUI::CWidgetBase::Destroy, m_Pane.get());
    // Makes the pane's view go while the global box is still handling its click: the click changes
    // the value, the value's event runs Destroy, and control then returns into the box. The box
    // must outlive that return, although the pane's editor list is already empty.
    m_UseGlobalValue.GetValueChangedEventProvider().AddCommand(&destroy);
    Click(dynamic_cast<CGUISysParamCheckBox&>(*m_Pane->GetEditorWidgets().front()));
    // The command is a local while the value belongs to the fixture and outlives it. Left
    // registered, it would also tear down the view again at the next change of the value.
    m_UseGlobalValue.GetValueChangedEventProvider().RemoveCommand(&destroy);
    EXPECT_FALSE(m_Pane->IsCreated());
    EXPECT_TRUE(m_Pane->GetEditorWidgets().empty());
    EXPECT_EQ(0, m_Message.m_Changed.GetSubscriptions());
    Open();
    // The click had switched the value on before the view went, and the new box takes its state
    // from that value.
    EXPECT_TRUE(dynamic_cast<CGUISysParamCheckBox&>(*m_Pane->GetEditorWidgets().front()).IsChecked());
}
}
}
