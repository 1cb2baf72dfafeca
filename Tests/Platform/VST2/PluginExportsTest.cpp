/*
 * Compares the dynamic symbols a built plug-in defines with exactly two entry names, so an extra
 * or lost one fails.
 */
#include "Support/DynamicSymbols.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
TEST(PluginExportsTest, PluginBuiltFromATinyEffectExportsNothingButTheEntrySymbols)
{
    std::set<std::string> const expected = {"VSTPluginMain", "main_macho"};
    EXPECT_EQ(expected, Vela::Testing::DefinedDynamicSymbols(VELA_NM, VELA_TINY_VST_EFFECT));
}
}
}
