/*
 * Checks what HostCallback answers when an effect calls its host, for a null effect, for one
 * without an adapter and for one wrapped in a CVSTPluginAdapter. The fixture scripts a fake effect
 * and builds an adapter over it. The tests then call the callback directly and look at the return
 * value, the buffer it filled, or the processor, parameters and editor it reached through the
 * adapter. Calls change that shared adapter, so the order within a test matters: initialise, open
 * or subscribe first, then call.
 */
#include "Vela/Audio/VSTHost/HostCallback.h"

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/CAllocationCounter.h"
#include "Support/NotificationCounter.h"
#include "Vela/Audio/VSTHost/CVSTPluginAdapter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
namespace VST2 = Platform::VST2;
using namespace Vela::Audio::VSTHost;
using Vela::Tests::CFakeVSTEffect;

VST2::VstIntPtr Call(VST2::AEffect* effect, VST2::VstInt32 opcode, VST2::VstInt32 index = 0, VST2::VstIntPtr value = 0,
                     void* ptr = nullptr)
{
    return HostCallback(effect, opcode, index, value, ptr, 0.5f);
}

VST2::VstIntPtr CanDo(VST2::AEffect* effect, char const* text)
{
    // The callback takes the text as a void pointer to writable memory, so the constant is copied
    // first. The copy lives until the call has returned.
    std::string copy(text);
    return Call(effect, VST2::audioMasterCanDo, 0, 0, copy.data());
}

CFakeVSTEffect::SScript Script()
{
    CFakeVSTEffect::SScript script;
    // Two parameters make 0 and 1 the valid indices; the automation test relies on 2 being the
    // first one out of range.
    script.m_Params = {{"Rate", "Hz", "1", 0.25f}, {"Depth", "%", "50", 0.5f}};
    // The size test needs an effect that announces an editor, or the adapter would have none to
    // resize.
    script.m_Flags = VST2::effFlagsHasEditor;
    script.m_Rect = {0, 0, 300, 400};
    return script;
}

// A fake effect wrapped as LoadVSTPlugin wraps a loaded one.
class HostCallbackTest : public testing::Test
{
protected:
    HostCallbackTest()
        : m_Fake(Script())
        , m_Adapter(std::make_unique<CVSTPluginAdapter>(m_Fake.GetEffect(), nullptr, "Delay"))
    {
    }

    VST2::AEffect* Effect() { return m_Fake.GetEffect(); }

    // Must stay declared before m_Adapter: the adapter is built from this effect and, as members
    // are destroyed in reverse, goes while the effect still exists.
    CFakeVSTEffect m_Fake;
    std::unique_ptr<CVSTPluginAdapter> m_Adapter;
};

TEST_F(HostCallbackTest, AnEffectWithoutAdapterGetsTheDefaultAnswers)
{
    // Value-initialised, so its pointers are null and nothing in it leads to an adapter.
    VST2::AEffect unwrapped{};
    struct Case
    {
        VST2::VstInt32 opcode;
        VST2::VstIntPtr answer;
    };
    // The last two rows are opcodes outside the known range, one negative and one the largest
    // 32-bit value; both must get 0.
    Case const cases[] = {
        {VST2::audioMasterAutomate, 0},
        {VST2::audioMasterVersion, 2400},
        {VST2::audioMasterCurrentId, 0},
        {VST2::audioMasterIdle, 0},
        {VST2::audioMasterGetTime, 0},
        {VST2::audioMasterProcessEvents, 0},
        {VST2::audioMasterSizeWindow, 1},
        {VST2::audioMasterGetSampleRate, 44100},
        {VST2::audioMasterGetBlockSize, 512},
        {VST2::audioMasterGetVendorVersion, 1000},
        {VST2::audioMasterGetLanguage, 1},
        {VST2::audioMasterGetCurrentProcessLevel, 0},
        {VST2::audioMasterUpdateDisplay, 0},
        {VST2::audioMasterBeginEdit, 0},
        {VST2::audioMasterEndEdit, 0},
        {VST2::audioMasterOpenFileSelector, 0},
        {VST2::audioMasterCloseFileSelector, 0},
        {-1, 0},
        {0x7fffffff, 0},
    };
    // The cast gives both list elements one type; a bare nullptr beside a pointer would not
    // compile here.
    for (VST2::AEffect* const effect : {static_cast<VST2::AEffect*>(nullptr), &unwrapped})
    {
        for (Case const& c : cases)
        {
            SCOPED_TRACE(c.opcode);
            // With index 0 and value 400 the size request asks for 0 by 400 and still gets 1, as
            // there is no editor to refuse it.
            EXPECT_EQ(c.answer, Call(effect, c.opcode, 0, 400));
        }
    }
}

TEST_F(HostCallbackTest, AnAdapterAnswersItsProcessorsRateBlockSizeAndTimeRecord)
{
    Vela::Audio::Plugin::IAudioProcessor& processor = m_Adapter->GetAudioProcessor();
    EXPECT_EQ(44100, Call(Effect(), VST2::audioMasterGetSampleRate));
    // Before Initialize the processor's own block size is 1024, not the 512 given to an effect
    // without an adapter, so this value shows that the adapter was found.
    EXPECT_EQ(1024, Call(Effect(), VST2::audioMasterGetBlockSize));

    Vela::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = 256;
    // The rate has a fraction to show that the answer is cut, not rounded: 48000.7 comes back as
    // 48000, where rounding would give 48001.
    processor.Initialize(setup, 48000.7);
    EXPECT_EQ(48000, Call(Effect(), VST2::audioMasterGetSampleRate));
    EXPECT_EQ(256, Call(Effect(), VST2::audioMasterGetBlockSize));

    // Asking for the time has a side effect: it marks the time record as wanted. This check must
    // come before the call, the matching one after it.
    EXPECT_FALSE(m_Adapter->GetProcessor().IsTimeInfoWanted());
    EXPECT_EQ(reinterpret_cast<VST2::VstIntPtr>(m_Adapter->GetProcessor().GetTimeInfo()),
              Call(Effect(), VST2::audioMasterGetTime, 0, 0xffff));
    EXPECT_TRUE(m_Adapter->GetProcessor().IsTimeInfoWanted());
}

TEST_F(HostCallbackTest, VendorAndProductFillSixtyFourBytesAndNoMore)
{
    struct Case
    {
        VST2::VstInt32 opcode;
        char const* text;
    };
    Case const cases[] = {{VST2::audioMasterGetVendorString, "Harrow Audio"},
                          {VST2::audioMasterGetProductString, "Harrow's VST Host"}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        char buffer[80];
        // The filler makes both edges visible. For a text of 12 characters, bytes 12 to 63 must
        // have become zero while byte 64 must still be 'x'.
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(0, Call(Effect(), c.opcode, 0, 0, buffer));
        EXPECT_STREQ(c.text, buffer);
        std::size_t const length = std::strlen(c.text);
        for (std::size_t i = length; i < 64; ++i)
            EXPECT_EQ('\0', buffer[i]) << i;
        EXPECT_EQ('x', buffer[64]);
        // A null buffer is accepted and gets the same 0 as a filled one.
        EXPECT_EQ(0, Call(Effect(), c.opcode, 0, 0, nullptr));
    }
}

TEST_F(HostCallbackTest, CanDoAnswersItsFiveWordsExactly)
{
    struct Case
    {
        char const* text;
        VST2::VstIntPtr answer;
    };
    // The words must match whole and in case: a capital first letter, a trailing space or a mere
    // prefix turns the answer from 1 to 0.
    Case const cases[] = {
        {"sizeWindow", 1},       {"sendVstEvents", 1},
        {"sendVstMidiEvent", 1}, {"shellCategory", 1},
        {"sendVstTimeInfo", 1},  {"SizeWindow", 0},
        {"sizeWindow ", 0},      {"sizeWin", 0},
        {"receiveVstEvents", 0}, {"", 0},
    };
    // These answers don't depend on the adapter, so a null effect must get the same ones.
    for (VST2::AEffect* const effect : {static_cast<VST2::AEffect*>(nullptr), Effect()})
    {
        for (Case const& c : cases)
        {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(c.answer, CanDo(effect, c.text));
        }
    }
    EXPECT_EQ(0, Call(Effect(), VST2::audioMasterCanDo, 0, 0, nullptr));
}

TEST_F(HostCallbackTest, AutomationAndEditsReachOnlyParametersInRange)
{
    Vela::Audio::Plugin::IAudioProcessor::CParam& param = m_Adapter->GetAudioProcessor().GetParams().GetAt(1);
    // The counters subscribe before any call, so they see each notification the calls below cause.
    Vela::Testing::CNotificationCounter changed(param.GetValueChangedEventProvider());
    Vela::Testing::CNotificationCounter begun(param.GetBeginCaptureEventProvider());
    Vela::Testing::CNotificationCounter ended(param.GetEndCaptureEventProvider());
    // One index below the range, the first one past its end and one far beyond it.
    for (VST2::VstInt32 const index : {-1, 2, 1000})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(0, Call(Effect(), VST2::audioMasterAutomate, index));
        EXPECT_EQ(0, Call(Effect(), VST2::audioMasterBeginEdit, index));
        EXPECT_EQ(0, Call(Effect(), VST2::audioMasterEndEdit, index));
    }
    // Counts can't be negative, so a zero sum means that none of the three events fired.
    EXPECT_EQ(0, changed.GetCount() + begun.GetCount() + ended.GetCount());

    // The order of a user's gesture: the parameter is captured from the begin until the end, and
    // the change falls between them.
    EXPECT_EQ(0, Call(Effect(), VST2::audioMasterBeginEdit, 1));
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_EQ(0, Call(Effect(), VST2::audioMasterAutomate, 1));
    EXPECT_EQ(0, Call(Effect(), VST2::audioMasterEndEdit, 1));
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(1, changed.GetCount());
    EXPECT_EQ(1, begun.GetCount());
    EXPECT_EQ(1, ended.GetCount());
}

TEST_F(HostCallbackTest, SizeRequestsResizeAnOpenEditor)
{
    Vela::Audio::Plugin::IPluginEditor* const editor = m_Adapter->GetEditor();
    ASSERT_NE(nullptr, editor);
    int parent = 0;
    ASSERT_TRUE(editor->Open(&parent));
    // Subscribed after Open, so that only the size requests below are counted.
    Vela::Testing::CNotificationCounter resized(editor->GetSizeChangedEvent());

    EXPECT_EQ(1, Call(Effect(), VST2::audioMasterSizeWindow, 500, 350));
    EXPECT_EQ(500, editor->GetSize().GetWidth());
    EXPECT_EQ(350, editor->GetSize().GetHeight());
    // Repeating the current size still succeeds but must not notify again, hence one event for two
    // requests.
    EXPECT_EQ(1, Call(Effect(), VST2::audioMasterSizeWindow, 500, 350));
    EXPECT_EQ(1, resized.GetCount());
}

TEST_F(HostCallbackTest, AnsweringAllocatesNothing)
{
    // Both buffers are made before the counter starts, so that only the calls are measured.
    char text[64] = {};
    char canDo[] = "sendVstTimeInfo";
    Vela::Testing::CAllocationCounter const counter;
    for (VST2::AEffect* const effect : {static_cast<VST2::AEffect*>(nullptr), Effect()})
    {
        Call(effect, VST2::audioMasterGetTime);
        Call(effect, VST2::audioMasterGetSampleRate);
        Call(effect, VST2::audioMasterGetBlockSize);
        Call(effect, VST2::audioMasterGetVendorString, 0, 0, text);
        // Goes through Call and not CanDo, whose std::string copy could allocate and be counted.
        Call(effect, VST2::audioMasterCanDo, 0, 0, canDo);
        Call(effect, VST2::audioMasterAutomate, 0);
    }
    EXPECT_EQ(0, counter.GetCount());
}
}
}
