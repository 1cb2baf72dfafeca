#pragma once

namespace Vela::System
{
// Creates one folder, readable and writable by its owner only. True when it was
// created or a folder already stands at the path; false otherwise, also when the
// parent folder is missing (callers create a chain level by level) or a file of that
// name is in the way.
bool CreateFolder(char const* path);
// True when the path exists and is a folder (links followed).
bool IsFolder(char const* path);
// True when the path exists and is a regular file (links followed).
bool IsRegularFile(char const* path);
// True when anything exists at the path.
bool FileExists(char const* path);
}
