#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Vela::Testing
{
// The file's bytes as they are; empty when it cannot be read.
inline std::string ReadFileText(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Creates or truncates the file and writes the bytes as they are.
inline void WriteFileText(std::string const& path, std::string const& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The names in the folder, sorted, without "." and "..": what a test checks was left behind.
inline std::vector<std::string> FolderEntryNames(std::string const& folder)
{
    std::vector<std::string> names;
    for (std::filesystem::directory_entry const& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
}
