/*
 * Plays the plugin's side of the VST 2 host callback against CHostCallbacks, a host whose replies
 * are scripted. Each call goes through Answer with an opcode, index, value, pointer and float; the
 * setters decide what comes back, and GetCalls and GetSentMidiEvents then show what the host kept.
 * Every test builds its own host, so neither scripted replies nor records pass from one test to
 * another.
 */
#include "VSTTestHost/CHostCallbacks.h"

#include "Platform/VST2/AudioMasterOpcodes.h"

#include <gtest/gtest.h>

namespace VSTTestHost
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::VST2;

TEST(CHostCallbacksTest, AnswersAsAVst24HostWithItsScriptedRateAndBlockSize)
{
    CHostCallbacks host;
    // Left unfilled here: the vendor string case in the loop writes it, so the comparison with its
    // text has to come after the loop.
    char vendor[64];
    struct Case
    {
        VstInt32 opcode;
        void* ptr;
        VstIntPtr answer;
    };
    Case const cases[] = {
        {audioMasterVersion, nullptr, 2400},
        {audioMasterGetSampleRate, nullptr, 44100},
        {audioMasterGetBlockSize, nullptr, 512},
        {audioMasterWantMidi, nullptr, 1},
        {audioMasterGetTime, nullptr, 0},
        {audioMasterGetLanguage, nullptr, kVstLangEnglish},
        {audioMasterGetVendorString, vendor, 1},
        {audioMasterCurrentId, nullptr, 0},
        {audioMasterGetAutomationState, nullptr, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.opcode);
        EXPECT_EQ(c.answer, host.Answer(c.opcode, 0, 0, c.ptr, 0.0f));
    }
    EXPECT_STREQ("Vela", vendor);

    // The setters replace the defaults checked above, on a host that has already answered with
    // them.
    host.SetVersion(0);
    host.SetSampleRate(96000.0f);
    host.SetBlockSize(64);
    EXPECT_EQ(0, host.Answer(audioMasterVersion, 0, 0, nullptr, 0.0f));
    EXPECT_EQ(96000, host.Answer(audioMasterGetSampleRate, 0, 0, nullptr, 0.0f));
    EXPECT_EQ(64, host.Answer(audioMasterGetBlockSize, 0, 0, nullptr, 0.0f));
}

TEST(CHostCallbacksTest, CanDoAnswersTimeInfoAndWhatWasScriptedExactly)
{
    CHostCallbacks host;
    host.SetCanDo("sizeWindow", 1);
    host.SetCanDo("offline", -1);
    struct Case
    {
        char const* text;
        VstIntPtr answer;
    };
    // A scripted -1 comes back as it is, distinct from the 0 for a text the host doesn't know.
    // "SizeWindow" differs from the scripted name by one capital and gets 0, so the match is
    // case-sensitive.
    Case const cases[] = {
        {"sendVstTimeInfo", 1}, {"sizeWindow", 1}, {"offline", -1}, {"SizeWindow", 0}, {"", 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.answer, host.Answer(audioMasterCanDo, 0, 0, const_cast<char*>(c.text), 0.0f));
    }
    EXPECT_EQ(0, host.Answer(audioMasterCanDo, 0, 0, nullptr, 0.0f));

    // Scripting a text the host answers with 1 by default overrides that default.
    host.SetCanDo("sendVstTimeInfo", 0);
    EXPECT_EQ(0, host.Answer(audioMasterCanDo, 0, 0, const_cast<char*>("sendVstTimeInfo"), 0.0f));
    std::vector<CHostCall> const calls = host.GetCalls(audioMasterCanDo);
    // Five calls from the table, one with a null text and one after the override; the null one is
    // recorded too. Index 2 is the table's third row.
    ASSERT_EQ(7u, calls.size());
    EXPECT_EQ("offline", calls[2].text);
}

TEST(CHostCallbacksTest, TimeInformationIsAnsweredOnlyWhenScriptedAndTheMaskIsRecorded)
{
    CHostCallbacks host;
    VstTimeInfo info = {};
    info.tempo = 120.0;
    info.flags = kVstTempoValid | kVstTransportPlaying;

    EXPECT_EQ(0, host.Answer(audioMasterGetTime, 0, kVstTempoValid, nullptr, 0.0f));
    host.SetTimeInfo(info);
    // The info starts zeroed, so the position and rate read below can only come from this call,
    // which leaves the tempo of 120 in place.
    host.SetTimePosition(1024.0, 48000.0);
    // The reply is an address carried in an integer. The mask asks for other fields than the
    // tempo, yet the tempo is still filled in: the mask is recorded, not used as a filter.
    auto const* const answered = reinterpret_cast<VstTimeInfo const*>(
        host.Answer(audioMasterGetTime, 0, kVstPpqPosValid | kVstBarsValid, nullptr, 0.0f));
    ASSERT_NE(nullptr, answered);
    EXPECT_EQ(120.0, answered->tempo);
    EXPECT_EQ(1024.0, answered->samplePos);
    EXPECT_EQ(48000.0, answered->sampleRate);
    host.ClearTimeInfo();
    EXPECT_EQ(0, host.Answer(audioMasterGetTime, 0, 0xBE00, nullptr, 0.0f));

    std::vector<CHostCall> const calls = host.GetCalls(audioMasterGetTime);
    // The calls answered with 0, before the script and after its clearing, are recorded as well.
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ(kVstTempoValid, calls[0].value);
    EXPECT_EQ(kVstPpqPosValid | kVstBarsValid, calls[1].value);
    EXPECT_EQ(0xBE00, calls[2].value);
}

TEST(CHostCallbacksTest, PluginCallsAreRecordedInOrderWithTheirArguments)
{
    CHostCallbacks host;
    host.Answer(audioMasterBeginEdit, 3, 0, nullptr, 0.0f);
    host.Answer(audioMasterAutomate, 3, 0, nullptr, 0.25f);
    host.Answer(audioMasterEndEdit, 3, 0, nullptr, 0.0f);
    host.Answer(audioMasterIOChanged, 0, 0, nullptr, 0.0f);
    // The width travels as the index and the height as the value.
    host.Answer(audioMasterSizeWindow, 640, 480, nullptr, 0.0f);

    std::vector<CHostCall> const calls = host.GetCalls();
    ASSERT_EQ(5u, calls.size());
    EXPECT_EQ(audioMasterBeginEdit, calls[0].opcode);
    EXPECT_EQ(audioMasterAutomate, calls[1].opcode);
    EXPECT_EQ(3, calls[1].index);
    EXPECT_EQ(0.25f, calls[1].opt);
    EXPECT_EQ(audioMasterEndEdit, calls[2].opcode);
    EXPECT_EQ(audioMasterIOChanged, calls[3].opcode);
    EXPECT_EQ(640, calls[4].index);
    EXPECT_EQ(480, calls[4].value);

    host.ClearRecords();
    EXPECT_TRUE(host.GetCalls().empty());
}

TEST(CHostCallbacksTest, SentMidiEventsAreCopiedAndOtherEventsSkipped)
{
    CHostCallbacks host;
    VstMidiEvent note = {};
    note.type = kVstMidiType;
    note.byteSize = sizeof(VstMidiEvent);
    note.deltaFrames = 17;
    // 0x90 is 144, which a signed char holds as -112; the expectation below casts the same way so
    // that both sides agree.
    note.midiData[0] = static_cast<char>(0x90);
    note.midiData[1] = 60;
    VstMidiSysexEvent sysex = {};
    sysex.type = kVstSysExType;
    // Copies the note's type, size and offset, so only the status byte tells the two events apart.
    VstMidiEvent controller = note;
    controller.midiData[0] = static_cast<char>(0xB0);
    // A list of three: the record declares two pointers, so it sits in a larger block.
    struct
    {
        VstEvents list;
        // Must stay directly behind the list: two declared pointers plus this one make room for
        // three, and pointers[2] lands here.
        VstEvent* more[1];
    } events = {};
    events.list.numEvents = 3;
    VstEvent** const pointers = events.list.events;
    pointers[0] = reinterpret_cast<VstEvent*>(&note);
    pointers[1] = reinterpret_cast<VstEvent*>(&sysex);
    pointers[2] = reinterpret_cast<VstEvent*>(&controller);

    EXPECT_EQ(1, host.Answer(audioMasterProcessEvents, 0, 0, &events.list, 0.0f));
    // A null list is still answered with 1 and recorded, but adds no event.
    EXPECT_EQ(1, host.Answer(audioMasterProcessEvents, 0, 0, nullptr, 0.0f));
    // Changed after sending: the 17 expected below shows that the host kept a copy, not the
    // pointer.
    note.deltaFrames = 99;

    std::vector<VstMidiEvent> const sent = host.GetSentMidiEvents();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(17, sent[0].deltaFrames);
    EXPECT_EQ(static_cast<char>(0x90), sent[0].midiData[0]);
    EXPECT_EQ(static_cast<char>(0xB0), sent[1].midiData[0]);
    EXPECT_EQ(2u, host.GetCalls(audioMasterProcessEvents).size());
}
}
}
}
