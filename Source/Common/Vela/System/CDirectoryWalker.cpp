#include "Vela/System/CDirectoryWalker.h"

namespace Vela::System
{
CDirectoryWalker::CDirectoryWalker(char const* folder) : m_folder(folder)
{
}

CDirectoryWalker::~CDirectoryWalker()
{
    // A walk abandoned half way would otherwise leak its directory stream.
    Reset();
}

bool CDirectoryWalker::IsEnd() const
{
    return m_stream == nullptr;
}

void CDirectoryWalker::Reset()
{
    if (m_stream != nullptr)
        closedir(m_stream);
    m_stream = nullptr;
    m_entry = nullptr;
}

void CDirectoryWalker::First()
{
    Reset();
    m_stream = opendir(m_folder.GetString());
    if (m_stream != nullptr)
        Next();
}

void CDirectoryWalker::Next()
{
    if (m_stream == nullptr)
        return;
    m_entry = readdir(m_stream);
    if (m_entry == nullptr)
        Reset();
}

char const* CDirectoryWalker::GetValue() const
{
    return m_entry != nullptr ? m_entry->d_name : nullptr;
}
}
