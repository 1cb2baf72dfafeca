#include "RecordingEffect.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/VstEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::VST2::Testing
{
namespace
{
namespace VELA_TEST_FILE
{

// What the host heard, and on which thread.
struct CHeard
{
    VstInt32 opcode = 0;
    VstInt32 index = 0;
    std::thread::id thread;

    bool operator==(CHeard const& other) const
    {
        return opcode == other.opcode && index == other.index && thread == other.thread;
    }
};

std::ostream& operator<<(std::ostream& stream, CHeard const& heard)
{
    return stream << "opcode " << heard.opcode << ", index " << heard.index << ", thread " << heard.thread;
}

// A host that records each call with its thread; a begin of index kBlockingIndex blocks its
// callback until the test lets it go, as a host's slow callback does.
constexpr VstInt32 kBlockingIndex = 7;
std::mutex s_HeardMutex;
std::vector<CHeard> s_Heard;
std::promise<void>* s_Entered = nullptr;
std::shared_future<void> s_Released;

VstIntPtr RecordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float)
{
    if (opcode == audioMasterVersion)
        return 2400;
    {
        std::lock_guard<std::mutex> const lock(s_HeardMutex);
        s_Heard.push_back({opcode, index, std::this_thread::get_id()});
    }
    if (opcode == audioMasterBeginEdit && index == kBlockingIndex)
    {
        s_Entered->set_value();
        s_Released.wait();
    }
    return 0;
}

std::vector<CHeard> Heard()
{
    std::lock_guard<std::mutex> const lock(s_HeardMutex);
    return s_Heard;
}

class AudioEffectThreadsTest : public testing::Test
{
protected:
    AudioEffectThreadsTest()
    {
        s_Heard.clear();
        s_Entered = &m_Entered;
        s_Released = m_Release.get_future().share();
    }
    ~AudioEffectThreadsTest() override { s_Entered = nullptr; }

    std::vector<CCall> m_Log;
    CRecordingEffect m_Effect{&RecordingHost, m_Log};
    std::promise<void> m_Entered;
    std::promise<void> m_Release;
};

// One thread holds an edit of the effect under its lock; meanwhile another thread's calls of the
// same effect, plain or inside the audio entries, reach the host at once on that thread, and the
// first thread's calls reach it on the first thread once it let go.
TEST_F(AudioEffectThreadsTest, EachThreadsCallsReachTheHostOnThatThreadWhileAnotherHoldsCallsOfTheSameEffect)
{
    std::promise<void> held;
    std::promise<void> letGo;
    std::thread holder(
        [&]
        {
            SetHoldingHostCalls(true);
            m_Effect.beginEdit(2);
            m_Effect.setParameterAutomated(2, 0.5f);
            held.set_value();
            letGo.get_future().wait();
            SetHoldingHostCalls(false);
            AudioEffect::DeliverHeldHostCalls();
        });
    held.get_future().wait();

    std::thread::id const self = std::this_thread::get_id();
    m_Effect.ioChanged();
    m_Effect.m_OnCall = [this] { m_Effect.setParameterAutomated(3, 0.25f); };
    float* channels[2] = {};
    VstEvents events = {};
    AEffect* const record = m_Effect.getAeffect();
    record->processReplacing(record, channels, channels, 16);
    record->dispatcher(record, effProcessEvents, 0, 0, &events, 0.0f);
    std::vector<CHeard> const ownFirst = {
        {audioMasterIOChanged, 0, self}, {audioMasterAutomate, 3, self}, {audioMasterAutomate, 3, self}};
    EXPECT_EQ(ownFirst, Heard());

    letGo.set_value();
    holder.join();
    std::vector<CHeard> all = ownFirst;
    std::thread::id const holderThread = Heard().back().thread;
    EXPECT_NE(self, holderThread);
    all.push_back({audioMasterBeginEdit, 2, holderThread});
    all.push_back({audioMasterAutomate, 2, holderThread});
    EXPECT_EQ(all, Heard());
}

// The second effect's calls, held in the first one's idle, never reach the host once the host
// closed it, and do not keep it: closed on the holding thread, it goes at once; closed on
// another thread, at the end of the holding thread's next host call of any effect.
TEST_F(AudioEffectThreadsTest, AnEffectClosedWhileAnotherEffectsCallHoldsItsCallsDropsThemAndGoes)
{
    auto* const firstEditor = new CRecordingEditor(&m_Effect, m_Log);
    m_Effect.setEditor(firstEditor);
    AEffect* const first = m_Effect.getAeffect();
    for (bool const elsewhere : {false, true})
    {
        SCOPED_TRACE(elsewhere ? "closed on another thread" : "closed on the holding thread");
        bool destroyed = false;
        std::vector<CCall> secondLog;
        auto* const second = new CRecordingEffect(&RecordingHost, secondLog, &destroyed);
        AEffect* const secondRecord = second->getAeffect();
        firstEditor->m_OnIdle = [second]
        {
            SetHoldingHostCalls(true);
            second->beginEdit(1);
            second->endEdit(1);
            SetHoldingHostCalls(false);
            AudioEffect::DeliverHeldHostCalls();
        };
        first->dispatcher(first, effEditIdle, 0, 0, nullptr, 0.0f);
        firstEditor->m_OnIdle = nullptr;
        EXPECT_FALSE(destroyed);
        if (elsewhere)
        {
            std::thread closing([secondRecord]
                                { secondRecord->dispatcher(secondRecord, effClose, 0, 0, nullptr, 0.0f); });
            closing.join();
            EXPECT_FALSE(destroyed);
            first->dispatcher(first, effEditIdle, 0, 0, nullptr, 0.0f);
        }
        else
        {
            secondRecord->dispatcher(secondRecord, effClose, 0, 0, nullptr, 0.0f);
        }
        EXPECT_TRUE(destroyed);
        std::vector<CCall> const closed = {{"close"}};
        EXPECT_EQ(closed, secondLog);
        EXPECT_TRUE(Heard().empty());
    }
}

// A host's callback on one thread blocks (it writes to disk, waits for its GUI thread): another
// thread that held a call of the same effect delivers it itself, without waiting.
TEST_F(AudioEffectThreadsTest, AThreadDeliversItsHeldCallsWhileAnotherThreadsCallbackOfTheSameEffectBlocks)
{
    std::thread slow(
        [this]
        {
            SetHoldingHostCalls(true);
            m_Effect.beginEdit(kBlockingIndex);
            SetHoldingHostCalls(false);
            AudioEffect::DeliverHeldHostCalls();
        });
    m_Entered.get_future().wait();

    // On a thread of its own, so that a wait for the blocked callback fails the test rather than
    // hanging it.
    std::future<void> delivered = std::async(std::launch::async,
                                             [this]
                                             {
                                                 SetHoldingHostCalls(true);
                                                 m_Effect.endEdit(1);
                                                 SetHoldingHostCalls(false);
                                                 AudioEffect::DeliverHeldHostCalls();
                                             });
    bool const ownDelivered = delivered.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    std::vector<CHeard> const whileBlocked = Heard();
    m_Release.set_value();
    slow.join();
    delivered.wait();

    EXPECT_TRUE(ownDelivered);
    ASSERT_EQ(2u, whileBlocked.size());
    EXPECT_EQ(kBlockingIndex, whileBlocked[0].index);
    EXPECT_EQ(audioMasterEndEdit, whileBlocked[1].opcode);
}
}
}
}
