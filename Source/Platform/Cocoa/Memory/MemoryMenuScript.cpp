/*
 * Queues scripted menu answers, first in, first out: choices and dismissals share one queue and
 * differ only by a flag, and an empty queue yields nullopt.
 */
#include "Platform/Cocoa/Memory/MemoryMenuScript.h"

namespace Platform::Cocoa
{
void CMemoryMenuScript::Choose(std::vector<int> path, double wait)
{
    MenuScriptEntry entry;
    entry.m_Path = std::move(path);
    entry.m_Wait = wait;
    m_Entries.push_back(std::move(entry));
}

void CMemoryMenuScript::Dismiss(double wait)
{
    MenuScriptEntry entry;
    entry.m_Dismiss = true;
    entry.m_Wait = wait;
    m_Entries.push_back(std::move(entry));
}

void CMemoryMenuScript::Reset()
{
    m_Entries.clear();
    m_Records.clear();
    m_InputDriven = false;
}

std::optional<MenuScriptEntry> CMemoryMenuScript::TakeEntry()
{
    if (m_Entries.empty())
        return std::nullopt;
    // The move leaves a hollowed-out entry at the front, so the pop has to follow before anything
    // else reads the queue.
    MenuScriptEntry entry = std::move(m_Entries.front());
    m_Entries.pop_front();
    return entry;
}
}
