/*
 * Iterates over a folder through a platform listing, where an open listing is what marks the walk
 * as unfinished. First discards a walk in progress and reads the first entry through Next.
 */
#include "Vela/System/CDirectoryWalker.h"

#include "Platform/System/Folders.h"

namespace Vela::System
{
CDirectoryWalker::CDirectoryWalker(char const* folder)
    : m_Folder(folder)
{
}

CDirectoryWalker::~CDirectoryWalker()
{
    // A walk abandoned half way would otherwise leak its listing.
    Reset();
}

bool CDirectoryWalker::IsEnd() const
{
    return m_Listing == nullptr;
}

void CDirectoryWalker::Reset()
{
    Platform::System::CloseFolderListing(m_Listing);
    m_Listing = nullptr;
    m_Entry = nullptr;
}

void CDirectoryWalker::First()
{
    Reset();
    m_Listing = Platform::System::OpenFolderListing(m_Folder.GetString());
    if (m_Listing != nullptr)
        Next();
}

void CDirectoryWalker::Next()
{
    if (m_Listing == nullptr)
        return;
    m_Entry = Platform::System::ReadFolderEntry(m_Listing);
    // Closing at the last entry makes IsEnd true, also straight after First if nothing could be
    // read.
    if (m_Entry == nullptr)
        Reset();
}

char const* CDirectoryWalker::GetValue() const
{
    return m_Entry;
}
}
