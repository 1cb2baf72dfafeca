#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CThreadEndSubscription.h"

#include <thread>
#include <unordered_map>

namespace VelaExt::VSTPlugin
{
// The state chunks that the effect handed to the host, one per thread that asked, however many
// threads ask. Hosts ask from several threads (autosave, loader, preset browser, a pool of
// workers), at once too, and each reads its text after the call returned: a thread's text stays
// valid until the same thread asks again or resumes the effect, or the effect closes. A host
// may read a worker's text after the worker ended (a save that a worker prepares and the main
// thread writes), so an ended thread's text stays until the next ask or resume from any thread,
// which frees it: a host that makes a thread per save leaves at most one text behind. Owned by
// CVSTPlug.
// Thread: any. Each call takes the chunk texts lock, a leaf; a thread that asked takes the
// thread-end subscriptions lock, then the texts lock, as it ends (Source/LOCKS.md).
class CChunkTexts
{
public:
    CChunkTexts();
    CChunkTexts(CChunkTexts const&) = delete;
    CChunkTexts& operator=(CChunkTexts const&) = delete;

    // Takes text over (array-new'ed; null for the empty text) as the calling thread's chunk and
    // frees the text that this thread was handed before and those of the threads that ended.
    // The text to hand out; size is its length with the NUL.
    char const* Keep(char* text, int& size);
    // Frees the calling thread's text and those of the threads that ended.
    void Release();
    // The number of threads whose text is kept, ended ones included.
    int GetCount() const;

private:
    struct SKept
    {
        Vela::Core::CCharString m_Text;
        // The thread that asked for it ended: the text goes at the next ask or release.
        bool m_Ended = false;
    };

    // Called as a thread that asked ends.
    void MarkEnded();
    // Frees the ended threads' texts; the caller holds m_Lock.
    void FreeEnded();

    mutable Vela::System::CCriticalSection m_Lock{Platform::Locks::ELock::ChunkTexts};
    // Each text stays where it is while other threads' entries come and go. A thread's id may
    // be reused once it ended: its entry goes before the new thread's first ask or release.
    std::unordered_map<std::thread::id, SKept> m_Texts;
    // Last, so that it goes first: no ending thread touches the texts as they go.
    Vela::System::CThreadEndSubscription m_ThreadEnds;
};
}
