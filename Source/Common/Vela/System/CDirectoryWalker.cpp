#include "Vela/System/CDirectoryWalker.h"

#include "Platform/System/Folders.h"

namespace Vela::System
{
CDirectoryWalker::CDirectoryWalker(char const* folder)
    : m_folder(folder)
{
}

CDirectoryWalker::~CDirectoryWalker()
{
    // A walk abandoned half way would otherwise leak its listing.
    Reset();
}

bool CDirectoryWalker::IsEnd() const
{
    return m_listing == nullptr;
}

void CDirectoryWalker::Reset()
{
    Platform::System::CloseFolderListing(m_listing);
    m_listing = nullptr;
    m_entry = nullptr;
}

void CDirectoryWalker::First()
{
    Reset();
    m_listing = Platform::System::OpenFolderListing(m_folder.GetString());
    if (m_listing != nullptr)
        Next();
}

void CDirectoryWalker::Next()
{
    if (m_listing == nullptr)
        return;
    m_entry = Platform::System::ReadFolderEntry(m_listing);
    if (m_entry == nullptr)
        Reset();
}

char const* CDirectoryWalker::GetValue() const
{
    return m_entry;
}
}
