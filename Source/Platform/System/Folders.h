#pragma once

namespace Platform::System
{
// Creates one folder, readable, writable and searchable by its owner only. True when it
// was created or a folder already stands at the path; false otherwise: a null path, a
// missing parent folder, a file of that name in the way, no permission.
// Thread: any.
bool CreatePrivateFolder(char const* path);

// One folder's entries being listed; what it holds is the platform layer's own.
struct FolderListing;

// Opens the folder for listing; null for a null path and when it cannot be opened.
// The caller gives the listing back with CloseFolderListing.
// Thread: any; a listing is used by one thread at a time.
FolderListing* OpenFolderListing(char const* path);
// The next entry's name, "." and ".." included, in the order the file system keeps
// them; it stays valid until the next call on the listing. Null past the last entry.
// Thread: any; a listing is used by one thread at a time.
char const* ReadFolderEntry(FolderListing* listing);
// Closes the listing; null is ignored.
// Thread: any; a listing is used by one thread at a time.
void CloseFolderListing(FolderListing* listing);
}
