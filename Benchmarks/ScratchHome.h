#pragma once

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>

// The plug-ins create their user folders and read their settings under HOME: a benchmark that
// loads them keeps them away from the user's own, in a folder removed when the object goes.
// Made before any plug-in loads; child processes forked meanwhile share it.
class CScratchHome
{
public:
    CScratchHome()
    {
        char folder[] = "/tmp/vela-plugin-benchmark-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return;
        m_Path = folder;
        setenv("HOME", m_Path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_Path + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_Path + "/.local/share").c_str(), 1);
    }
    ~CScratchHome()
    {
        if (!m_Path.empty())
            nftw(m_Path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    CScratchHome(CScratchHome const&) = delete;
    CScratchHome& operator=(CScratchHome const&) = delete;

private:
    static int RemoveEntry(char const* path, struct stat const*, int, FTW*) { return std::remove(path); }

    std::string m_Path;
};
