#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

#include <limits>

namespace Vela::CoreUtilities
{
CMemMessageLog::CMemMessageLog()
    : m_LevelLimit(std::numeric_limits<unsigned>::max())
    , m_Messages(0)
{
}

CMemMessageLog::~CMemMessageLog() = default;

void CMemMessageLog::AddMessage(unsigned type, char const* text, unsigned level)
{
    if (level > m_LevelLimit)
        return;
    int const index = m_Messages.GetCount();
    m_Messages.SetCount(index + 1, false);
    CMessage& message = m_Messages.GetData()[index];
    message.type = type;
    message.text = text;
    message.level = level;
}

void CMemMessageLog::Clear()
{
    KeepFirst(0);
}

void CMemMessageLog::RemoveMessages(unsigned type)
{
    CMessage* const messages = m_Messages.GetData();
    int kept = 0;
    for (int i = 0; i < m_Messages.GetCount(); ++i)
    {
        if (messages[i].type == type)
            continue;
        if (kept != i)
            messages[kept] = messages[i];
        ++kept;
    }
    KeepFirst(kept);
}

// Only messages within the limit are ever stored, so every record counts.
unsigned CMemMessageLog::GetMessageCount() const
{
    return static_cast<unsigned>(m_Messages.GetCount());
}

unsigned CMemMessageLog::GetMessagesCountByType(unsigned type) const
{
    unsigned count = 0;
    CMessage const* const messages = m_Messages.GetData();
    for (int i = 0; i < m_Messages.GetCount(); ++i)
    {
        if (messages[i].type == type)
            ++count;
    }
    return count;
}

void CMemMessageLog::KeepFirst(int count)
{
    // Records beyond the count stay constructed in the array: drop their texts now
    // rather than whenever the array is next reallocated.
    CMessage* const messages = m_Messages.GetData();
    for (int i = count; i < m_Messages.GetCount(); ++i)
        messages[i].text.Clear(true);
    m_Messages.SetCount(count, true);
}
}
