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
// valid until the same thread asks again or resumes the effect, or the effect closes. A
// thread's text goes when the thread ends, so that a host that makes a thread per save leaves
// nothing behind. Owned by CVSTPlug.
// Thread: any. Each call takes the chunk texts lock, a leaf; a thread that asked takes the
// thread-end subscriptions lock, then the texts lock, as it ends (Source/LOCKS.md).
class CChunkTexts
{
public:
    CChunkTexts();
    CChunkTexts(CChunkTexts const&) = delete;
    CChunkTexts& operator=(CChunkTexts const&) = delete;

    // Takes text over (array-new'ed; null for the empty text) as the calling thread's chunk and
    // frees the text that this thread was handed before. The text to hand out; size is its
    // length with the NUL.
    char const* Keep(char* text, int& size);
    // Frees the calling thread's text.
    void Release();
    // The number of threads whose text is kept.
    int GetCount() const;

private:
    mutable Vela::System::CCriticalSection m_Lock{Platform::Locks::ELock::ChunkTexts};
    // Each text stays where it is while other threads' entries come and go.
    std::unordered_map<std::thread::id, Vela::Core::CCharString> m_Texts;
    // Last, so that it goes first: no ending thread touches the texts as they go.
    Vela::System::CThreadEndSubscription m_ThreadEnds;
};
}
