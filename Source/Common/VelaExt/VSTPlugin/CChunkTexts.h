#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/System/CCriticalSection.h"

#include <array>
#include <cstdint>
#include <thread>

namespace VelaExt::VSTPlugin
{
// The state chunks that the effect handed to the host, one per thread that asked. Hosts ask
// from several threads (autosave, loader, preset browser), at once too, and each reads its text
// after the call returned: a thread's text stays valid until the same thread asks again or
// resumes the effect, or the effect closes. The store is bounded: once kThreads threads hold a
// text, a new thread's text replaces the one handed out longest ago. Owned by CVSTPlug.
// Thread: any. Each call takes the texts lock, inside which no other lock is taken.
class CChunkTexts
{
public:
    // More threads than a host asks for the state from.
    static constexpr int kThreads = 16;

    CChunkTexts() = default;
    CChunkTexts(CChunkTexts const&) = delete;
    CChunkTexts& operator=(CChunkTexts const&) = delete;

    // Takes text over (array-new'ed; null for the empty text) as the calling thread's chunk and
    // frees the text that this thread was handed before. The text to hand out; size is its
    // length with the NUL.
    char const* Keep(char* text, int& size);
    // Frees the calling thread's text.
    void Release();

private:
    struct CEntry
    {
        // A default id marks a free entry.
        std::thread::id thread;
        // When the text was handed out, in calls of Keep.
        std::uint64_t handedOut = 0;
        Vela::Core::CCharString text;
    };

    // The calling thread's entry, or null; under the lock.
    CEntry* Find();

    Vela::System::CCriticalSection m_Lock;
    std::array<CEntry, kThreads> m_Entries;
    std::uint64_t m_Calls = 0;
};
}
