#include "RecordingEffect.h"

#include "Platform/VST2/AudioMasterOpcodes.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

namespace Platform::VST2::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// The hold condition: a lock that the calling thread says it holds.
thread_local bool t_Holding = false;

bool IsHolding()
{
    return t_Holding;
}

CCall HostCall(VstInt32 opcode, VstInt32 index = 0)
{
    return {"host " + std::to_string(opcode), index, 0, nullptr, 0.0f};
}

// One thread begins an edit while it holds its lock; another ends it while it holds its own,
// and lets go first: the end waits behind the begin, and the first thread delivers both in
// order. The calls of another effect that the second thread held do not wait.
TEST(AudioEffectThreadsTest, AnEffectsCallHeldOnAThreadThatLetGoFirstWaitsBehindItsEarlierCallsHeldElsewhere)
{
    std::vector<CCall> log;
    CFakeHost host(log);
    CRecordingEffect edited(CFakeHost::Callback, log);
    CRecordingEffect other(CFakeHost::Callback, log);
    edited.holdHostCallsWhile(&IsHolding);
    other.holdHostCallsWhile(&IsHolding);

    std::promise<void> begun;
    std::promise<void> ended;
    std::thread beginner(
        [&]
        {
            t_Holding = true;
            edited.beginEdit(2);
            begun.set_value();
            ended.get_future().wait();
            t_Holding = false;
            AudioEffect::DeliverHeldHostCalls();
        });
    begun.get_future().wait();
    std::thread ender(
        [&]
        {
            t_Holding = true;
            edited.endEdit(2);
            other.ioChanged();
            t_Holding = false;
            AudioEffect::DeliverHeldHostCalls();
        });
    ender.join();
    std::vector<CCall> const otherFirst = {HostCall(audioMasterIOChanged)};
    EXPECT_EQ(otherFirst, log);
    ended.set_value();
    beginner.join();

    std::vector<CCall> const expected = {HostCall(audioMasterIOChanged), HostCall(audioMasterBeginEdit, 2),
                                         HostCall(audioMasterEndEdit, 2)};
    EXPECT_EQ(expected, log);
}
}
}
}
