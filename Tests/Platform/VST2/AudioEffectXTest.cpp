/*
 * Sends host opcodes through an effect's dispatcher, and calls the effect's own host requests,
 * then compares what arrived on the other side. The fake host and the recording effect append to
 * one shared log, so a single expected list checks arguments, answers and the order across both
 * sides. Tests that need another setup make a local effect: one without a host callback, or one
 * that keeps the default category. Pointers are compared by address, so buffers and structures
 * stay empty.
 */
#include "RecordingEffect.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/VstEvents.h"
#include "Platform/VST2/VstPinProperties.h"
#include "Platform/VST2/VstSpeakerArrangement.h"
#include "Platform/VST2/VstTimeInfo.h"

#include <gtest/gtest.h>

namespace Platform::VST2::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// The log comes first because host and effect keep references to it: it is built before them and
// destroyed after them. The record is read from the effect, so it has to follow it.
class AudioEffectXTest : public testing::Test
{
protected:
    // Builds the name under which the fake host logs an opcode; the two formats must stay the
    // same, or no expected host call matches.
    std::string HostCall(VstInt32 opcode) const { return "host " + std::to_string(opcode); }

    std::vector<CCall> m_Log;
    CFakeHost m_Host{m_Log};
    CRecordingEffect m_Effect{CFakeHost::Callback, m_Log};
    AEffect* m_Record = m_Effect.getAeffect();
};

TEST_F(AudioEffectXTest, EachDispatcherOpcodeReachesItsOperationWithTheHostsArguments)
{
    // One buffer serves every text row: the recording effect logs its address and writes nothing
    // into it.
    char text[256] = {};
    void* chunk = nullptr;
    VstEvents events = {};
    VstPinProperties pin = {};
    VstSpeakerArrangement input = {};
    VstSpeakerArrangement output = {};
    auto const inputAddress = reinterpret_cast<VstIntPtr>(&input);

    struct Case
    {
        VstInt32 opcode;
        VstInt32 index;
        VstIntPtr value;
        void* ptr;
        float opt;
        // The single log entry that the call must leave.
        CCall reached;
        // What the dispatcher returns: 0 where the operation returns nothing, 1 for a bool that is
        // true, else the operation's own number.
        VstIntPtr answer;
    };
    // The recorded fields follow the recording effect, not the dispatcher: getChunk logs its
    // preset flag as value, setChunk logs it as index and the size as value. So effGetChunk with
    // index 1 must log index 0, value 1, and answer 42.
    Case const cases[] = {
        {effOpen, 0, 0, nullptr, 0.0f, {"open"}, 0},
        {effSetProgram, 0, 1, nullptr, 0.0f, {"setProgram", 0, 1}, 0},
        {effSetProgramName, 0, 0, text, 0.0f, {"setProgramName", 0, 0, text}, 0},
        {effGetProgramName, 0, 0, text, 0.0f, {"getProgramName", 0, 0, text}, 0},
        {effGetParamLabel, 2, 0, text, 0.0f, {"getParameterLabel", 2, 0, text}, 0},
        {effGetParamDisplay, 3, 0, text, 0.0f, {"getParameterDisplay", 3, 0, text}, 0},
        {effGetParamName, 1, 0, text, 0.0f, {"getParameterName", 1, 0, text}, 0},
        {effSetSampleRate, 0, 0, nullptr, 48000.0f, {"setSampleRate", 0, 0, nullptr, 48000.0f}, 0},
        {effSetBlockSize, 0, 256, nullptr, 0.0f, {"setBlockSize", 0, 256}, 0},
        {effMainsChanged, 0, 0, nullptr, 0.0f, {"suspend"}, 0},
        // GetChunk carries the address of the host's data pointer; index 1 asks for a program.
        {effGetChunk, 1, 0, &chunk, 0.0f, {"getChunk", 0, true, &chunk}, 42},
        {effGetChunk, 0, 0, &chunk, 0.0f, {"getChunk", 0, false, &chunk}, 42},
        {effSetChunk, 0, 99, text, 0.0f, {"setChunk", false, 99, text}, 1},
        {effProcessEvents, 0, 0, &events, 0.0f, {"processEvents", 0, 0, &events}, 1},
        {effCanBeAutomated, 3, 0, nullptr, 0.0f, {"canParameterBeAutomated", 3}, 1},
        // GetProgramNameIndexed: category in value, index in index.
        {effGetProgramNameIndexed, 5, -1, text, 0.0f, {"getProgramNameIndexed", 5, -1, text}, 1},
        {effGetInputProperties, 1, 0, &pin, 0.0f, {"getInputProperties", 1, 0, &pin}, 1},
        {effGetOutputProperties, 0, 0, &pin, 0.0f, {"getOutputProperties", 0, 0, &pin}, 1},
        {effGetPlugCategory, 0, 0, nullptr, 0.0f, {"getPlugCategory"}, kPlugCategEffect},
        // SetSpeakerArrangement: the input arrangement in value, the output one in ptr.
        {effSetSpeakerArrangement,
         0,
         inputAddress,
         &output,
         0.0f,
         {"setSpeakerArrangement", 0, inputAddress, &output},
         1},
        {effSetBypass, 0, 1, nullptr, 0.0f, {"setBypass", 0, true}, 1},
        {effSetBypass, 0, 0, nullptr, 0.0f, {"setBypass", 0, false}, 1},
        {effGetEffectName, 0, 0, text, 0.0f, {"getEffectName", 0, 0, text}, 1},
        {effGetVendorString, 0, 0, text, 0.0f, {"getVendorString", 0, 0, text}, 1},
        {effGetProductString, 0, 0, text, 0.0f, {"getProductString", 0, 0, text}, 1},
        {effGetVendorVersion, 0, 0, nullptr, 0.0f, {"getVendorVersion"}, 4100},
        {effCanDo, 0, 0, text, 0.0f, {"canDo", 0, 0, text}, 1},
        {effGetTailSize, 0, 0, nullptr, 0.0f, {"getGetTailSize"}, 7},
        {effGetNumMidiInputChannels, 0, 0, nullptr, 0.0f, {"getNumMidiInputChannels"}, 16},
        {effGetNumMidiOutputChannels, 0, 0, nullptr, 0.0f, {"getNumMidiOutputChannels"}, 15},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.reached.name);
        // Each row starts with an empty log, so that the entry found below is its own.
        m_Log.clear();
        EXPECT_EQ(c.answer, m_Record->dispatcher(m_Record, c.opcode, c.index, c.value, c.ptr, c.opt));
        // An ASSERT, since the next line reads the first entry; a failure here ends the test and
        // skips the remaining rows.
        ASSERT_EQ(1u, m_Log.size());
        EXPECT_EQ(c.reached, m_Log[0]);
    }
}

TEST_F(AudioEffectXTest, MainsChangedOnResumesAndTheResumeAsksTheHostForMidi)
{
    // Value 1 resumes, where the table above suspends with 0. The effect records "resume" before
    // it calls the base class, so the host's entry comes second.
    m_Record->dispatcher(m_Record, effMainsChanged, 0, 1, nullptr, 0.0f);

    std::vector<CCall> const expected = {{"resume"}, {HostCall(audioMasterWantMidi), 0, 1}};
    EXPECT_EQ(expected, m_Log);
}

TEST_F(AudioEffectXTest, NullPointersAnswerZeroWithoutReachingTheEffect)
{
    VstSpeakerArrangement arrangement = {};
    struct Case
    {
        VstInt32 opcode;
        VstIntPtr value;
        void* ptr;
    };
    // The chunk row has a size of 10, so only its pointer can cause the zero. The two arrangement
    // rows each leave out one of the pair: either null is enough to stop the call.
    Case const cases[] = {
        {effGetProgramName, 0, nullptr},
        {effGetParamName, 0, nullptr},
        {effGetParamDisplay, 0, nullptr},
        {effGetChunk, 0, nullptr},
        {effSetChunk, 10, nullptr},
        {effProcessEvents, 0, nullptr},
        {effGetInputProperties, 0, nullptr},
        {effGetProgramNameIndexed, 0, nullptr},
        {effSetSpeakerArrangement, 0, &arrangement},
        {effSetSpeakerArrangement, reinterpret_cast<VstIntPtr>(&arrangement), nullptr},
        {effGetEffectName, 0, nullptr},
        {effCanDo, 0, nullptr},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.opcode);
        EXPECT_EQ(0, m_Record->dispatcher(m_Record, c.opcode, 0, c.value, c.ptr, 0.0f));
    }
    // Checked once after the loop: the log is not cleared between rows, so a call from any of them
    // would still be there.
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(AudioEffectXTest, OpcodesWithoutAnOperationAnswerZeroAndVstVersionAnswers2400)
{
    EXPECT_EQ(2400, m_Record->dispatcher(m_Record, effGetVstVersion, 0, 0, nullptr, 0.0f));
    // The explicit element type lets the named opcodes and the bare 80 and -1 share one list.
    for (VstInt32 opcode :
         std::initializer_list<VstInt32>{effGetVu, effIdentify, effString2Parameter, effGetParameterProperties,
                                         effStartProcess, effSetProcessPrecision, effShellGetNextPlugin, 80, -1})
    {
        SCOPED_TRACE(opcode);
        EXPECT_EQ(0, m_Record->dispatcher(m_Record, opcode, 1, 1, nullptr, 1.0f));
    }
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(AudioEffectXTest, SetParameterAutomatedSetsTheParameterThenTellsTheHost)
{
    m_Effect.setParameterAutomated(2, 0.75f);

    // The effect's entry stands before the host's, so the new value is already set when the host
    // hears of it.
    std::vector<CCall> const expected = {{"setParameter", 2, 0, nullptr, 0.75f},
                                         {HostCall(audioMasterAutomate), 2, 0, nullptr, 0.75f}};
    EXPECT_EQ(expected, m_Log);
}

TEST_F(AudioEffectXTest, HostCallsCarryTheirArgumentsAndAnswers)
{
    VstTimeInfo timeInfo = {};
    VstEvents events = {};
    // The host answers with an integer, so the structure's address travels as one and must come
    // back as the same pointer. Opcodes given no answer return 0, which is why endEdit, ioChanged
    // and sizeWindow are expected false.
    m_Host.SetAnswer(audioMasterGetTime, reinterpret_cast<VstIntPtr>(&timeInfo));
    m_Host.SetAnswer(audioMasterProcessEvents, 1);
    m_Host.SetAnswer(audioMasterBeginEdit, 1);
    m_Host.SetAnswer(audioMasterCanDo, -1);

    EXPECT_TRUE(m_Effect.beginEdit(3));
    EXPECT_FALSE(m_Effect.endEdit(3));
    EXPECT_FALSE(m_Effect.ioChanged());
    EXPECT_FALSE(m_Effect.sizeWindow(640, 480));
    EXPECT_EQ(&timeInfo, m_Effect.getTimeInfo(kVstTempoValid | kVstPpqPosValid));
    EXPECT_TRUE(m_Effect.sendVstEventsToHost(&events));
    char const* const capability = "sendVstTimeInfo";
    // A host's "no" (-1) comes back as it is, so that callers can tell it from "yes".
    EXPECT_EQ(-1, m_Effect.canHostDo(capability));

    // Width and height travel as index and value (640, 480), the time request's flags as value.
    std::vector<CCall> const expected = {
        {HostCall(audioMasterBeginEdit), 3},
        {HostCall(audioMasterEndEdit), 3},
        {HostCall(audioMasterIOChanged)},
        {HostCall(audioMasterSizeWindow), 640, 480},
        {HostCall(audioMasterGetTime), 0, kVstTempoValid | kVstPpqPosValid},
        {HostCall(audioMasterProcessEvents), 0, 0, &events},
        {HostCall(audioMasterCanDo), 0, 0, capability},
    };
    EXPECT_EQ(expected, m_Log);
}

TEST_F(AudioEffectXTest, HostCallsWithoutAHostAnswerNothing)
{
    CRecordingEffect orphan(nullptr, m_Log);

    EXPECT_EQ(nullptr, orphan.getTimeInfo(kVstTempoValid));
    EXPECT_EQ(0, orphan.canHostDo("sendVstTimeInfo"));
    EXPECT_FALSE(orphan.beginEdit(0));
    orphan.setParameterAutomated(1, 0.5f);

    // The parameter is still set without a host; only the notification is missing.
    std::vector<CCall> const expected = {{"setParameter", 1, 0, nullptr, 0.5f}};
    EXPECT_EQ(expected, m_Log);
}

TEST_F(AudioEffectXTest, FlagSettersSetAndClearTheirRecordFlags)
{
    struct Case
    {
        void (*set)(CRecordingEffect&, bool);
        VstInt32 flag;
    };
    // Lambdas without captures convert to plain function pointers, which gives the differently
    // named setters one signature.
    Case const cases[] = {
        {[](CRecordingEffect& e, bool on) { e.canProcessReplacing(on); }, effFlagsCanReplacing},
        {[](CRecordingEffect& e, bool on) { e.canDoubleReplacing(on); }, effFlagsCanDoubleReplacing},
        {[](CRecordingEffect& e, bool on) { e.programsAreChunks(on); }, effFlagsProgramChunks},
        {[](CRecordingEffect& e, bool on) { e.isSynth(on); }, effFlagsIsSynth},
        {[](CRecordingEffect& e, bool on) { e.noTail(on); }, effFlagsNoSoundInStop},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.flag);
        c.set(m_Effect, true);
        // Compares all the flags, not one bit: a setter that touched another flag would fail, and
        // each row must leave 0 for the next.
        EXPECT_EQ(c.flag, m_Record->flags);
        c.set(m_Effect, false);
        EXPECT_EQ(0, m_Record->flags);
    }
}

TEST_F(AudioEffectXTest, DefaultCategoryIsSynthOnlyForASynth)
{
    // The recording effect overrides getPlugCategory, so the default needs a class that leaves it
    // alone.
    class CPlainEffect : public AudioEffectX
    {
    public:
        CPlainEffect()
            : AudioEffectX(nullptr, 1, 0)
        {
        }
        void processReplacing(float**, float**, VstInt32) override {}
    } plain;
    AEffect* const record = plain.getAeffect();

    EXPECT_EQ(kPlugCategUnknown, record->dispatcher(record, effGetPlugCategory, 0, 0, nullptr, 0.0f));
    // Changed between two queries of the same effect: the category follows the flag at each call
    // and is not fixed at construction.
    plain.isSynth();
    EXPECT_EQ(kPlugCategSynth, record->dispatcher(record, effGetPlugCategory, 0, 0, nullptr, 0.0f));
}
}
}
}
