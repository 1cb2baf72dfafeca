#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ftw.h>
#include <string>
#include <unistd.h>

namespace Vela::Testing
{
// A fresh, empty folder under $TMPDIR (or /tmp) for one test, removed with
// everything in it when the test ends.
class CTemporaryFolder
{
public:
    CTemporaryFolder()
    {
        char const* const base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/vela-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
        EXPECT_FALSE(m_Path.empty()) << "no temporary folder";
    }
    ~CTemporaryFolder()
    {
        if (!m_Path.empty())
            nftw(m_Path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    CTemporaryFolder(CTemporaryFolder const&) = delete;
    CTemporaryFolder& operator=(CTemporaryFolder const&) = delete;

    std::string const& GetPath() const { return m_Path; }
    // The folder followed by '/' and the relative path.
    std::string operator/(std::string const& relative) const { return m_Path + "/" + relative; }

private:
    static int RemoveEntry(char const* path, struct stat const*, int, FTW*) { return remove(path); }

    std::string m_Path;
};
}
