#pragma once

#include "Platform/Locks/Lock.h"

// The checks of the lock table, in the builds that define VELA_LOCK_CHECKS (Debug and the
// sanitizer builds), and the hold of the host's calls, in every build. Each thread keeps the
// locks it holds in a fixed table of its own (no allocation, no lock), and a take that breaks the
// order aborts at once with both locks' names and ranks, whether or not another thread ever takes
// them the other way, and one that closes a circle of orders names the locks of the circle.
// Source/LOCKS.md says what is checked.
namespace Platform::Locks
{
#ifdef VELA_LOCK_CHECKS
// Before a take that waits, a bounded wait's included: aborts when the calling thread may not
// take `lock` now (its order under the locks it holds by the ranks, or a circle that its new
// order closes with the orders learned and the ranks; the audio thread's entries). `instance`
// tells the same lock taken again from another lock of the same row, and one lock of a row whose
// order is learned from another.
// Thread: any. No lock, no allocation, no wait; a new order's walk reads the learned order's
// fixed tables.
void CheckTake(ELock lock, void const* instance);
// As a lock goes: the order learned of it is forgotten, so that a lock made later at the same
// address starts with none.
// Thread: any.
void NoteGone(ELock lock, void const* instance);
// Before a call that needs the host's answer: aborts, naming the opcode and the lock, while the
// calling thread holds a lock that holds host calls.
// Thread: any.
void CheckHostQuery(int opcode);
#else
inline void CheckTake(ELock, void const*) {}
inline void NoteGone(ELock, void const*) {}
inline void CheckHostQuery(int) {}
#endif

// After any take that succeeded, a try's included: the thread holds it until NoteRelease.
// Thread: any. No lock, no allocation.
void NoteHold(ELock lock, void const* instance);
// Right after the thread let go of one of its holds (the lock is free for others already). When
// that was the last hold of a lock that holds host calls, runs the release hook.
// Thread: any.
void NoteRelease(ELock lock, void const* instance);

// Whether the calling thread holds a lock whose row holds host calls (the GUI lock, a state
// lock), in every build: the host wrapper holds its notifications meanwhile.
// Thread: any. No lock, no allocation: the audio thread asks too.
bool HoldsHostCalls();
// What runs on a thread right after it let go of the last lock that held its host calls (null:
// nothing); the host wrapper delivers there the calls it held meanwhile. Setting the same hook
// again changes nothing.
// Thread: any, before the holds it is for.
void SetHostCallsReleaseHook(void (*hook)());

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

// Marks the calling thread as setting up an effect that no other thread knows yet (its defaults
// loaded at its construction) for its scope: the thread's hold of `lock`, the effect's lock whose
// row says "set-up" (its processing lock, as its takes note it), orders nothing there, since no
// other thread can wait for it. Every other lock, another effect's too, keeps its order. Scopes
// nest.
// Thread: host.
class CSetUpScope
{
public:
    explicit CSetUpScope(void const* lock);
    ~CSetUpScope();
    CSetUpScope(CSetUpScope const&) = delete;
    CSetUpScope& operator=(CSetUpScope const&) = delete;

    // Whether a scope of the calling thread sets up `lock`.
    // Thread: any. No lock, no allocation.
    static bool Frees(void const* lock);

private:
    void const* const m_Lock;
    CSetUpScope const* const m_Previous;
};
}
