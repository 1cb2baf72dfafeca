/*
 * Maps each asking thread's id to its text under one lock. A thread's end only flags its entry;
 * the next Keep or Release erases it.
 */
#include "VelaExt/VSTPlugin/CChunkTexts.h"

#include "Vela/Core/CAutoLock.h"

#include <iterator>

namespace VelaExt::VSTPlugin
{
CChunkTexts::CChunkTexts()
    : m_ThreadEnds([this] { MarkEnded(); })
{
}

char const* CChunkTexts::Keep(char* text, int& size)
{
    Vela::System::CThreadEndSubscription::MarkCallingThread();
    Vela::Core::CAutoLock const lock(&m_Lock);
    // Must precede the lookup: under a reused id, the new text would land in an entry still
    // flagged as ended and be freed by the next call.
    FreeEnded();
    Vela::Core::CCharString& kept = m_Texts[std::this_thread::get_id()].m_Text;
    kept.Clear(true);
    kept.Attach(text);
    // "abc" gives 4.
    size = kept.GetLength() + 1;
    return kept.GetString();
}

void CChunkTexts::Release()
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    FreeEnded();
    m_Texts.erase(std::this_thread::get_id());
}

void CChunkTexts::MarkEnded()
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    auto const found = m_Texts.find(std::this_thread::get_id());
    if (found != m_Texts.end())
        found->second.m_Ended = true;
}

void CChunkTexts::FreeEnded()
{
    for (auto kept = m_Texts.begin(); kept != m_Texts.end();)
        kept = kept->second.m_Ended ? m_Texts.erase(kept) : std::next(kept);
}

int CChunkTexts::GetCount() const
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    return static_cast<int>(m_Texts.size());
}
}
