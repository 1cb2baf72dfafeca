#include "VelaExt/VSTPlugin/CChunkTexts.h"

#include "Vela/Core/CAutoLock.h"

namespace VelaExt::VSTPlugin
{
char const* CChunkTexts::Keep(char* text, int& size)
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    CEntry* entry = Find();
    if (entry == nullptr)
    {
        // A free entry counts as handed out at 0, before any text still held.
        entry = &m_Entries[0];
        for (CEntry& candidate : m_Entries)
        {
            if (candidate.handedOut < entry->handedOut)
                entry = &candidate;
        }
        entry->thread = std::this_thread::get_id();
    }
    entry->handedOut = ++m_Calls;
    entry->text.Clear(true);
    entry->text.Attach(text);
    size = entry->text.GetLength() + 1;
    return entry->text.GetString();
}

void CChunkTexts::Release()
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    if (CEntry* const entry = Find())
    {
        entry->text.Clear(true);
        entry->handedOut = 0;
        entry->thread = std::thread::id();
    }
}

CChunkTexts::CEntry* CChunkTexts::Find()
{
    std::thread::id const self = std::this_thread::get_id();
    for (CEntry& entry : m_Entries)
    {
        if (entry.thread == self)
            return &entry;
    }
    return nullptr;
}
}
