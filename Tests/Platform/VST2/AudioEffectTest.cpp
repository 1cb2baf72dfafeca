#include "RecordingEffect.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/VstEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace Platform::VST2::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
class AudioEffectTest : public testing::Test
{
protected:
    std::vector<CCall> m_Log;
    CFakeHost m_Host{m_Log};
    CRecordingEffect m_Effect{CFakeHost::Callback, m_Log};
    AEffect* m_Record = m_Effect.getAeffect();

    VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return m_Record->dispatcher(m_Record, opcode, index, value, ptr, opt);
    }
};

CCall HostCall(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, float opt = 0.0f)
{
    return {"host " + std::to_string(opcode), index, value, nullptr, opt};
}

TEST_F(AudioEffectTest, NewRecordCarriesTheMagicTheCountsAndTheEntries)
{
    EXPECT_EQ(kEffectMagic, m_Record->magic);
    EXPECT_EQ(2, m_Record->numPrograms);
    EXPECT_EQ(CRecordingEffect::kNumParams, m_Record->numParams);
    EXPECT_EQ(&m_Effect, m_Record->object);
    EXPECT_EQ(0, m_Record->flags);
    EXPECT_NE(nullptr, m_Record->dispatcher);
    EXPECT_NE(nullptr, m_Record->process);
    EXPECT_NE(nullptr, m_Record->processReplacing);
    EXPECT_NE(nullptr, m_Record->processDoubleReplacing);
    EXPECT_NE(nullptr, m_Record->setParameter);
    EXPECT_NE(nullptr, m_Record->getParameter);

    m_Effect.setUniqueID(0x72303439);
    m_Effect.setNumInputs(2);
    m_Effect.setNumOutputs(2);
    m_Effect.setInitialDelay(64);
    EXPECT_EQ(0x72303439, m_Record->uniqueID);
    EXPECT_EQ(2, m_Record->numInputs);
    EXPECT_EQ(2, m_Record->numOutputs);
    EXPECT_EQ(64, m_Record->initialDelay);
}

TEST_F(AudioEffectTest, SampleRateAndBlockSizeHoldTheirDefaultsUntilTheHostSetsThem)
{
    EXPECT_EQ(44100.0f, m_Effect.getSampleRate());
    EXPECT_EQ(1024, m_Effect.getBlockSize());

    Dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
    Dispatch(effSetBlockSize, 0, 64);

    EXPECT_EQ(96000.0f, m_Effect.getSampleRate());
    EXPECT_EQ(64, m_Effect.getBlockSize());
}

TEST_F(AudioEffectTest, SampleRatesAndBlockSizesThatAreNotPositiveAreIgnored)
{
    for (float rate :
         {0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        Dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    for (VstIntPtr size : {VstIntPtr(0), VstIntPtr(-1), VstIntPtr(1) << 40})
        Dispatch(effSetBlockSize, 0, size);

    EXPECT_EQ(44100.0f, m_Effect.getSampleRate());
    EXPECT_EQ(1024, m_Effect.getBlockSize());
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(AudioEffectTest, GetProgramAnswersTheCurrentProgramAndSetProgramKeepsToTheProgramCount)
{
    EXPECT_EQ(0, Dispatch(effGetProgram));

    Dispatch(effSetProgram, 0, 1);
    EXPECT_EQ(1, Dispatch(effGetProgram));

    Dispatch(effSetProgram, 0, 2);
    Dispatch(effSetProgram, 0, -1);
    EXPECT_EQ(1, Dispatch(effGetProgram));
}

TEST_F(AudioEffectTest, CloseCallsCloseThenDeletesTheEffect)
{
    bool destroyed = false;
    auto* const effect = new CRecordingEffect(CFakeHost::Callback, m_Log, &destroyed);
    AEffect* const record = effect->getAeffect();

    EXPECT_EQ(1, record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f));

    EXPECT_TRUE(destroyed);
    std::vector<CCall> const expected = {{"close"}};
    EXPECT_EQ(expected, m_Log);
}

TEST_F(AudioEffectTest, ProcessingEntriesReachTheEffectAndTheAccumulatingOneDoesNothing)
{
    float left[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    float* channels[] = {left, left};
    double samples[4] = {};
    double* doubleChannels[] = {samples, samples};

    m_Record->process(m_Record, channels, channels, 4);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(3.0f, left[2]);

    m_Record->processReplacing(m_Record, channels, channels, 4);
    m_Record->processDoubleReplacing(m_Record, doubleChannels, doubleChannels, 0);
    // A negative frame count is no block at all.
    m_Record->processReplacing(m_Record, channels, channels, -4);

    std::vector<CCall> const expected = {{"processReplacing", 0, 4, channels},
                                         {"processDoubleReplacing", 0, 0, doubleChannels}};
    EXPECT_EQ(expected, m_Log);
}

TEST_F(AudioEffectTest, ParameterEntriesReachTheEffectOnlyForDeclaredIndices)
{
    m_Record->setParameter(m_Record, 1, 0.5f);
    EXPECT_EQ(0.25f, m_Record->getParameter(m_Record, 3));
    m_Record->setParameter(m_Record, CRecordingEffect::kNumParams, 0.5f);
    m_Record->setParameter(m_Record, -1, 0.5f);
    EXPECT_EQ(0.0f, m_Record->getParameter(m_Record, CRecordingEffect::kNumParams));

    std::vector<CCall> const expected = {{"setParameter", 1, 0, nullptr, 0.5f}, {"getParameter", 3}};
    EXPECT_EQ(expected, m_Log);
}

TEST_F(AudioEffectTest, EditorOpcodesAnswerZeroWithoutAnEditor)
{
    ERect* rect = nullptr;
    int parent = 0;
    EXPECT_EQ(0, Dispatch(effEditGetRect, 0, 0, &rect));
    EXPECT_EQ(0, Dispatch(effEditOpen, 0, 0, &parent));
    EXPECT_EQ(0, Dispatch(effEditClose));
    EXPECT_EQ(0, Dispatch(effEditIdle));
    EXPECT_EQ(nullptr, rect);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(AudioEffectTest, EditorOpcodesReachTheAttachedEditor)
{
    auto* const editor = new CRecordingEditor(&m_Effect, m_Log);
    m_Effect.setEditor(editor);
    EXPECT_EQ(effFlagsHasEditor, m_Record->flags & effFlagsHasEditor);

    ERect* rect = nullptr;
    void* const parent = reinterpret_cast<void*>(VstIntPtr(0x3a00007));
    EXPECT_EQ(1, Dispatch(effEditGetRect, 0, 0, &rect));
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(640, rect->right);
    EXPECT_EQ(480, rect->bottom);
    EXPECT_EQ(1, Dispatch(effEditOpen, 0, 0, parent));
    EXPECT_TRUE(editor->isOpen());
    Dispatch(effEditIdle);
    Dispatch(effEditClose);
    EXPECT_FALSE(editor->isOpen());

    std::vector<CCall> const expected = {{"getRect", 0, 0, &rect}, {"open", 0, 0, parent}, {"idle"}, {"close"}};
    EXPECT_EQ(expected, m_Log);
    EXPECT_EQ(&m_Effect, editor->getEffect());
}

TEST_F(AudioEffectTest, DetachingTheEditorClearsTheFlagAndLeavesTheEditorToTheCaller)
{
    CRecordingEditor editor(&m_Effect, m_Log);
    m_Effect.setEditor(&editor);
    m_Effect.setEditor(nullptr);

    EXPECT_EQ(0, m_Record->flags & effFlagsHasEditor);
    EXPECT_EQ(nullptr, m_Effect.getEditor());
}

TEST_F(AudioEffectTest, BaseEditorHasNoRectangleAndIsOpenWhileItHoldsAParent)
{
    AEffEditor editor(&m_Effect);
    ERect rectangle = {};
    ERect* rect = &rectangle;
    int parent = 0;

    EXPECT_FALSE(editor.getRect(&rect));
    EXPECT_EQ(nullptr, rect);
    EXPECT_FALSE(editor.isOpen());
    editor.open(&parent);
    EXPECT_TRUE(editor.isOpen());
    editor.close();
    EXPECT_FALSE(editor.isOpen());
}

TEST_F(AudioEffectTest, NotificationsMadeWhileTheThreadHoldsHostCallsReachTheHostInOrderOnceDelivered)
{
    SetHoldingHostCalls(true);
    EXPECT_FALSE(m_Effect.beginEdit(3));
    m_Effect.setParameterAutomated(3, 0.5f);
    EXPECT_FALSE(m_Effect.sizeWindow(640, 480));
    EXPECT_FALSE(m_Effect.endEdit(3));
    // A call that needs its answer now, or hands the host a pointer, cannot wait: it answers 0,
    // and the checked builds stop it where it is made.
    m_Host.SetAnswer(audioMasterCanDo, 1);
#ifdef VELA_LOCK_CHECKS
    EXPECT_DEATH(m_Effect.canHostDo("sendVstTimeInfo"),
                 "a call to the host that needs its answer .* under the state lock");
#else
    EXPECT_EQ(0, m_Effect.canHostDo("sendVstTimeInfo"));
#endif
    std::vector<CCall> const plugInSide = {{"setParameter", 3, 0, nullptr, 0.5f}};
    EXPECT_EQ(plugInSide, m_Log);

    SetHoldingHostCalls(false);
    AudioEffect::DeliverHeldHostCalls();
    std::vector<CCall> const delivered = {{"setParameter", 3, 0, nullptr, 0.5f},
                                          HostCall(audioMasterBeginEdit, 3),
                                          HostCall(audioMasterAutomate, 3, 0, 0.5f),
                                          HostCall(audioMasterSizeWindow, 640, 480),
                                          HostCall(audioMasterEndEdit, 3)};
    EXPECT_EQ(delivered, m_Log);
    // Delivered once; and with no lock that holds them, calls reach the host at once.
    AudioEffect::DeliverHeldHostCalls();
    EXPECT_EQ(1, m_Effect.canHostDo("sendVstTimeInfo"));
    EXPECT_EQ(delivered.size() + 1, m_Log.size());
}

// What an owner keeps about the host's edits moves when the host heard a call: the owner of an
// automation is told as it reaches the host, where it may change the value it carries or keep it
// back, a held one's once it is delivered, a direct one's right then; every call's owner hears
// of it once the host heard it; and a notification that the owner makes then goes behind the
// thread's other held calls, never before them.
TEST_F(AudioEffectTest, AHeldCallsOwnerDecidesWhatItCarriesAsItIsDeliveredAndItsCallsGoBehindTheOtherHeldOnes)
{
    class COwner : public IHostCallOwner
    {
    public:
        COwner(std::vector<CCall>& log, CRecordingEffect& effect)
            : m_Log(log)
            , m_Effect(effect)
        {
        }
        bool Reach(float& value, bool held) override
        {
            m_Log.push_back({held ? "reach held" : "reach", audioMasterAutomate, 0, nullptr, value});
            value = m_Carried;
            return !m_KeepBack;
        }
        void Heard() override
        {
            m_Log.push_back({"heard"});
            // The end that waited for the host to hear the begin.
            if (m_EndOnHeard)
                m_Effect.endEdit(3);
            m_EndOnHeard = false;
        }
        bool m_EndOnHeard = true;
        bool m_KeepBack = false;
        float m_Carried = 0.75f;

    private:
        std::vector<CCall>& m_Log;
        CRecordingEffect& m_Effect;
    };
    COwner owner(m_Log, m_Effect);
    SetHoldingHostCalls(true);
    m_Effect.beginEdit(3, &owner);
    m_Effect.automate(3, 0.5f, &owner);
    EXPECT_TRUE(m_Log.empty()) << "told before the delivery";

    SetHoldingHostCalls(false);
    AudioEffect::DeliverHeldHostCalls();
    std::vector<CCall> const delivered = {
        HostCall(audioMasterBeginEdit, 3),          {"heard"}, {"reach held", audioMasterAutomate, 0, nullptr, 0.5f},
        HostCall(audioMasterAutomate, 3, 0, 0.75f), {"heard"}, HostCall(audioMasterEndEdit, 3)};
    EXPECT_EQ(delivered, m_Log);

    // A direct call carries what its owner says too, right then.
    m_Log.clear();
    owner.m_EndOnHeard = true;
    m_Effect.automate(3, 0.25f, &owner);
    std::vector<CCall> const direct = {{"reach", audioMasterAutomate, 0, nullptr, 0.25f},
                                       HostCall(audioMasterAutomate, 3, 0, 0.75f),
                                       {"heard"},
                                       HostCall(audioMasterEndEdit, 3)};
    EXPECT_EQ(direct, m_Log);

    // A call that its owner keeps back never reaches the host, and is heard all the same.
    m_Log.clear();
    owner.m_KeepBack = true;
    SetHoldingHostCalls(true);
    m_Effect.automate(3, 0.25f, &owner);
    SetHoldingHostCalls(false);
    AudioEffect::DeliverHeldHostCalls();
    m_Effect.automate(3, 0.5f, &owner);
    std::vector<CCall> const keptBack = {{"reach held", audioMasterAutomate, 0, nullptr, 0.25f},
                                         {"heard"},
                                         {"reach", audioMasterAutomate, 0, nullptr, 0.5f},
                                         {"heard"}};
    EXPECT_EQ(keptBack, m_Log);
}

// The host's audio thread holds no lock of the plug-in: what it says inside the three entries
// by which it comes in reaches the host at once, whatever locks the thread holds.
TEST_F(AudioEffectTest, TheAudioEntriesCallsReachTheHostAtOnceWhateverLocksTheThreadHolds)
{
    m_Effect.m_OnCall = [this]
    {
        m_Effect.beginEdit(1);
        m_Effect.setParameterAutomated(1, 0.25f);
        m_Effect.endEdit(1);
    };
    float* channels[2] = {};
    double* doubleChannels[2] = {};
    VstEvents events = {};
    struct Case
    {
        char const* entry;
        std::function<void()> run;
    };
    Case const cases[] = {
        {"processReplacing", [&] { m_Record->processReplacing(m_Record, channels, channels, 16); }},
        {"processDoubleReplacing",
         [&] { m_Record->processDoubleReplacing(m_Record, doubleChannels, doubleChannels, 16); }},
        {"processEvents", [&] { Dispatch(effProcessEvents, 0, 0, &events); }},
    };
    SetHoldingHostCalls(true);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.entry);
        m_Log.clear();
        c.run();
        ASSERT_EQ(5u, m_Log.size());
        EXPECT_EQ(HostCall(audioMasterBeginEdit, 1), m_Log[0]);
        EXPECT_EQ(HostCall(audioMasterAutomate, 1, 0, 0.25f), m_Log[2]);
        EXPECT_EQ(HostCall(audioMasterEndEdit, 1), m_Log[3]);
        EXPECT_EQ(c.entry, m_Log[4].name);
    }
    // Outside the entries the same thread's calls are held.
    m_Log.clear();
    m_Effect.endEdit(2);
    SetHoldingHostCalls(false);
    EXPECT_TRUE(m_Log.empty());
    AudioEffect::DeliverHeldHostCalls();
    std::vector<CCall> const delivered = {HostCall(audioMasterEndEdit, 2)};
    EXPECT_EQ(delivered, m_Log);
}

// A closed effect says nothing more: the close drops the closing thread's held calls of it, and
// the effect goes at once.
TEST_F(AudioEffectTest, AClosedEffectsHeldCallsNeverReachTheHostAndTheCloseOnTheHoldingThreadDropsThem)
{
    for (bool const deliveredBeforeClose : {false, true})
    {
        SCOPED_TRACE(deliveredBeforeClose ? "delivered before the close" : "closed with calls held");
        m_Log.clear();
        bool destroyed = false;
        auto* const effect = new CRecordingEffect(CFakeHost::Callback, m_Log, &destroyed);
        SetHoldingHostCalls(true);
        effect->beginEdit(1);
        SetHoldingHostCalls(false);
        if (deliveredBeforeClose)
            AudioEffect::DeliverHeldHostCalls();
        SetHoldingHostCalls(true);
        effect->endEdit(1);
        SetHoldingHostCalls(false);
        AEffect* const record = effect->getAeffect();
        EXPECT_EQ(1, record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f));
        EXPECT_TRUE(destroyed);
        AudioEffect::DeliverHeldHostCalls();

        std::vector<CCall> expected;
        if (deliveredBeforeClose)
            expected.push_back(HostCall(audioMasterBeginEdit, 1));
        expected.push_back({"close"});
        EXPECT_EQ(expected, m_Log);
    }
}

// Two effects with editors: the first one's idle holds calls of both (as the image's run loop,
// under the GUI lock, runs every open editor's events). Each effect's host hears its calls only
// inside a host's call to that effect: the first one's inside its idle, the second one's, in
// their order, at the end of its own next call (its editor's idle or close; not a parameter's
// read, inside which hosts do not look for callbacks);
// the second one's notification made outside the hold but inside the first one's call waits
// behind them.
TEST_F(AudioEffectTest, CallsHeldInAnotherEffectsIdleReachTheirHostAtTheEndOfTheirEffectsNextCall)
{
    struct Case
    {
        char const* m_Call;
        std::function<void(AEffect* record)> m_Make;
    };
    Case const cases[] = {
        {"idle", [](AEffect* record) { record->dispatcher(record, effEditIdle, 0, 0, nullptr, 0.0f); }},
        {"close", [](AEffect* record) { record->dispatcher(record, effEditClose, 0, 0, nullptr, 0.0f); }},
    };
    CRecordingEditor* const firstEditor = new CRecordingEditor(&m_Effect, m_Log);
    m_Effect.setEditor(firstEditor);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Call);
        m_Log.clear();
        std::vector<CCall> secondLog;
        CRecordingEffect second(CFakeHost::Callback, secondLog);
        second.setEditor(new CRecordingEditor(&second, secondLog));
        firstEditor->m_OnIdle = [&]
        {
            SetHoldingHostCalls(true);
            second.beginEdit(1);
            m_Effect.beginEdit(2);
            second.automate(1, 0.5f);
            second.endEdit(1);
            SetHoldingHostCalls(false);
            AudioEffect::DeliverHeldHostCalls();
            // Outside the hold, inside the first effect's call only.
            second.sizeWindow(640, 480);
        };
        Dispatch(effEditIdle);
        std::vector<CCall> const firstIdle = {HostCall(audioMasterBeginEdit, 2), {"idle"}};
        EXPECT_EQ(firstIdle, m_Log);
        EXPECT_TRUE(secondLog.empty());

        m_Log.clear();
        c.m_Make(second.getAeffect());
        // The host logs into the fixture's log, the second effect and its editor into their own.
        ASSERT_EQ(1u, secondLog.size());
        EXPECT_EQ(c.m_Call, secondLog[0].name);
        std::vector<CCall> const heard = {HostCall(audioMasterBeginEdit, 1), HostCall(audioMasterAutomate, 1, 0, 0.5f),
                                          HostCall(audioMasterEndEdit, 1), HostCall(audioMasterSizeWindow, 640, 480)};
        EXPECT_EQ(heard, m_Log);
    }
    firstEditor->m_OnIdle = nullptr;
}

// A host whose callback closes the effect that called it: the effect goes at the end of the
// host's call that it came in, never under it (it records its call after the host's answer).
AEffect* s_ClosedFromCallback = nullptr;

VstIntPtr ClosingHostCallback(AEffect* record, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    VstIntPtr const answer = CFakeHost::Callback(record, opcode, index, value, ptr, opt);
    if (opcode == audioMasterBeginEdit && record == s_ClosedFromCallback)
        record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
    return answer;
}

TEST_F(AudioEffectTest, AHostThatClosesTheEffectFromACallbackInsideAnyOfItsCallsFreesItAfterThatCall)
{
    char text[] = "<Preset/>";
    void* chunk = nullptr;
    VstEvents events = {};
    struct Case
    {
        VstInt32 opcode;
        VstIntPtr value;
        void* ptr;
        char const* call;
    };
    Case const cases[] = {
        {effSetChunk, 9, text, "setChunk"},
        {effGetChunk, 0, &chunk, "getChunk"},
        {effProcessEvents, 0, &events, "processEvents"},
        {effEditIdle, 0, nullptr, "idle"},
    };
    for (bool const held : {false, true})
    {
        for (Case const& c : cases)
        {
            SCOPED_TRACE(std::string(c.call) + (held ? ", the call held on the thread" : ""));
            m_Log.clear();
            bool destroyed = false;
            auto* const effect = new CRecordingEffect(&ClosingHostCallback, m_Log, &destroyed);
            auto* const editor = new CRecordingEditor(effect, m_Log);
            effect->setEditor(editor);
            AEffect* const record = effect->getAeffect();
            s_ClosedFromCallback = record;
            // Held: the thread holds the begin while the effect's code runs and delivers it
            // once it let go, still inside the host's call.
            auto const callHost = [effect, held]
            {
                SetHoldingHostCalls(held);
                effect->beginEdit(0);
                SetHoldingHostCalls(false);
                if (held)
                    AudioEffect::DeliverHeldHostCalls();
            };
            effect->m_OnCall = callHost;
            editor->m_OnIdle = callHost;
            record->dispatcher(record, c.opcode, 0, c.value, c.ptr, 0.0f);
            s_ClosedFromCallback = nullptr;

            EXPECT_TRUE(destroyed);
            ASSERT_EQ(3u, m_Log.size());
            EXPECT_EQ(HostCall(audioMasterBeginEdit, 0), m_Log[0]);
            EXPECT_EQ(c.call, m_Log[1].name);
            EXPECT_EQ("close", m_Log[2].name);
        }
    }
}
}
}
}
