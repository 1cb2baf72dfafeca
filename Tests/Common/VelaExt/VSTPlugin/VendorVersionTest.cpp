#include "VelaExt/VSTPlugin/VendorVersion.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
TEST(VendorVersionTest, VersionTextsGiveTheHostsNumber)
{
    struct Case
    {
        char const* text;
        int version;
    };
    Case const cases[] = {
        {"4.1", 4100},
        {"4.12", 4120},
        {"4.05", 4050},
        {"4.1.2", 4120},
        {"7", 7000},
        {"", 0},
        {nullptr, 0},
        {"4.0", 4000},
        {"4.", 4000},
        {"10.2.3.4", 10234},
        // Parts that do not start with digits count as 0; what follows the digits is ignored.
        {"x.5", 500},
        {"4.1b", 4100},
        {"4.beta", 4000},
        // A fifth part has no place left: the scale has run out.
        {"1.2.3.4.5", 1234},
        // Far beyond the host's 32-bit number: saturated, never wrapped.
        {"99999999999.1", 2147483647},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(c.version, VelaExt::VSTPlugin::ParseVendorVersion(c.text));
    }
}
}
}
