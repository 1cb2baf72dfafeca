#pragma once

#include "Platform/Locks/Lock.h"

// The checks of the lock table, in the builds that define VELA_LOCK_CHECKS (Debug and the
// sanitizer builds); elsewhere every call here is an empty inline function. Each thread keeps
// the locks it holds in a fixed table of its own (no allocation, no lock), and a take that
// breaks the order aborts at once with both locks' names and ranks, whether or not another
// thread ever takes them the other way. Source/LOCKS.md says what is checked.
namespace Platform::Locks
{
#ifdef VELA_LOCK_CHECKS
// Before a take that waits: aborts when the calling thread may not take `lock` now (its
// order under the locks it holds, the audio thread's entries). `instance` tells the same
// lock taken again from another lock of the same row.
// Thread: any.
void CheckTake(ELock lock, void const* instance);
// After any take that succeeded, a try's included: the thread holds it until NoteRelease.
// Thread: any.
void NoteHold(ELock lock, void const* instance);
// Thread: any. As the thread lets go of one of its holds.
void NoteRelease(ELock lock, void const* instance);
// The name of a lock that the calling thread holds and under which it must make no call that
// needs the host's answer; null when it holds none.
// Thread: any.
char const* HeldLockForbiddingHostCalls();
#else
inline void CheckTake(ELock, void const*) {}
inline void NoteHold(ELock, void const*) {}
inline void NoteRelease(ELock, void const*) {}
inline char const* HeldLockForbiddingHostCalls()
{
    return nullptr;
}
#endif

// Aborts with the host call's opcode and the lock that forbids it (HeldLockForbiddingHostCalls).
// Thread: any.
[[noreturn]] void AbortHostCallUnderLock(int opcode, char const* lockName);

// Whether the calling thread does the host's audio work for an effect now, in every build: the
// host wrapper's calls to the host and its parameters' listeners never wait there.
// Thread: any. No lock, no allocation but the thread's first use of its flags.
bool IsInAudioEntry();
// Whether the calling thread has processed an effect of this library (a CAudioEntryScope ran
// on it): one of the host's processing threads, which a host may change from block to block.
// Thread: any. No lock, no allocation but the thread's first use of its flags.
bool IsProcessingThread();

// Marks the calling thread as doing the host's audio work for its scope, and for good as a
// processing thread: the host's processing calls (processReplacing, processDoubleReplacing,
// effProcessEvents) and its parameter sets on a processing thread. In the checked builds a take
// there that waits for a lock that the table does not give the audio thread aborts. The thread's
// mark before the scope comes back at its end.
// Thread: audio.
class CAudioEntryScope
{
public:
    CAudioEntryScope();
    ~CAudioEntryScope();
    CAudioEntryScope(CAudioEntryScope const&) = delete;
    CAudioEntryScope& operator=(CAudioEntryScope const&) = delete;

private:
    bool const m_Previous;
};

// Marks the calling thread as not doing audio work for its scope, whatever it was doing: the
// host's other opcodes, which a host may call from inside a callback that the effect made during
// a processing call (an idle, a close of another effect). The mark before comes back at its end.
// Thread: any.
class CNonAudioEntryScope
{
public:
    CNonAudioEntryScope();
    ~CNonAudioEntryScope();
    CNonAudioEntryScope(CNonAudioEntryScope const&) = delete;
    CNonAudioEntryScope& operator=(CNonAudioEntryScope const&) = delete;

private:
    bool const m_Previous;
};
}
