#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace Vela::Testing
{
// The symbols a shared library exports: the last field of each line of
// "<nm> -D --defined-only", nm being the toolchain's (CMAKE_NM).
inline std::set<std::string> DefinedDynamicSymbols(char const* nm, std::string const& library)
{
    std::set<std::string> names;
    std::string const command = std::string(nm) + " -D --defined-only '" + library + "'";
    FILE* const pipe = popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[1024];
    while (std::fgets(line, sizeof(line), pipe))
    {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        std::size_t const space = text.find_last_of(' ');
        names.insert(space == std::string::npos ? text : text.substr(space + 1));
    }
    EXPECT_EQ(0, pclose(pipe)) << command;
    return names;
}
}
