#include "Platform/System/UserFolders.h"

#include "Platform/System/FileContents.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform::System
{
namespace
{
// xdg-user-dirs writes some 600 bytes; the bound only keeps a device, a huge file or a link
// to one from holding the library's entry.
constexpr std::size_t kMostUserDirsBytes = 64 * 1024;

char* NewCopy(std::string const& text)
{
    char* const copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

bool IsAbsolute(char const* path)
{
    return path != nullptr && path[0] == '/';
}

// $HOME, or the password database's home folder when HOME is unset (a process
// started by a service); empty when neither gives an absolute path.
std::string HomeFolder()
{
    char const* const home = std::getenv("HOME");
    if (IsAbsolute(home))
        return home;
    long const suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        IsAbsolute(found->pw_dir))
        return found->pw_dir;
    return std::string();
}

std::string ConfigFolder(std::string const& home)
{
    char const* const config = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsolute(config))
        return config;
    return home.empty() ? std::string() : home + "/.config";
}

// The value of one line of user-dirs.dirs: written for the shell, either in double
// quotes (with '\' escaping the next character) or bare up to the first blank.
std::string Unquote(std::string const& value)
{
    std::string result;
    if (value.empty() || value[0] != '"')
    {
        std::size_t const end = value.find_first_of(" \t\r");
        return value.substr(0, end);
    }
    for (std::size_t i = 1; i < value.size() && value[i] != '"'; ++i)
    {
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        result += value[i];
    }
    return result;
}

// The text of user-dirs.dirs, read as every outside file is: a regular file within the bound,
// opened without waiting. Anything else there (a FIFO, a device, a folder, a link loop, a huge
// file) is ignored with one line on stderr; a missing file, the usual case, says nothing.
std::string ReadUserDirs(std::string const& configFolder, std::string const& home)
{
    std::string const path = configFolder + "/user-dirs.dirs";
    std::string text;
    struct stat entry;
    if (!ReadFileContents(path.c_str(), kMostUserDirsBytes, text) && lstat(path.c_str(), &entry) == 0)
        std::fprintf(
            stderr,
            "%s is ignored (not a readable regular file of at most 64 KB): the documents folder is %s/Documents\n",
            path.c_str(), home.c_str());
    return text;
}

// XDG_DOCUMENTS_DIR as the file sets it (its last setting, as the shell would see),
// with a leading $HOME expanded; empty when the file does not give an absolute folder.
std::string DocumentsFromUserDirs(std::string const& configFolder, std::string const& home)
{
    static char const kKey[] = "XDG_DOCUMENTS_DIR=";
    std::istringstream lines(ReadUserDirs(configFolder, home));
    std::string line;
    std::string folder;
    while (std::getline(lines, line))
    {
        std::size_t const start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, sizeof kKey - 1, kKey) != 0)
            continue;
        std::string value = Unquote(line.substr(start + sizeof kKey - 1));
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            value = home + value.substr(5);
        folder = IsAbsolute(value.c_str()) ? value : std::string();
    }
    return folder;
}
}

char* NewUserDocumentsFolder()
{
    std::string const home = HomeFolder();
    if (home.empty())
        return nullptr;
    std::string const configured = DocumentsFromUserDirs(ConfigFolder(home), home);
    return NewCopy(configured.empty() ? home + "/Documents" : configured);
}

char* NewUserConfigFolder()
{
    std::string const folder = ConfigFolder(HomeFolder());
    return folder.empty() ? nullptr : NewCopy(folder);
}
}
