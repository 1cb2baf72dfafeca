#pragma once

#include <cstdint>

namespace Vela::System
{
// Which folder a path leads to, links followed: two paths name the same folder exactly when
// their identities are equal. Lets a folder walk notice a link that leads back up its own path.
struct CFolderIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(CFolderIdentity const& other) const { return device == other.device && inode == other.inode; }
    bool operator!=(CFolderIdentity const& other) const { return !(*this == other); }

    // False, identity untouched, when the path leads to no folder.
    static bool Read(char const* path, CFolderIdentity& identity);
    // The same, and the time its entries last changed (one added, removed or renamed) in
    // nanoseconds since 1970, on the file system's clock, which moves in ticks of milliseconds.
    static bool Read(char const* path, CFolderIdentity& identity, std::int64_t& entriesChanged);
};
}
