// A host that takes its own lock in its callback (a host that looks up the calling effect's
// record in its list) and holds it on a worker thread across its call for the effect's state,
// while another of its threads loads a state into the effect: no thread of the plug-in calls
// the host while it holds the engine's state lock, which the worker's call waits for.
#include "CHostLock.h"
#include "HostedEffect.h"

#include "Platform/Locks/LockOrder.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"
#include "VSTTestHost/CHostedPlugin.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;
using Platform::VST2::VstInt32;
using CEngine = VelaExt::VSTPlugin::CVSTPlug::CEngine;

// How long the host's callback waits for its lock before it reports a deadlock and goes on
// without it, from then on without waiting (so that the test ends when the fault returns): far
// longer than the worker's call takes, also under the sanitizers on a loaded machine.
auto constexpr kDeadlockBound = std::chrono::seconds(10);
// How long the worker waits for the load's first edit call to reach the host.
auto constexpr kEditBound = std::chrono::seconds(20);

bool IsEdit(VstInt32 opcode)
{
    return opcode == Platform::VST2::audioMasterBeginEdit || opcode == Platform::VST2::audioMasterEndEdit ||
           opcode == Platform::VST2::audioMasterAutomate;
}

// An edit call as the host's callback saw it.
struct CSeenEdit
{
    VstInt32 m_Opcode = 0;
    VstInt32 m_Index = 0;
    bool m_OnLoader = false;
    bool m_UnderStateLock = false;
    bool m_AfterLoad = false;
};

// The worker takes the host's lock, waits for the first edit call of the load to enter the
// host's callback and asks for the effect's state with the lock held; the callback then gets
// the lock. A load that called the host with the state lock held would wait for the worker,
// which waits for the state lock.
TEST(CVSTPlugHostLockThreadsTest, AStateLoadOnAHostThreadCallsTheHostOnlyOnceItLetTheStateLockGo)
{
    struct Case
    {
        char const* m_Name;
        // The load runs inside another load of the same engine, as a preset's apply runs the
        // document's load inside its own.
        bool m_Nested;
    };
    Case const cases[] = {
        {"a state document loaded on a host thread", false},
        {"a load inside another load", true},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Name);
        VSTTestHost::CHostedPlugin plugin;
        std::string error;
        ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
        std::vector<char> const loaded = plugin.GetChunk(false);
        plugin.SetParameter(1, 0.3f);
        plugin.SetParameter(2, 0.1f);
        ASSERT_NE(loaded, plugin.GetChunk(false));
        Vela::Serialization::CXmlDataObject document("Preset");
        ASSERT_TRUE(document.ParseText(loaded.data(), static_cast<std::int32_t>(loaded.size())));
        CEngine& engine = EffectOf(plugin).GetEngine();

        CHostLock hostLock;
        std::mutex seenMutex;
        std::vector<CSeenEdit> seen;
        std::promise<void> editReachedHost;
        std::atomic<bool> editSeen{false};
        std::atomic<bool> deadlocked{false};
        std::atomic<bool> loadReturned{false};
        std::thread::id loaderId;
        plugin.Host().SetReaction(
            [&](VSTTestHost::CHostCall const& call)
            {
                if (!IsEdit(call.opcode))
                    return;
                {
                    std::lock_guard<std::mutex> const lock(seenMutex);
                    seen.push_back({call.opcode, call.index, std::this_thread::get_id() == loaderId,
                                    Platform::Locks::HoldsHostCalls(), loadReturned.load()});
                }
                if (!editSeen.exchange(true))
                    editReachedHost.set_value();
                if (!deadlocked.load() && !hostLock.Pass(kDeadlockBound))
                    deadlocked.store(true);
            });

        std::promise<void> hostLockHeld;
        std::thread worker(
            [&]
            {
                std::lock_guard<CHostLock> const lock(hostLock);
                hostLockHeld.set_value();
                if (editReachedHost.get_future().wait_for(kEditBound) != std::future_status::ready)
                    ADD_FAILURE() << "the load's edits never reached the host";
                else
                    EXPECT_FALSE(plugin.GetChunk(false).empty());
            });
        hostLockHeld.get_future().wait();
        std::thread loader(
            [&]
            {
                {
                    std::lock_guard<std::mutex> const lock(seenMutex);
                    loaderId = std::this_thread::get_id();
                }
                std::optional<CEngine::CStateLoadScope> outer;
                if (current.m_Nested)
                    outer.emplace(engine);
                EXPECT_TRUE(engine.DeSerializeFrom(document));
                outer.reset();
                loadReturned.store(true);
            });
        worker.join();
        loader.join();
        plugin.Host().SetReaction({});

        EXPECT_FALSE(deadlocked.load()) << "the host's callback waited for its lock held by the worker";
        EXPECT_EQ(loaded, plugin.GetChunk(false));
        // Each parameter's edit reaches the host whole and in order, on the loading thread, once
        // it let the state lock go and before its load returned.
        std::map<VstInt32, std::vector<VstInt32>> byIndex;
        for (CSeenEdit const& edit : seen)
        {
            SCOPED_TRACE(edit.m_Index);
            EXPECT_TRUE(edit.m_OnLoader);
            EXPECT_FALSE(edit.m_UnderStateLock);
            EXPECT_FALSE(edit.m_AfterLoad);
            byIndex[edit.m_Index].push_back(edit.m_Opcode);
        }
        for (VstInt32 const changed : {1, 2})
        {
            SCOPED_TRACE(changed);
            std::vector<VstInt32> const expected = {Platform::VST2::audioMasterBeginEdit,
                                                    Platform::VST2::audioMasterAutomate,
                                                    Platform::VST2::audioMasterEndEdit};
            EXPECT_EQ(expected, byIndex[changed]);
        }
        plugin.Close();
    }
}
}
}
