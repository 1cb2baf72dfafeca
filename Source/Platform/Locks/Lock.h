#pragma once

// Every lock that the plug-in's code takes, by its row of the lock table (LockTable.h,
// Source/LOCKS.md): each lock is made with its row.
namespace Platform::Locks
{
enum class ELock
{
    GUI,
    EditorInvokerExecution,
    History,
    State,
    Editor,
    ViewInvokerExecution,
    FileJobEnds,
    Processing,
    InputObjects,
    OutputObjects,
    InputFactoryList,
    Filter,
    Presets,
    ChunkTexts,
    ThreadEndSubscriptions,
    EditorSize,
    PublishedState,
    PresetListings,
    DefaultSkinFile,
    GlobalModelSave,
    CaptureProxies,
    MessageLoop,
    InvokerPending,
    InvokerLink,
    GUITables,
    PlatformTables,
    ProcessTables,
    HostedLoad,
    HostedFolder,
    FileJobs,
    LoopThreadShare,
    // Not ranked: a lock held while others' code runs under it (an event's listeners, a posted
    // call, a timer) ranks after the locks its poster holds and before those the code takes,
    // which differs from one to the next; the check sees only the locks around it.
    Event,
    Run,
    DefaultSettingsValues,
};
}
