/*
 * Checks how the transport reader turns the host's time record into tempo, position, cycle, bar
 * and SMPTE values, and what it gives when the record or a validity flag is missing. The fixture
 * fills one record with all the validity flags the reader's values depend on and ties it to an
 * effect through the user field. Tests edit that record first and then build a reader, because a
 * reader asks the host at its first read and does not ask again. The request therefore runs from
 * reader to effect to the static callback, which notes the mask and hands back the fixture's
 * record.
 */
#include "VelaExt/VSTPlugin/CVSTTransportInfo.h"

#include "Platform/VST2/AudioEffectX.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/VstTimeInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::VST2;
using VelaExt::VSTPlugin::CVSTTransportInfo;

// A host that answers audioMasterGetTime from a record it holds (or with none) and keeps
// the masks it was asked with. It finds itself through the effect record's user field.
struct CFakeTimeHost
{
    VstTimeInfo timeInfo{};
    // Set to false, the callback answers 0, as a host without time information would.
    bool hasTimeInfo = true;
    // One entry for each time request, in order, so the size is the number of times the host was
    // asked.
    std::vector<VstIntPtr> requestedMasks;

    // Static, since the host callback is a plain function pointer and carries no object of its
    // own.
    static VstIntPtr Callback(AEffect* effect, VstInt32 opcode, VstInt32, VstIntPtr value, void*, float)
    {
        // The null user check also covers a call made while the base class is still being
        // constructed, before the effect has been given its host.
        if (effect == nullptr || effect->user == nullptr || opcode != audioMasterGetTime)
        {
            return 0;
        }
        auto* host = static_cast<CFakeTimeHost*>(effect->user);
        // Noted before the answer is chosen, so a request that gets no record is counted too.
        host->requestedMasks.push_back(value);
        // The address of the host's own member is handed out, not a copy, so it stays good only as
        // long as the host object lives.
        return host->hasTimeInfo ? reinterpret_cast<VstIntPtr>(&host->timeInfo) : 0;
    }
};

class CSilentEffect : public AudioEffectX
{
public:
    explicit CSilentEffect(CFakeTimeHost& host)
        : AudioEffectX(&CFakeTimeHost::Callback, 1, 0)
    {
        // The callback finds its record through this pointer, so the host must outlive the effect.
        getAeffect()->user = &host;
    }
    // Leaves the buffers untouched; these tests process no audio.
    void processReplacing(float**, float**, VstInt32) override {}
};

// Starts each test from a complete, valid record, so that a test changes only the field or flag it
// is about.
class CVSTTransportInfoTest : public testing::Test
{
protected:
    CVSTTransportInfoTest()
        : m_Effect(m_Host)
    {
        VstTimeInfo& info = m_Host.timeInfo;
        // 96000 samples at 48000 per second make the 2.0 seconds that the tests expect.
        info.samplePos = 96000.0;
        info.sampleRate = 48000.0;
        info.ppqPos = 8.5;
        info.tempo = 120.0;
        info.barStartPos = 8.0;
        info.cycleStartPos = 4.0;
        info.cycleEndPos = 12.0;
        info.timeSigNumerator = 7;
        info.timeSigDenominator = 8;
        info.smpteOffset = 40;
        info.smpteFrameRate = kVstSmpte25fps;
        info.flags = kVstTransportPlaying | kVstTransportCycleActive | kVstTransportRecording | kVstPpqPosValid |
                     kVstTempoValid | kVstBarsValid | kVstCyclePosValid | kVstTimeSigValid | kVstSmpteValid;
    }

    // Declared before the effect, so it is built first and destroyed last; the effect keeps a
    // pointer to it.
    CFakeTimeHost m_Host;
    CSilentEffect m_Effect;
};

TEST_F(CVSTTransportInfoTest, HostIsNotAskedUntilAValueIsRead)
{
    // Construction alone must leave the mask list empty.
    CVSTTransportInfo transport(m_Effect);
    EXPECT_TRUE(m_Host.requestedMasks.empty());
}

TEST_F(CVSTTransportInfoTest, HostIsAskedOnceWithTheRequestMaskForAllReads)
{
    CVSTTransportInfo transport(m_Effect);
    transport.GetTempo();
    transport.IsPlaying();
    transport.GetSamplePosition();
    transport.GetSMPTEOffset();
    // An assertion rather than an expectation: with an empty list the test ends here instead of
    // indexing past the end.
    ASSERT_EQ(1u, m_Host.requestedMasks.size());
    EXPECT_EQ(0xBE00, m_Host.requestedMasks[0]);
}

TEST_F(CVSTTransportInfoTest, ValidRecordGivesEveryValue)
{
    CVSTTransportInfo transport(m_Effect);
    EXPECT_DOUBLE_EQ(120.0, transport.GetTempo());
    EXPECT_EQ(7, transport.GetTimeSigNumerator());
    EXPECT_EQ(8, transport.GetTimeSigDenominator());
    EXPECT_TRUE(transport.IsPlaying());
    EXPECT_TRUE(transport.IsCycleActive());
    EXPECT_TRUE(transport.IsRecording());
    EXPECT_EQ(96000, transport.GetSamplePosition());
    EXPECT_DOUBLE_EQ(2.0, transport.GetTimeInSeconds());
    EXPECT_DOUBLE_EQ(8.5, transport.GetPPQPosition());
    EXPECT_DOUBLE_EQ(8.0, transport.GetBarStartPosition());
    EXPECT_DOUBLE_EQ(4.0, transport.GetCycleStartPosition());
    EXPECT_DOUBLE_EQ(12.0, transport.GetCycleEndPosition());
    EXPECT_EQ(2, transport.GetSMPTEFrameRate());
    // 40 subframes of 1/80 frame.
    EXPECT_DOUBLE_EQ(0.5, transport.GetSMPTEOffset());
}

TEST_F(CVSTTransportInfoTest, NoRecordFromTheHostGivesZeroEverywhere)
{
    // The record itself still holds its valid values, so each zero below comes from the missing
    // answer.
    m_Host.hasTimeInfo = false;
    CVSTTransportInfo transport(m_Effect);
    EXPECT_EQ(0.0, transport.GetTempo());
    EXPECT_EQ(0, transport.GetTimeSigNumerator());
    EXPECT_EQ(0, transport.GetTimeSigDenominator());
    EXPECT_FALSE(transport.IsPlaying());
    EXPECT_FALSE(transport.IsCycleActive());
    EXPECT_FALSE(transport.IsRecording());
    EXPECT_EQ(0, transport.GetSamplePosition());
    EXPECT_EQ(0.0, transport.GetTimeInSeconds());
    EXPECT_EQ(0.0, transport.GetPPQPosition());
    EXPECT_EQ(0.0, transport.GetBarStartPosition());
    EXPECT_EQ(0.0, transport.GetCycleStartPosition());
    EXPECT_EQ(0.0, transport.GetCycleEndPosition());
    EXPECT_EQ(0, transport.GetSMPTEFrameRate());
    EXPECT_EQ(0.0, transport.GetSMPTEOffset());
    // A missing record is not asked for again within the same block.
    EXPECT_EQ(1u, m_Host.requestedMasks.size());
}

TEST_F(CVSTTransportInfoTest, EachValidityFlagGatesOnlyItsOwnValues)
{
    struct Case
    {
        char const* name;
        VstInt32 clearedFlag;
    };
    Case const cases[] = {
        {"tempo", kVstTempoValid}, {"time signature", kVstTimeSigValid}, {"ppq", kVstPpqPosValid},
        {"bars", kVstBarsValid},   {"cycle", kVstCyclePosValid},         {"smpte", kVstSmpteValid},
    };
    VstInt32 const allFlags = m_Host.timeInfo.flags;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts from the full set each round, so exactly one flag is missing and the previous
        // round's is back.
        m_Host.timeInfo.flags = allFlags & ~c.clearedFlag;
        // A new reader for each case, since one that has already asked would not ask again.
        CVSTTransportInfo transport(m_Effect);
        bool const keepsTempo = c.clearedFlag != kVstTempoValid;
        bool const keepsTimeSig = c.clearedFlag != kVstTimeSigValid;
        bool const keepsPPQ = c.clearedFlag != kVstPpqPosValid;
        bool const keepsBars = c.clearedFlag != kVstBarsValid;
        bool const keepsCycle = c.clearedFlag != kVstCyclePosValid;
        bool const keepsSMPTE = c.clearedFlag != kVstSmpteValid;
        EXPECT_EQ(keepsTempo ? 120.0 : 0.0, transport.GetTempo());
        EXPECT_EQ(keepsTimeSig ? 7 : 0, transport.GetTimeSigNumerator());
        EXPECT_EQ(keepsTimeSig ? 8 : 0, transport.GetTimeSigDenominator());
        EXPECT_EQ(keepsPPQ ? 8.5 : 0.0, transport.GetPPQPosition());
        EXPECT_EQ(keepsBars ? 8.0 : 0.0, transport.GetBarStartPosition());
        EXPECT_EQ(keepsCycle ? 4.0 : 0.0, transport.GetCycleStartPosition());
        EXPECT_EQ(keepsCycle ? 12.0 : 0.0, transport.GetCycleEndPosition());
        EXPECT_EQ(keepsSMPTE ? 2 : 0, transport.GetSMPTEFrameRate());
        EXPECT_EQ(keepsSMPTE ? 0.5 : 0.0, transport.GetSMPTEOffset());
        // No flag gates the play state, the position or the time.
        EXPECT_TRUE(transport.IsPlaying());
        EXPECT_EQ(96000, transport.GetSamplePosition());
        EXPECT_DOUBLE_EQ(2.0, transport.GetTimeInSeconds());
    }
}

// The flags are replaced outright, so no validity flag is set in any case, and each state bit must
// show up in its own getter alone.
TEST_F(CVSTTransportInfoTest, PlayStateComesFromItsFlagsWithoutValidityFlags)
{
    struct Case
    {
        VstInt32 flags;
        bool playing;
        bool cycle;
        bool recording;
    };
    Case const cases[] = {
        {0, false, false, false},
        {kVstTransportPlaying, true, false, false},
        {kVstTransportCycleActive, false, true, false},
        {kVstTransportRecording, false, false, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.flags);
        m_Host.timeInfo.flags = c.flags;
        CVSTTransportInfo transport(m_Effect);
        EXPECT_EQ(c.playing, transport.IsPlaying());
        EXPECT_EQ(c.cycle, transport.IsCycleActive());
        EXPECT_EQ(c.recording, transport.IsRecording());
    }
}

TEST_F(CVSTTransportInfoTest, SamplePositionRoundsHalfUpAndUnrepresentableOnesReadAsZero)
{
    struct Case
    {
        double samplePos;
        std::int64_t position;
    };
    // Adding 0.5 and truncating turns 1000.4 into 1000 and 1000.5 into 1001. 4.0e12 needs more
    // than 32 bits, while 1.0e19 lies beyond the 64-bit maximum of about 9.2e18 and so reads as
    // zero, like NaN and infinity.
    Case const cases[] = {
        {1000.4, 1000},
        {1000.5, 1001},
        {0.0, 0},
        // Truncation toward zero after adding 0.5: -0.7 + 0.5 gives 0, -1.7 + 0.5 gives -1.
        {-0.7, 0},
        {-1.7, -1},
        {4.0e12, 4000000000000},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {1.0e19, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.samplePos);
        m_Host.timeInfo.samplePos = c.samplePos;
        CVSTTransportInfo transport(m_Effect);
        EXPECT_EQ(c.position, transport.GetSamplePosition());
    }
}

TEST_F(CVSTTransportInfoTest, TimeInSecondsIsZeroWhenTheHostRateIsZero)
{
    // The position stays at 96000, so a plain division would give infinity instead of zero.
    m_Host.timeInfo.sampleRate = 0.0;
    CVSTTransportInfo transport(m_Effect);
    EXPECT_EQ(0.0, transport.GetTimeInSeconds());
}

TEST_F(CVSTTransportInfoTest, SMPTEIsReportedOnlyWhenTheHostMarksIt)
{
    m_Host.timeInfo.flags &= ~kVstSmpteValid;
    // A nonzero offset shows that the zero comes from the cleared flag and not from the data.
    m_Host.timeInfo.smpteOffset = 160;
    CVSTTransportInfo transport(m_Effect);
    EXPECT_EQ(0, transport.GetSMPTEFrameRate());
    EXPECT_EQ(0.0, transport.GetSMPTEOffset());

    m_Host.timeInfo.flags |= kVstSmpteValid;
    // The first reader has already made its one request, so a second is needed to see the flag.
    // 160 subframes at 80 to the frame are 2.0 frames.
    CVSTTransportInfo marked(m_Effect);
    EXPECT_DOUBLE_EQ(2.0, marked.GetSMPTEOffset());
}

TEST_F(CVSTTransportInfoTest, HostFrameRatesMapOntoFrameRateCodes)
{
    // Indexed by the host's rate number. The mapping is neither in order nor one to one: 3 gives 5
    // but 4 gives 4, and 0, 6 and 7 all give 1. Rates 12 and 13 have no code and give 0.
    int const expected[] = {1, 2, 3, 5, 4, 6, 1, 1, 7, 8, 9, 10, 0, 0};
    for (int hostRate = 0; hostRate < 14; ++hostRate)
    {
        SCOPED_TRACE(hostRate);
        m_Host.timeInfo.smpteFrameRate = hostRate;
        CVSTTransportInfo transport(m_Effect);
        EXPECT_EQ(expected[hostRate], transport.GetSMPTEFrameRate());
    }
    // Values just below and just above the table's range, and one far outside, go straight to the
    // static conversion, without a host record.
    for (int unknown : {-1, 14, 1000})
    {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(0, CVSTTransportInfo::ToFrameRateCode(unknown));
    }
}
}
}
