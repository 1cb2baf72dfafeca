#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/IConstValueIterator.h"

namespace Platform::System
{
struct FolderListing;
}

namespace Vela::System
{
// Walks the entry names of one folder in the order the file system lists them, "."
// and ".." included: callers skip what they do not want. The folder stays open from
// First until the walk passes its last entry, Reset is called or the walker goes.
class CDirectoryWalker : public virtual Vela::Containers::IConstValueIterator<char const*>
{
public:
    // Opens nothing yet.
    explicit CDirectoryWalker(char const* folder);
    ~CDirectoryWalker() override;
    CDirectoryWalker(CDirectoryWalker const&) = delete;
    CDirectoryWalker& operator=(CDirectoryWalker const&) = delete;

    // True while no folder is open: before First, past the last entry, and when the
    // folder could not be opened.
    bool IsEnd() const override;
    void Reset() override;
    void First() override;
    void Next() override;
    // The current entry's name; null when there is none.
    char const* GetValue() const override;

private:
    Platform::System::FolderListing* m_Listing = nullptr;
    char const* m_Entry = nullptr;
    Vela::Core::CCharString m_Folder;
};
}
