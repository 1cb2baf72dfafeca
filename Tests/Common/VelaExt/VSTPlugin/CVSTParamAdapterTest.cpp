#include "Common/VelaExt/VSTPlugin/Fakes/CFakeExtrasFilter.h"
#include "HostedEffect.h"

#include "Platform/Cocoa/GUILock.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"
#include "VSTTestHost/CHostedPlugin.h"
#include "Vela/Core/INotify.h"
#include "Vela/Serialization/IHistoryManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;
using VelaExt::VSTPlugin::CVSTParamAdapter;
using VSTTestHost::CHostedPlugin;

constexpr int kInputCount = 3;
constexpr int kExtraCount = 2;

class CCounter : public Vela::Core::INotify
{
public:
    void OnNotify() override { ++count; }
    int count = 0;
};

// One effect of the test product made in this process; each test works on its adapters and
// reads what reached the host.
class CVSTParamAdapterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_Plugin.Create(&VSTPluginMain, error)) << error;
        m_Plugin.Host().ClearRecords();
    }

    std::size_t CountCalls(Platform::VST2::VstInt32 opcode, int index)
    {
        std::size_t count = 0;
        for (auto const& call : m_Plugin.Host().GetCalls(opcode))
            count += call.index == index ? 1 : 0;
        return count;
    }

    CHostedPlugin m_Plugin;
};

TEST_F(CVSTParamAdapterTest, NewSetsHaveOneAdapterPerParameterAtConsecutiveHostIndices)
{
    auto const& connections = EffectOf(m_Plugin).GetEngine().GetConnections();
    ASSERT_EQ(kInputCount, connections.GetInputParams()->GetCount());
    ASSERT_EQ(kExtraCount, connections.GetPrivateOutputParams()->GetCount());
    struct Case
    {
        CVSTParamAdapter* adapter;
        int hostIndex;
        char const* name;
        double value;
    };
    Case const cases[] = {
        {&InputAdapter(m_Plugin, 0), 0, "Bypass", 0.0},       {&InputAdapter(m_Plugin, 1), 1, "Level", -6.0},
        {&InputAdapter(m_Plugin, 2), 2, kLongInputName, 0.5}, {&ExtraAdapter(m_Plugin, 0), 3, kLongExtraName, 0.0},
        {&ExtraAdapter(m_Plugin, 1), 4, "Meter", -60.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.hostIndex);
        EXPECT_EQ(c.hostIndex, c.adapter->GetHostIndex());
        EXPECT_STREQ(c.name, c.adapter->GetInfo().GetName());
        EXPECT_DOUBLE_EQ(c.value, c.adapter->GetValue());
        EXPECT_FALSE(c.adapter->IsCaptured());
    }
}

// Begins and ends reach the host whether host automation is on or not.
TEST_F(CVSTParamAdapterTest, GesturesReachTheHostOnceAndAutomateOnlyWhileCapturedWithAutomationOn)
{
    struct Case
    {
        char const* what;
        bool extra;
        std::function<void(CVSTParamAdapter&)> gesture;
        std::size_t beginEdits;
        std::size_t endEdits;
        std::size_t automations;
        double value;
    };
    Case const cases[] = {
        {"two begins, one end", false,
         [](CVSTParamAdapter& a)
         {
             a.BeginCapture();
             a.BeginCapture();
             a.EndCapture();
         },
         1, 1, 0, -6.0},
        {"an end without a begin", false, [](CVSTParamAdapter& a) { a.EndCapture(); }, 0, 0, 0, -6.0},
        {"a write while captured", false,
         [](CVSTParamAdapter& a)
         {
             a.BeginCapture();
             a.SetValue(-20.0);
             a.EndCapture();
         },
         1, 1, 1, -20.0},
        {"a write while captured with host automation off", false,
         [](CVSTParamAdapter& a)
         {
             CVSTParamAdapter::CHostAutomationPause const pause(a);
             a.BeginCapture();
             a.SetValue(-30.0);
             a.EndCapture();
         },
         1, 1, 0, -30.0},
        // A state loaded during a gesture must not leave the host's edit open.
        {"host automation switched off during a gesture", false,
         [](CVSTParamAdapter& a)
         {
             a.BeginCapture();
             CVSTParamAdapter::CHostAutomationPause const pause(a);
             a.EndCapture();
         },
         1, 1, 0, -30.0},
        {"a write without a gesture", false, [](CVSTParamAdapter& a) { a.SetValue(-40.0); }, 0, 0, 0, -40.0},
        {"a published output while captured", true,
         [](CVSTParamAdapter& a)
         {
             a.BeginCapture();
             a.PublishValue(-24.0);
             a.EndCapture();
         },
         1, 1, 0, -24.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CVSTParamAdapter& adapter = c.extra ? ExtraAdapter(m_Plugin, 1) : InputAdapter(m_Plugin, 1);
        int const index = adapter.GetHostIndex();
        m_Plugin.Host().ClearRecords();
        c.gesture(adapter);
        EXPECT_EQ(c.beginEdits, CountCalls(Platform::VST2::audioMasterBeginEdit, index));
        EXPECT_EQ(c.endEdits, CountCalls(Platform::VST2::audioMasterEndEdit, index));
        EXPECT_EQ(c.automations, CountCalls(Platform::VST2::audioMasterAutomate, index));
        EXPECT_DOUBLE_EQ(c.value, adapter.GetValue());
        // The host's parameter follows every write, automated or not.
        EXPECT_EQ(adapter.GetNormalizedValue(), m_Plugin.GetParameter(index));
        EXPECT_FALSE(adapter.IsCaptured());
    }
}

TEST_F(CVSTParamAdapterTest, AGestureAutomatesOnlyTheWritesThatChangeTheHostsValue)
{
    CVSTParamAdapter& adapter = InputAdapter(m_Plugin, 1);
    int const index = adapter.GetHostIndex();
    adapter.SetValue(-10.0);
    float const ten = adapter.GetNormalizedValue();
    adapter.SetValue(-20.0);
    float const twenty = adapter.GetNormalizedValue();
    ASSERT_NE(ten, twenty);
    m_Plugin.Host().ClearRecords();

    adapter.BeginCapture();
    // A control on a stepped parameter, dragged pixel by pixel, writes each step many times. The
    // host has not heard the value that the plain writes left: the first write changes its value.
    for (double const value : {-20.0, -20.0, -10.0, -10.0, -10.0, -20.0, -20.0})
        adapter.SetValue(value);
    // The host moved the parameter meanwhile: the same write changes the host's value again.
    m_Plugin.SetParameter(index, ten);
    adapter.SetValue(-20.0);
    adapter.EndCapture();

    using namespace Platform::VST2;
    std::vector<VstInt32> edits;
    std::vector<float> automated;
    for (VSTTestHost::CHostCall const& call : m_Plugin.Host().GetCalls())
    {
        if (call.index != index)
            continue;
        if (call.opcode == audioMasterBeginEdit || call.opcode == audioMasterEndEdit)
            edits.push_back(call.opcode);
        if (call.opcode == audioMasterAutomate)
        {
            edits.push_back(call.opcode);
            automated.push_back(call.opt);
        }
    }
    EXPECT_EQ((std::vector<VstInt32>{audioMasterBeginEdit, audioMasterAutomate, audioMasterAutomate,
                                     audioMasterAutomate, audioMasterAutomate, audioMasterEndEdit}),
              edits);
    EXPECT_EQ((std::vector<float>{twenty, ten, twenty, twenty}), automated);
    EXPECT_EQ(twenty, m_Plugin.GetParameter(index));
}

TEST_F(CVSTParamAdapterTest, HostWritesThatChangeNothingNotifyNothing)
{
    CVSTParamAdapter& adapter = InputAdapter(m_Plugin, 1);
    CCounter counter;
    adapter.GetValueChangedEventProvider().AddListener(&counter);

    m_Plugin.SetParameter(1, adapter.GetNormalizedValue());
    EXPECT_EQ(0, counter.count);
    m_Plugin.SetParameter(1, 0.25f);
    EXPECT_EQ(1, counter.count);
    double const value = adapter.GetValue();

    // A setting that spans no range maps every host value onto the stored one.
    auto& setting = EffectOf(m_Plugin).GetEngine().GetMIDIController().GetInputSettings().GetAt(1);
    setting.SetMin(value);
    setting.SetMax(value);
    m_Plugin.SetParameter(1, 0.9f);
    EXPECT_EQ(1, counter.count);
    EXPECT_DOUBLE_EQ(value, adapter.GetValue());

    Vela::Core::INotify* listener = &counter;
    adapter.GetValueChangedEventProvider().RemoveListener(listener, false);
}

// The editor's history keeps what the host set, whether or not an edit of the editor's follows,
// and takes back the framework's own writes, which never come back through the host's
// setParameter as a value of the host's.
TEST_F(CVSTParamAdapterTest, OnlyTheHostsOwnWritesAreKeptByTheEditorsHistory)
{
    Vela::Serialization::IHistoryManager& history =
        *EffectOf(m_Plugin).GetEngine().GetConnections().GetHistoryManager();
    history.SaveState();
    CVSTParamAdapter& edited = InputAdapter(m_Plugin, 1);
    float const editedBefore = edited.GetNormalizedValue();
    edited.BeginCapture();
    edited.SetValue(edited.GetInfo().GetMax());
    edited.EndCapture();
    history.SaveState();
    ASSERT_TRUE(m_Plugin.SetParameter(2, 0.75f));
    float const hosts = m_Plugin.GetParameter(2);
    InputAdapter(m_Plugin, 0).SetValue(1.0);
    history.SaveState();

    history.Undo();
    history.Undo();
    EXPECT_EQ(editedBefore, m_Plugin.GetParameter(1));
    EXPECT_EQ(hosts, m_Plugin.GetParameter(2));
    EXPECT_FALSE(InputAdapter(m_Plugin, 2).SetNormalizedValue(hosts));
    EXPECT_TRUE(InputAdapter(m_Plugin, 2).SetNormalizedValue(0.25f));
}

// A host's state load ends the user's drag but calls the host for nothing: the drag's end is
// owed, and the editor's next pass or the parameter's next event on any thread outside a state
// call sends it, after the begin, once.
TEST_F(CVSTParamAdapterTest, TheEndOfAGestureThatAHostsLoadEndsReachesTheHostAtTheNextPassOrEventOfAnyThread)
{
    std::vector<char> const chunk = m_Plugin.GetChunk(false);
    ASSERT_FALSE(chunk.empty());
    struct Case
    {
        char const* what;
        std::function<void(CVSTParamAdapter&)> sendOwed;
        int begins;
    };
    Case const cases[] = {
        {"the editor's next pass", [this](CVSTParamAdapter&) { EffectOf(m_Plugin).SendOwedEdits(); }, 1},
        {"the next gesture's begin", [](CVSTParamAdapter& adapter) { adapter.BeginCapture(); }, 2},
        {"another thread's value",
         [](CVSTParamAdapter& adapter)
         {
             std::thread other([&adapter] { adapter.SetValue(adapter.GetValue()); });
             other.join();
         },
         1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Plugin.Host().ClearRecords();
        CVSTParamAdapter& adapter = InputAdapter(m_Plugin, 1);
        adapter.BeginCapture();
        ASSERT_EQ(1, m_Plugin.SetChunk(chunk, false));
        EXPECT_FALSE(adapter.IsCaptured());
        EXPECT_EQ(0u, CountCalls(Platform::VST2::audioMasterEndEdit, 1));

        c.sendOwed(adapter);
        adapter.EndCapture();
        std::vector<Platform::VST2::VstInt32> heard;
        for (auto const& call : m_Plugin.Host().GetCalls())
        {
            if (call.index == 1 && (call.opcode == Platform::VST2::audioMasterBeginEdit ||
                                    call.opcode == Platform::VST2::audioMasterEndEdit))
                heard.push_back(call.opcode);
        }
        std::vector<Platform::VST2::VstInt32> expected = {Platform::VST2::audioMasterBeginEdit,
                                                          Platform::VST2::audioMasterEndEdit};
        if (c.begins == 2)
            expected.insert(expected.end(), expected.begin(), expected.end());
        EXPECT_EQ(expected, heard);
    }
}

TEST_F(CVSTParamAdapterTest, SuspendEndsTheOpenGesturesOfExtraParametersOnly)
{
    m_Plugin.Start(48000.0f, 256);
    ExtraAdapter(m_Plugin, 0).BeginCapture();
    InputAdapter(m_Plugin, 1).BeginCapture();
    m_Plugin.Host().ClearRecords();
    m_Plugin.Stop();
    EXPECT_EQ(1u, m_Plugin.Host().GetCalls(Platform::VST2::audioMasterEndEdit).size());
    EXPECT_EQ(1u, CountCalls(Platform::VST2::audioMasterEndEdit, kInputCount));
    EXPECT_FALSE(ExtraAdapter(m_Plugin, 0).IsCaptured());
    EXPECT_TRUE(InputAdapter(m_Plugin, 1).IsCaptured());
    InputAdapter(m_Plugin, 1).EndCapture();
}

TEST_F(CVSTParamAdapterTest, EveryWriteLandsInsideTheParametersRangeWhateverTheLimitsOfItsSetting)
{
    CVSTParamAdapter& level = InputAdapter(m_Plugin, 1);
    CVSTParamAdapter& meter = ExtraAdapter(m_Plugin, 1);
    // A setting loaded from a hand-edited document: its limits lie far outside -60 to 0 dB.
    Vela::Audio::Plugin::IMIDICCSetting& setting =
        EffectOf(m_Plugin).GetEngine().GetMIDIController().GetInputSettings().GetAt(1);
    setting.SetMin(-1e30);
    setting.SetMax(1e30);
    struct Case
    {
        char const* what;
        std::function<void()> write;
        CVSTParamAdapter* adapter;
        double value;
    };
    Case const cases[] = {
        {"host at the top", [&] { m_Plugin.SetParameter(1, 1.0f); }, &level, 0.0},
        {"host at the bottom", [&] { m_Plugin.SetParameter(1, 0.0f); }, &level, -60.0},
        {"framework above", [&] { level.SetValue(4294967296.0); }, &level, 0.0},
        {"framework below", [&] { level.SetValue(-1e30); }, &level, -60.0},
        {"filter output above", [&] { meter.PublishValue(1e23); }, &meter, 0.0},
        {"filter output below", [&] { meter.PublishValue(-2147483648.0); }, &meter, -60.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.write();
        EXPECT_EQ(c.value, c.adapter->GetValue());
    }
}

// An editor's pass holds the GUI lock, under which the host calls it makes wait for the pass's
// end (Source/LOCKS.md, rule 1): a begin, the values written after it in the same pass and the
// end reach the host only then. The host's getParameter answers what the host heard last: inside
// each begin the value from before the edit, inside each automation its own value, inside each
// end the last automation's, and once every call arrived the value; a host's own set while the
// calls wait is what it reads back.
TEST_F(CVSTParamAdapterTest, WhileAPassHoldsTheCallsGetParameterAnswersTheValueTheHostHeardLast)
{
    CVSTParamAdapter& level = InputAdapter(m_Plugin, 1);
    struct CRead
    {
        Platform::VST2::VstInt32 opcode;
        float opt;
        float getParameter;
    };
    std::vector<CRead> reads;
    m_Plugin.Host().SetReaction(
        [&](VSTTestHost::CHostCall const& call)
        {
            if (call.index == 1 && (call.opcode == Platform::VST2::audioMasterBeginEdit ||
                                    call.opcode == Platform::VST2::audioMasterAutomate ||
                                    call.opcode == Platform::VST2::audioMasterEndEdit))
                reads.push_back({call.opcode, call.opt, m_Plugin.GetParameter(1)});
        });
    struct Case
    {
        char const* what;
        std::function<void()> pass;
        // The host's own value set inside the pass, or a negative number for none.
        float hostSet;
    };
    Case const cases[] = {
        {"a wheel notch: begin, value and end in one pass",
         [&]
         {
             level.BeginCapture();
             level.SetValue(-20.0);
             level.EndCapture();
         },
         -1.0f},
        // Two clicks on a button in one pass: two edits, each automation what the host reads.
        {"two edits in one pass",
         [&]
         {
             for (double const value : {-30.0, -40.0})
             {
                 level.BeginCapture();
                 level.SetValue(value);
                 level.EndCapture();
             }
         },
         -1.0f},
        {"the host's own set while the begin waits",
         [&]
         {
             level.BeginCapture();
             m_Plugin.SetParameter(1, 0.25f);
             level.EndCapture();
         },
         0.25f},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        level.SetValue(-6.0);
        float heard = m_Plugin.GetParameter(1);
        reads.clear();
        {
            Platform::Cocoa::CGUILock const pass;
            c.pass();
            EXPECT_TRUE(reads.empty()) << "a call reached the host inside the pass";
            EXPECT_EQ(c.hostSet >= 0.0f ? c.hostSet : heard, m_Plugin.GetParameter(1)) << "inside the pass";
        }
        ASSERT_FALSE(reads.empty());
        if (c.hostSet >= 0.0f)
            heard = c.hostSet;
        for (CRead const& read : reads)
        {
            if (read.opcode == Platform::VST2::audioMasterAutomate)
            {
                EXPECT_EQ(read.opt, read.getParameter) << "inside an automation";
                heard = read.opt;
            }
            else
            {
                EXPECT_EQ(heard, read.getParameter) << "inside a begin or an end";
            }
        }
        EXPECT_EQ(heard, m_Plugin.GetParameter(1)) << "once every call arrived";
        EXPECT_EQ(level.GetNormalizedValue(), m_Plugin.GetParameter(1));
    }
    m_Plugin.Host().SetReaction({});
}

// An editor's pass makes two edits whose calls wait for its end, and a state load pauses the
// host's automation meanwhile: the edits reach the host without their automations, which no
// automation may pass while a load runs, and once the load is over the editor's next pass gives
// the host the value as stored, in an edit of its own, since the edits that the values came in
// had ended.
TEST_F(CVSTParamAdapterTest, AutomationsThatReachTheHostWhileALoadRunsAreHeardAfterItInAnEditOfTheirOwn)
{
    CVSTParamAdapter& level = InputAdapter(m_Plugin, 1);
    auto const heard = [this]
    {
        std::vector<Platform::VST2::VstInt32> opcodes;
        for (auto const& call : m_Plugin.Host().GetCalls())
        {
            if (call.index == 1 && (call.opcode == Platform::VST2::audioMasterBeginEdit ||
                                    call.opcode == Platform::VST2::audioMasterAutomate ||
                                    call.opcode == Platform::VST2::audioMasterEndEdit))
                opcodes.push_back(call.opcode);
        }
        return opcodes;
    };
    {
        std::optional<CVSTParamAdapter::CHostAutomationPause> load;
        {
            Platform::Cocoa::CGUILock const pass;
            for (double const value : {-30.0, -40.0})
            {
                level.BeginCapture();
                level.SetValue(value);
                level.EndCapture();
            }
            load.emplace(level);
        }
        using namespace Platform::VST2;
        EXPECT_EQ(
            (std::vector<VstInt32>{audioMasterBeginEdit, audioMasterEndEdit, audioMasterBeginEdit, audioMasterEndEdit}),
            heard());
        EffectOf(m_Plugin).SendOwedEdits();
        EXPECT_EQ(4u, heard().size()) << "an automation while the load runs";
    }
    EffectOf(m_Plugin).SendOwedEdits();
    using namespace Platform::VST2;
    EXPECT_EQ((std::vector<VstInt32>{audioMasterBeginEdit, audioMasterEndEdit, audioMasterBeginEdit, audioMasterEndEdit,
                                     audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}),
              heard());
    std::vector<VSTTestHost::CHostCall> const automations = m_Plugin.Host().GetCalls(audioMasterAutomate);
    ASSERT_EQ(1u, automations.size());
    EXPECT_EQ(m_Plugin.GetParameter(1), automations[0].opt);
    EXPECT_EQ(-40.0, level.GetValue());
}
}
}
