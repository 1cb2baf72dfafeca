/*
 * Checks how the collection of parameter adapters is built from an effect and how it is indexed.
 * The count and the texts are taken from the effect at construction, so the tests script the fake
 * first, build the collection and then look at what it kept. The edge cases are an effect without
 * parameters, no effect, texts that fill the buffer and indices outside the range.
 */
#include "Vela/Audio/VSTHost/CVSTHostParamsAdapter.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/VST2/AEffectOpcodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::VSTHost::CVSTHostParamsAdapter;
using Vela::Tests::CFakeVSTEffect;
using Kind = CFakeVSTEffect::ECallKind;

TEST(CVSTHostParamsAdapter, OneAdapterPerParameterWithItsTextsReadOnce)
{
    CFakeVSTEffect::SScript script;
    script.m_Params.push_back({"Rate", "Hz", "", 0.0f});
    script.m_Params.push_back({"Feedback amount", "%", "", 0.0f});
    CFakeVSTEffect fake(script);

    CVSTHostParamsAdapter const params(fake.GetEffect(), CFakeVSTEffect::GetHostCallback());
    // Renamed after construction: the adapter must still answer "Feedback amount", because it
    // keeps the text it read then.
    fake.GetScript().m_Params[1].m_Name = "Changed";

    ASSERT_EQ(2, params.GetCount());
    EXPECT_STREQ("Rate", params.GetAt(0).GetInfo().GetName());
    EXPECT_STREQ("Feedback amount", params.GetAt(1).GetInfo().GetName());
    EXPECT_STREQ("%", params.GetAt(1).GetInfo().GetUnit());
    EXPECT_EQ(2, fake.CountCalls(Kind::Dispatcher, Platform::VST2::effGetParamName));
    EXPECT_EQ(2, fake.CountCalls(Kind::Dispatcher, Platform::VST2::effGetParamLabel));
}

TEST(CVSTHostParamsAdapter, APluginWithoutParametersOrWithoutEffectGivesNone)
{
    CFakeVSTEffect fake(CFakeVSTEffect::SScript{});

    EXPECT_EQ(0, CVSTHostParamsAdapter(fake.GetEffect(), CFakeVSTEffect::GetHostCallback()).GetCount());
    EXPECT_EQ(0, CVSTHostParamsAdapter(nullptr, nullptr).GetCount());
}

TEST(CVSTHostParamsAdapter, ATextFillingTheWholeBufferIsReadWithinItsBound)
{
    // All 256 characters must come back, so the reader may neither give up the last one for a
    // terminator nor run past the buffer looking for one.
    std::string const full(256, 'n');
    CFakeVSTEffect::SScript script;
    script.m_Params.push_back({full, full, full, 0.5f});
    CFakeVSTEffect fake(script);
    CVSTHostParamsAdapter const params(fake.GetEffect(), CFakeVSTEffect::GetHostCallback());

    EXPECT_EQ(full, params.GetAt(0).GetInfo().GetName());
    EXPECT_EQ(full, params.GetAt(0).GetInfo().GetUnit());
    char* text = nullptr;
    // 0.5 is the live value, so the text comes from the plug-in. For another value the adapter
    // would format the number itself and the long display text would go untested.
    params.GetAt(0).GetInfo().GetValueToText()->ValueToText(0.5, text);
    std::unique_ptr<char[]> const owned(text);
    EXPECT_EQ(full, text);
}

TEST(CVSTHostParamsAdapter, FindAnswersNullOutsideTheRange)
{
    CFakeVSTEffect::SScript script;
    script.m_Params.resize(2);
    CFakeVSTEffect fake(script);
    CVSTHostParamsAdapter params(fake.GetEffect(), CFakeVSTEffect::GetHostCallback());

    // Indices 0 and 1 are valid, so 2 is the first one too high.
    EXPECT_EQ(&params.GetItem(1), params.Find(1));
    EXPECT_EQ(nullptr, params.Find(2));
    EXPECT_EQ(nullptr, params.Find(-1));
}
}
}
