#include "Vela/Core/CCharStringTokenizer.h"

namespace Vela::Core
{
CCharStringTokenizer::CCharStringTokenizer(CCharString const& source, char separator)
    : m_source(&source), m_separator(separator), m_position(0), m_direction(0), m_end(false)
{
}

void CCharStringTokenizer::First()
{
    if (m_source->GetLength() == 0)
    {
        Finish();
        return;
    }
    m_direction = 1;
    m_end = false;
    SetToken(0, 0);
    if (m_source->GetString()[0] == m_separator)
    {
        // The first item is the empty one before the leading separator.
        m_position = 0;
        return;
    }
    m_position = -1;
    Next();
}

void CCharStringTokenizer::Next()
{
    // A walk that was never started starts here rather than one character in.
    if (m_direction == 0 && !m_end)
    {
        First();
        return;
    }
    if (m_direction == -1)
    {
        // The current token lies after m_position: step over it first.
        m_direction = 1;
        Next();
    }
    int const length = m_source->GetLength();
    if (m_position >= length)
    {
        Finish();
        return;
    }
    int const start = m_position + 1;
    int end = m_source->FindChar(m_separator, start);
    if (end < 0 || end > length)
        end = length;
    m_position = end;
    SetToken(start, end);
}

void CCharStringTokenizer::Last()
{
    int const length = m_source->GetLength();
    if (length == 0)
    {
        Finish();
        return;
    }
    m_direction = -1;
    m_end = false;
    m_position = length;
    SetToken(0, 0);
    Previous();
}

void CCharStringTokenizer::Previous()
{
    if (m_direction == 0 && !m_end)
    {
        Last();
        return;
    }
    if (m_direction == 1)
    {
        // The current token lies before m_position: step over it first.
        m_direction = -1;
        Previous();
    }
    int const length = m_source->GetLength();
    // From the end of a walk (or over a source that got shorter) the last item is next.
    if (m_position > length)
        m_position = length;
    if (m_position < 0 || length == 0)
    {
        Finish();
        return;
    }
    m_direction = -1;
    m_end = false;
    if (m_position == 0)
    {
        // The empty item before a leading separator.
        SetToken(0, 0);
        m_position = -1;
        return;
    }
    int const separator = m_source->ReverseFindChar(m_separator, m_position - 1);
    SetToken(separator + 1, m_position);
    m_position = separator;
}

void CCharStringTokenizer::SetToken(int first, int end)
{
    Clear(false);
    AppendBytes(m_source->GetString() + first, end - first, false);
}

void CCharStringTokenizer::Finish()
{
    m_direction = 0;
    m_end = true;
    m_position = m_source->GetLength() + 1;
    SetToken(0, 0);
}
}
