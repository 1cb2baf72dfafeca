#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace
{
// The names in "nm -D --defined-only" output: the last field of each line.
std::set<std::string> DefinedDynamicSymbols(std::string const& library)
{
    std::set<std::string> names;
    std::string const command = std::string(VELA_NM) + " -D --defined-only '" + library + "'";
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

TEST(PluginExportsTest, PluginBuiltFromATinyEffectExportsNothingButTheEntrySymbols)
{
    std::set<std::string> const expected = {"VSTPluginMain", "main_macho"};
    EXPECT_EQ(expected, DefinedDynamicSymbols(VELA_TINY_VST_EFFECT));
}
}
