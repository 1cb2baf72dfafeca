#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// A folder under the system's temporary folder for the files a benchmark reads, removed with
// all it holds when the object goes (at the program's end for a static one). When no folder can
// be made nothing is written, and reading the paths fails the benchmark that needs them.
class CTemporaryFolder
{
public:
    // The folder's name is the prefix, "-" and a random part ("vela-skin" gives vela-skin-XXXXXX).
    explicit CTemporaryFolder(char const* prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Folder = pattern;
    }
    ~CTemporaryFolder()
    {
        std::error_code ignored;
        if (!m_Folder.empty())
            std::filesystem::remove_all(m_Folder, ignored);
    }
    CTemporaryFolder(CTemporaryFolder const&) = delete;
    CTemporaryFolder& operator=(CTemporaryFolder const&) = delete;

    bool IsMade() const { return !m_Folder.empty(); }
    // The path of a file or folder below this one ("parts/definitions.xml").
    std::string Path(std::string const& name) const { return (m_Folder / name).string(); }
    // The text as the whole file of that name; nothing without a folder.
    void Write(std::string const& name, std::string const& text) const
    {
        if (IsMade())
            std::ofstream(m_Folder / name) << text;
    }

private:
    std::filesystem::path m_Folder;
};
