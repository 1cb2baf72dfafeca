#include "Vela/Core/CCharStringTokenizer.h"

namespace Vela::Core
{
CCharStringTokenizer::CCharStringTokenizer(CCharString const& source, char separator)
    : m_Source(&source)
    , m_Separator(separator)
    , m_Position(0)
    , m_Direction(0)
    , m_End(false)
{
}

void CCharStringTokenizer::First()
{
    if (m_Source->GetLength() == 0)
    {
        Finish();
        return;
    }
    m_Direction = 1;
    m_End = false;
    SetToken(0, 0);
    if (m_Source->GetString()[0] == m_Separator)
    {
        // The first item is the empty one before the leading separator.
        m_Position = 0;
        return;
    }
    m_Position = -1;
    Next();
}

void CCharStringTokenizer::Next()
{
    // A walk that was never started starts here rather than one character in.
    if (m_Direction == 0 && !m_End)
    {
        First();
        return;
    }
    if (m_Direction == -1)
    {
        // The current token lies after m_Position: step over it first.
        m_Direction = 1;
        Next();
    }
    int const length = m_Source->GetLength();
    if (m_Position >= length)
    {
        Finish();
        return;
    }
    int const start = m_Position + 1;
    int end = m_Source->FindChar(m_Separator, start);
    if (end < 0 || end > length)
        end = length;
    m_Position = end;
    SetToken(start, end);
}

void CCharStringTokenizer::Last()
{
    int const length = m_Source->GetLength();
    if (length == 0)
    {
        Finish();
        return;
    }
    m_Direction = -1;
    m_End = false;
    m_Position = length;
    SetToken(0, 0);
    Previous();
}

void CCharStringTokenizer::Previous()
{
    if (m_Direction == 0 && !m_End)
    {
        Last();
        return;
    }
    if (m_Direction == 1)
    {
        // The current token lies before m_Position: step over it first.
        m_Direction = -1;
        Previous();
    }
    int const length = m_Source->GetLength();
    // From the end of a walk (or over a source that got shorter) the last item is next.
    if (m_Position > length)
        m_Position = length;
    if (m_Position < 0 || length == 0)
    {
        Finish();
        return;
    }
    m_Direction = -1;
    m_End = false;
    if (m_Position == 0)
    {
        // The empty item before a leading separator.
        SetToken(0, 0);
        m_Position = -1;
        return;
    }
    int const separator = m_Source->ReverseFindChar(m_Separator, m_Position - 1);
    SetToken(separator + 1, m_Position);
    m_Position = separator;
}

void CCharStringTokenizer::SetToken(int first, int end)
{
    Clear(false);
    AppendBytes(m_Source->GetString() + first, end - first, false);
}

void CCharStringTokenizer::Finish()
{
    m_Direction = 0;
    m_End = true;
    m_Position = m_Source->GetLength() + 1;
    SetToken(0, 0);
}
}
