#pragma once

#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"

#include <sys/stat.h>

#include <string>

// A temporary folder standing in for the user's home for one test: HOME points at it and
// the XDG variables are unset, so Documents is <home>/Documents and the preferences root
// <home>/.config.
class CTemporaryHome
{
public:
    CTemporaryHome()
    {
        m_Environment.Set("HOME", m_Folder.GetPath());
        m_Environment.Unset("XDG_CONFIG_HOME");
        m_Environment.Unset("XDG_DOCUMENTS_DIR");
    }

    std::string const& GetPath() const { return m_Folder.GetPath(); }
    std::string operator/(std::string const& relative) const { return m_Folder / relative; }
    Vela::Testing::CScopedEnvironment& GetEnvironment() { return m_Environment; }

    static bool IsPrivateFolder(std::string const& path)
    {
        struct stat info
        {
        };
        return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 0777) == 0700;
    }
    static bool Exists(std::string const& path)
    {
        struct stat info
        {
        };
        return stat(path.c_str(), &info) == 0;
    }

private:
    Vela::Testing::CTemporaryFolder m_Folder;
    Vela::Testing::CScopedEnvironment m_Environment;
};
