#pragma once

#include "Platform/Locks/Lock.h"

#include <cstddef>

// Every lock that the plug-in's code takes, with its rank: Source/LOCKS.md's table, which a test
// compares with this one. A thread that holds a ranked lock takes only locks of a higher rank,
// or one that the holder's row names; a leaf ranks above all and takes only what its row names;
// the order of an unranked lock, and of the locks of a row that names itself, is learned.
namespace Platform::Locks
{
// At most this many locks named inside one row.
constexpr std::size_t kMaxInner = 8;

// What a row says of its lock besides its rank; LOCKS.md's "checks" column, word for word.
enum ELockFlag : unsigned
{
    // "recursive": the thread that holds it takes it again without waiting.
    kRecursive = 1u << 0,
    // "audio": the host's audio thread waits for it inside its calls (the processing entries and
    // effProcessEvents).
    kAudio = 1u << 1,
    // "holds host calls": no call that needs the host's answer is made while a thread holds it,
    // and the notifications are held until the thread let go of the last such lock.
    kHoldsHostCalls = 1u << 2,
    // "set-up": inside a set-up scope (CSetUpScope) the thread's hold of it orders nothing.
    kSetUp = 1u << 3,
};

struct SLockRow
{
    ELock m_Lock;
    // As LOCKS.md writes it in bold.
    char const* m_Name;
    // 1 for the first; 0 for a leaf, which ranks above every ranked lock; -1 for a lock that is
    // not ranked, whose order the check learns as it runs.
    int m_Rank;
    // ELockFlag's.
    unsigned m_Flags;
    // The locks that the table lets a thread take while it holds this one, besides the order. A
    // row that names itself is a group of locks whose order among themselves the check learns.
    ELock m_Inner[kMaxInner];
    std::size_t m_InnerCount;

    constexpr bool Has(ELockFlag flag) const { return (m_Flags & flag) != 0; }
};

// In ELock's order.
constexpr SLockRow kLockTable[] = {
    {ELock::GUI, "the GUI lock", 1, kRecursive | kHoldsHostCalls, {}, 0},
    {ELock::EditorInvokerExecution, "an editor invoker's execution lock", 2, kRecursive, {}, 0},
    {ELock::History, "the history lock", 3, kRecursive, {}, 0},
    {ELock::State, "the state lock", 4, kRecursive | kHoldsHostCalls, {}, 0},
    {ELock::Editor, "the editor lock", 5, kRecursive, {}, 0},
    {ELock::ViewInvokerExecution, "a view's invoker execution lock", 6, kRecursive, {ELock::ViewInvokerExecution}, 1},
    {ELock::FileJobEnds, "the file jobs' ends lock", 7, kRecursive, {}, 0},
    {ELock::Processing, "the processing lock", 8, kRecursive | kAudio | kSetUp, {}, 0},
    {ELock::InputObjects, "the input objects lock", 9, kRecursive | kAudio, {}, 0},
    {ELock::OutputObjects, "the output objects lock", 9, kRecursive, {}, 0},
    {ELock::InputFactoryList, "an input factory's list lock", 10, kRecursive, {}, 0},
    {ELock::Filter, "the filter lock", 10, kRecursive | kAudio, {}, 0},
    {ELock::Presets, "the presets lock", 11, kRecursive, {}, 0},
    {ELock::ChunkTexts, "the chunk texts lock", 0, kRecursive, {}, 0},
    {ELock::ThreadEndSubscriptions, "the thread-end subscriptions lock", 0, 0, {ELock::ChunkTexts}, 1},
    {ELock::EditorSize, "the editor bridge's size lock", 0, 0, {}, 0},
    {ELock::PublishedState, "the published state lock", 0, kRecursive, {}, 0},
    {ELock::PresetListings, "the preset listings lock", 0, kRecursive, {}, 0},
    {ELock::DefaultSkinFile, "the default skin file lock", 0, kRecursive, {}, 0},
    {ELock::GlobalModelSave, "the global model's save lock", 0, kRecursive, {}, 0},
    {ELock::CaptureProxies,
     "the capture proxies' locks",
     0,
     kRecursive,
     {ELock::CaptureProxies, ELock::InputObjects, ELock::OutputObjects, ELock::InputFactoryList, ELock::GUITables,
      ELock::InvokerPending, ELock::PlatformTables},
     7},
    {ELock::MessageLoop, "the message loop's locks", 0, kRecursive, {ELock::MessageLoop}, 1},
    {ELock::InvokerPending, "an invoker's pending lock", 0, kRecursive, {ELock::InvokerLink, ELock::PlatformTables}, 2},
    {ELock::InvokerLink, "the invokers' link lock", 0, 0, {}, 0},
    {ELock::GUITables,
     "the GUI's table locks",
     0,
     kRecursive,
     {ELock::GUITables, ELock::PlatformTables, ELock::ProcessTables},
     3},
    {ELock::PlatformTables, "the platform's table locks", 0, 0, {ELock::PlatformTables}, 1},
    {ELock::ProcessTables, "the process-wide table locks", 0, 0, {ELock::ProcessTables}, 1},
    {ELock::HostedLoad, "the hosted plug-ins' load lock", 0, kRecursive, {}, 0},
    {ELock::HostedFolder, "a hosted plug-in's folder lock", 0, kRecursive, {}, 0},
    {ELock::FileJobs,
     "the file jobs' lock",
     0,
     kRecursive,
     {ELock::MessageLoop, ELock::InvokerPending, ELock::GUITables, ELock::PlatformTables},
     4},
    {ELock::LoopThreadShare,
     "the shared loop thread's lock",
     0,
     kRecursive,
     {ELock::MessageLoop, ELock::PlatformTables},
     2},
    {ELock::Event, "an event's lock", -1, kRecursive, {}, 0},
    {ELock::Run, "a run's lock", -1, kRecursive, {}, 0},
    {ELock::DefaultSettingsValues, "the default settings' value locks", -1, kRecursive, {}, 0},
};

constexpr SLockRow const& RowOf(ELock lock)
{
    return kLockTable[static_cast<std::size_t>(lock)];
}

constexpr bool IsInOrder()
{
    for (std::size_t i = 0; i < sizeof(kLockTable) / sizeof(kLockTable[0]); ++i)
    {
        if (static_cast<std::size_t>(kLockTable[i].m_Lock) != i)
            return false;
    }
    return static_cast<std::size_t>(ELock::DefaultSettingsValues) + 1 == sizeof(kLockTable) / sizeof(kLockTable[0]);
}
static_assert(IsInOrder(), "one row per lock, in ELock's order");
}
