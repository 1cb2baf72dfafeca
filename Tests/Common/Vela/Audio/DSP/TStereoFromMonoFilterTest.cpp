/*
 * Checks the stereo filter made of two mono voices and the parameter lists that go with it. A mono
 * list is doubled over a range of entries, with all left copies ahead of all right copies and the
 * entries outside the range kept single. For tail and latency a fake voice takes prepared numbers
 * while it is initialised, and the stereo filter has to combine them. The prepared numbers are
 * globals, because the stereo filter creates its voices itself and the test cannot hand them
 * anything.
 */
#include "Vela/Audio/DSP/TStereoFromMonoFilter.h"

#include "Vela/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/DSP/TMonoToStereoInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::Objects::CParamInfo;
using Vela::DataModel::Objects::IConstParamInfo;
using CParamsList = Vela::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo,
                                                            Vela::Containers::IConstVector<IConstParamInfo>>;
using CStereoParams =
    Vela::Audio::DSP::TMonoToStereoInfo<CParamInfo, IConstParamInfo, Vela::Containers::IConstVector<IConstParamInfo>>;

// Only the names are set, since the doubling tests compare nothing else.
CParamsList Named(std::vector<char const*> const& names)
{
    CParamsList list(static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        list.GetItem(static_cast<int>(i)).SetName(names[i]);
    return list;
}

std::vector<std::string> NamesOf(Vela::Containers::IConstVector<IConstParamInfo> const& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i).GetName());
    return names;
}

// Each voice takes its tail and latency, in the order the voices are initialised, from here.
std::vector<int> g_tails;
// Read at the same index as g_tails, so both need an entry for each voice that is initialised.
std::vector<int> g_latencies;
// Moves on with each voice that allocates its buffers; StereoTail sets it back to 0 before a new
// filter is initialised.
std::size_t g_nextVoice = 0;

// A voice with one input and one output that does nothing but report the tail and latency prepared
// for it.
class CFakeVoice : public Vela::Audio::DSP::CBaseCoreDSPFilter
{
public:
    Vela::Audio::DSP::IFilter* Clone() const override { return new CFakeVoice(*this); }
    Vela::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override
    {
        // Static, because the method returns a reference that has to stay valid after the call.
        static Vela::Audio::DSP::CFilterProductInfo const info("Maker", "Voice", "1.0", "", "", 0, "");
        return info;
    }
    Vela::Audio::DSP::IProcessInfo const& GetProcessInfo() const override
    {
        static Vela::Audio::DSP::CProcessInfo const info(1, 1);
        return info;
    }

protected:
    void AllocateBuffers() override
    {
        // Both lines use the same index; the increment stands in the second one so that the next
        // voice gets the next pair.
        m_TailLength = g_tails[g_nextVoice];
        m_Latency = g_latencies[g_nextVoice++];
    }
};

// Loads the globals, initialises a fresh stereo filter and returns its tail; the latency comes
// back through the last argument.
int StereoTail(std::vector<int> const& tails, std::vector<int> const& latencies, int& latency)
{
    g_tails = tails;
    g_latencies = latencies;
    g_nextVoice = 0;
    Vela::Audio::DSP::TStereoFromMonoFilter<CFakeVoice> stereo;
    stereo.Initialize(Vela::Audio::DSP::CProcessSetup(), 44100.0);
    latency = stereo.GetLatency();
    return stereo.GetTailLength();
}

TEST(TStereoFromMonoFilterTest, DoublesAListWithEveryLeftCopyFirst)
{
    // A last index of -1 stands for the end of the list, so 0 and -1 double every entry.
    CStereoParams const stereo(Named({"A", "B"}), 0, -1);
    EXPECT_EQ((std::vector<std::string>{"A (L)", "B (L)", "A (R)", "B (R)"}), NamesOf(stereo));
}

TEST(TStereoFromMonoFilterTest, DoublesOnlyTheRangeAndCutsItToTheList)
{
    struct Case
    {
        int first, last;
        std::vector<std::string> names;
    };
    // In the first case only B lies in the range 1 to 1, so A and C stay single around its two
    // copies. The range 2 to 1 is empty because its end lies before its start, which differs from
    // an end of -1.
    Case const cases[] = {
        {1, 1, {"A", "B (L)", "B (R)", "C"}},
        {0, 0, {"A (L)", "A (R)", "B", "C"}},
        {2, 9, {"A", "B", "C (L)", "C (R)"}},  // past the end: up to the last entry
        {-4, 0, {"A (L)", "A (R)", "B", "C"}}, // before the start: from the first
        {2, 1, {"A", "B", "C"}},               // an empty range copies the list
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        EXPECT_EQ(c.names, NamesOf(CStereoParams(Named({"A", "B", "C"}), c.first, c.last)));
    }
    EXPECT_EQ(0, CStereoParams(Named({}), 0, -1).GetCount());
}

TEST(TStereoFromMonoFilterTest, CopiesKeepEverythingButTheName)
{
    CParamsList mono(1);
    mono.GetItem(0) = CParamInfo(2, "Level", "dB", "How loud.", nullptr, nullptr, -10.0, 10.0, 3.0);
    CStereoParams const stereo(mono, 0, -1);
    // The list had one entry, so index 0 is the left copy and index 1 the right one.
    IConstParamInfo const& right = stereo.GetAt(1);
    EXPECT_STREQ("Level (R)", right.GetName());
    EXPECT_STREQ("dB", right.GetUnit());
    EXPECT_STREQ("How loud.", right.GetComment());
    EXPECT_EQ(3.0, right.GetDefault());
    EXPECT_EQ(10.0, right.GetMax());
    EXPECT_STREQ("Level", mono.GetAt(0).GetName());
}

TEST(TStereoFromMonoFilterTest, TailIsEndlessWhenEitherVoiceIsElseTheLonger)
{
    struct Case
    {
        std::vector<int> tails;
        std::vector<int> latencies;
        int tail;
        int latency;
    };
    // A tail of -1 means endless and wins even over a longer finite number; otherwise the larger
    // one counts, as 4096 over 100. The latency is the larger of the two in every case, as 7 over
    // 3.
    Case const cases[] = {
        {{4096, 4096}, {0, 0}, 4096, 0},
        {{100, 4096}, {7, 3}, 4096, 7},
        {{-1, 5}, {0, 9}, -1, 9},
        {{5, -1}, {0, 0}, -1, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.tail);
        int latency = 0;
        EXPECT_EQ(c.tail, StereoTail(c.tails, c.latencies, latency));
        EXPECT_EQ(c.latency, latency);
    }
}

TEST(TStereoFromMonoFilterTest, DescribesTwiceTheVoiceChannelsAndItsProduct)
{
    // The filter is not initialised here: its descriptions have to be available before any buffers
    // are.
    Vela::Audio::DSP::TStereoFromMonoFilter<CFakeVoice> const stereo;
    EXPECT_EQ(2, stereo.GetProcessInfo().GetInputs().GetCount());
    EXPECT_EQ(2, stereo.GetProcessInfo().GetOutputs().GetCount());
    EXPECT_STREQ("In", stereo.GetProcessInfo().GetInputs().GetAt(1).GetName());
    EXPECT_STREQ("Voice", stereo.GetProductInfo().GetName());
    EXPECT_EQ(0, stereo.GetExtraParamsInfo().GetCount());
}
}
}
