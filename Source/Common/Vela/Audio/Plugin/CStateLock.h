#pragma once

#include "Vela/System/CCriticalSection.h"

namespace Vela::Audio::Plugin
{
// An engine's state lock (CAudioPluginInternalsBase), recursive, that counts the holds of every
// engine's state lock on each thread: a host may hold a lock of its own across a call that waits
// for this one (the host's chunk) and take it in its callback, so the host wrapper holds its
// calls to the host while the calling thread holds a state lock, and sends them once the thread
// let the last one go (SetReleaseHook).
// Thread: any. Unlock must come from the thread that locked.
class CStateLock final : public Vela::Core::ILock
{
public:
    CStateLock() = default;
    CStateLock(CStateLock const&) = delete;
    CStateLock& operator=(CStateLock const&) = delete;

    void Lock() override;
    // Runs the release hook once the calling thread holds no state lock of any engine.
    void Unlock() override;

    // Whether the calling thread holds the state lock of any engine. No lock, no allocation
    // but the thread's first use of its counter: the audio thread asks too.
    static bool IsHeldByCurrentThread();
    // What runs on a thread right after it let go the last state lock that it held (null:
    // nothing). Set before the holds it is for; setting the same hook again changes nothing.
    static void SetReleaseHook(void (*hook)());

private:
    Vela::System::CCriticalSection m_Lock{Platform::Locks::ELock::State};
};
}
