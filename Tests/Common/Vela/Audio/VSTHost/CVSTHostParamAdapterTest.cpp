/*
 * Tests the adapter for one parameter of a hosted plug-in: its value, capture gestures, text
 * conversion and description. The fixture joins a fake effect, the collection of adapters built on
 * it and counters for three events of the first parameter. A change made through the adapter goes
 * to the effect and is announced through the host callback, which the fake routes back to the
 * collection; the plug-in's own reports enter by that same callback through CallHost. The tests
 * compare the calls the fake recorded with the events that came out.
 */
#include "Vela/Audio/VSTHost/CVSTHostParamAdapter.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/NotificationCounter.h"
#include "Vela/Audio/VSTHost/CVSTHostParamsAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::VSTHost;
using Vela::Testing::CNotificationCounter;
using Vela::Tests::CFakeVSTEffect;
using Kind = CFakeVSTEffect::ECallKind;
namespace VST2 = Platform::VST2;

// Rate shows "2.5" while its value is 0.75, which the adapter itself would format as "0.750". The
// two texts differ, so a test can tell which side produced one.
CFakeVSTEffect::SScript MakeScript()
{
    CFakeVSTEffect::SScript script;
    script.m_Params.push_back({"Rate", "Hz", "2.5", 0.75f});
    script.m_Params.push_back({"Depth", "%", "40", 0.4f});
    return script;
}

class CVSTHostParamAdapterTest : public testing::Test
{
protected:
    // Tells the fake where to route host callbacks. Without it the reports sent through CallHost
    // would reach no adapter and the counters would stay at zero.
    CVSTHostParamAdapterTest() { fake.SetParamsAdapter(&params); }

    CVSTHostParamAdapter& Rate() { return params.GetItem(0); }

    // The order of these members matters: the collection reads the effect while it is built, and
    // the counters attach to its first item. Destruction runs the other way round, so the counters
    // go before the collection and the collection before the fake.
    CFakeVSTEffect fake{MakeScript()};
    CVSTHostParamsAdapter params{fake.GetEffect(), CFakeVSTEffect::GetHostCallback()};
    CNotificationCounter changed{params.GetItem(0).GetValueChangedEventProvider()};
    CNotificationCounter began{params.GetItem(0).GetBeginCaptureEventProvider()};
    CNotificationCounter ended{params.GetItem(0).GetEndCaptureEventProvider()};
};

// ValueToText hands over an array that the caller must delete, or leaves the pointer null when
// there is no text. Null becomes a visible marker, since a std::string cannot be built from it.
std::string Text(CVSTHostParamAdapter const& param, double value)
{
    char* text = nullptr;
    param.GetInfo().GetValueToText()->ValueToText(value, text);
    std::unique_ptr<char[]> const owned(text);
    return text != nullptr ? std::string(text) : std::string("<null>");
}

TEST_F(CVSTHostParamAdapterTest, SetValueSendsAChangeOnceAndAnnouncesItThroughTheHostCallback)
{
    // The first call moves 0.75 to 0.5. The second finds 0.5 already live and sends nothing, hence
    // the counts of one.
    Rate().SetValue(0.5);
    Rate().SetValue(0.5);

    EXPECT_EQ(1, fake.CountCalls(Kind::SetParameter));
    EXPECT_EQ(1, fake.CountCalls(Kind::HostCallback, VST2::audioMasterAutomate));
    EXPECT_EQ(1, changed.Take());
    EXPECT_EQ(0.5, Rate().GetValue());
}

TEST_F(CVSTHostParamAdapterTest, SetValueOfTheLiveValueSendsNothing)
{
    fake.ClearCalls();

    Rate().SetValue(0.75);

    EXPECT_TRUE(fake.GetCalls().empty());
    EXPECT_EQ(0, changed.Take());
}

TEST_F(CVSTHostParamAdapterTest, GetValueIsThePluginsLiveParameter)
{
    // Written into the fake behind the adapter's back, so a cached value would still read 0.75. As
    // a float 0.125 is exact, which allows the plain comparison.
    fake.GetScript().m_Params[0].m_Value = 0.125f;

    EXPECT_EQ(0.125, Rate().GetValue());
}

TEST_F(CVSTHostParamAdapterTest, CaptureSendsOneBeginAndOneEndPerGesture)
{
    struct Case
    {
        char const* name;
        int begins;
        int ends;
        int beginEdits;
        int endEdits;
    };
    // Repeated begins and ends are swallowed: two of each send one audioMasterBeginEdit and one
    // audioMasterEndEdit. An end without a begin sends nothing.
    Case const cases[] = {
        {"end without begin", 0, 1, 0, 0},
        {"begin twice, end twice", 2, 2, 1, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the recorded calls are cleared at the start of a round,
        // while the Take calls at its end empty the event counters.
        fake.ClearCalls();
        for (int i = 0; i < c.begins; ++i)
            Rate().BeginCapture();
        EXPECT_EQ(c.begins > 0, Rate().IsCaptured());
        for (int i = 0; i < c.ends; ++i)
            Rate().EndCapture();
        EXPECT_FALSE(Rate().IsCaptured());
        EXPECT_EQ(c.beginEdits, fake.CountCalls(Kind::HostCallback, VST2::audioMasterBeginEdit));
        EXPECT_EQ(c.endEdits, fake.CountCalls(Kind::HostCallback, VST2::audioMasterEndEdit));
        EXPECT_EQ(c.beginEdits, began.Take());
        EXPECT_EQ(c.endEdits, ended.Take());
    }
}

TEST_F(CVSTHostParamAdapterTest, ThePluginsOwnReportsAreAllAnnounced)
{
    // Unlike BeginCapture on the adapter, reports from the plug-in are not filtered: two begins
    // raise two events. They do not nest either, as a single end leaves the captured state.
    fake.CallHost(VST2::audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
    fake.CallHost(VST2::audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
    EXPECT_TRUE(Rate().IsCaptured());
    fake.CallHost(VST2::audioMasterAutomate, 0, 0, nullptr, 0.3f);
    fake.CallHost(VST2::audioMasterEndEdit, 0, 0, nullptr, 0.0f);

    EXPECT_FALSE(Rate().IsCaptured());
    EXPECT_EQ(2, began.Take());
    EXPECT_EQ(1, changed.Take());
    EXPECT_EQ(1, ended.Take());
}

TEST_F(CVSTHostParamAdapterTest, ReportsForAnotherOrAnUnknownIndexReachNoOtherParameter)
{
    // Rate has index 0. Index 1 is the other parameter, 2 is one past the end and -1 lies before
    // the start.
    fake.CallHost(VST2::audioMasterAutomate, 1, 0, nullptr, 0.3f);
    fake.CallHost(VST2::audioMasterAutomate, 2, 0, nullptr, 0.3f);
    fake.CallHost(VST2::audioMasterBeginEdit, -1, 0, nullptr, 0.0f);

    EXPECT_EQ(0, changed.Take());
    EXPECT_EQ(0, began.Take());
}

TEST_F(CVSTHostParamAdapterTest, ValueToTextAsksThePluginOnlyForTheLiveValue)
{
    fake.ClearCalls();

    // A VST 2 plug-in can only display its current value, so asking about 0.25 would mean setting
    // it first. The adapter formats it with three decimals instead and leaves the plug-in at 0.75.
    EXPECT_EQ("0.250", Text(Rate(), 0.25));
    EXPECT_EQ(0, fake.CountCalls(Kind::SetParameter));
    EXPECT_EQ(0, fake.CountCalls(Kind::Dispatcher, VST2::effGetParamDisplay));
    EXPECT_EQ(0.75, Rate().GetValue());

    EXPECT_EQ("2.5", Text(Rate(), 0.75));
    EXPECT_EQ(0, fake.CountCalls(Kind::SetParameter));
    EXPECT_EQ(1, fake.CountCalls(Kind::Dispatcher, VST2::effGetParamDisplay));
}

TEST_F(CVSTHostParamAdapterTest, ACloneFormatsLikeItsOriginalWithEmptyTexts)
{
    std::unique_ptr<Vela::DataModel::Objects::IParamValueToText> const clone(
        Rate().GetInfo().GetValueToText()->Clone());
    // The converter and the description are one object, so the clone can be cast to the
    // description. The reference form of the cast throws if that ever stops being true.
    auto const& cloneInfo = dynamic_cast<CVSTHostParamAdapter::CVSTParamInfoAdapter const&>(*clone);

    char* text = nullptr;
    clone->ValueToText(0.75, text);
    std::unique_ptr<char[]> const owned(text);
    EXPECT_STREQ("2.5", text);
    EXPECT_STREQ("", cloneInfo.GetName());
}

TEST_F(CVSTHostParamAdapterTest, TextToValueReadsANumberInTheClassicLocale)
{
    struct Case
    {
        char const* text;
        bool read;
        double value;
    };
    // Reading stops where the number ends, so "0.25 Hz" gives 0.25. Without a leading number the
    // answer is false and the output keeps its -1.0.
    Case const cases[] = {
        {"0.5", true, 0.5},
        {"0.25 Hz", true, 0.25},
        {"half", false, -1.0},
        {"", false, -1.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        double value = -1.0;
        EXPECT_EQ(c.read, Rate().GetInfo().GetValueToText()->TextToValue(c.text, value));
        EXPECT_EQ(c.value, value);
    }
}

TEST_F(CVSTHostParamAdapterTest, TheDescriptionIsARealParameterOverTheUnitRange)
{
    auto const& info = Rate().GetInfo();

    EXPECT_STREQ("Rate", info.GetName());
    EXPECT_STREQ("Hz", info.GetUnit());
    EXPECT_STREQ("", info.GetComment());
    EXPECT_EQ(0.0, info.GetMin());
    // The default is a fixed 0.0 and not the value the plug-in started with, which is 0.75 here.
    EXPECT_EQ(0.0, info.GetDefault());
    EXPECT_EQ(1.0, info.GetMax());
    EXPECT_EQ(0.3, info.GetPositionMapper()->ValueToPosition(0.3));
    // Both getters must lead to the same object. The cast selects the matching base, so that the
    // two addresses can be compared.
    EXPECT_EQ(&Rate().GetObjectInfo(), static_cast<Vela::DataModel::IConstObjectInfo const*>(&info));
}

TEST(CVSTHostParamAdapter, AnAdapterWithoutEffectHasNoTextAndSendsNothing)
{
    // A default-built adapter has no effect behind it, so SetValue and BeginCapture must do
    // nothing and the value stays 0.0 even after 0.5 was set.
    CVSTHostParamAdapter param;

    param.SetValue(0.5);
    param.BeginCapture();

    EXPECT_EQ(0.0, param.GetValue());
    EXPECT_STREQ("", param.GetInfo().GetName());
    char* text = nullptr;
    param.GetInfo().GetValueToText()->ValueToText(0.5, text);
    EXPECT_EQ(nullptr, text);
}
}
}
