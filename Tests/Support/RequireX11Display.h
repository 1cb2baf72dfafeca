#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Vela::Testing
{
// Why the X11 tests cannot run here; empty when a display is there.
inline std::string GetMissingDisplayReason()
{
    if (char const* const missing = std::getenv("VELA_XVFB_MISSING"))
        return missing;
    char const* const display = std::getenv("DISPLAY");
    return display == nullptr || *display == '\0' ? "no DISPLAY (run the X11 tests through scripts/with-xvfb)" : "";
}
}

// Use at the top of a test body or SetUp: under CI a missing display fails the test, elsewhere
// it skips it with the reason.
#define VELA_REQUIRE_X11_DISPLAY()                                                                                     \
    if (std::string const reason = Vela::Testing::GetMissingDisplayReason(); !reason.empty())                          \
    {                                                                                                                  \
        if (std::getenv("CI") != nullptr)                                                                              \
            FAIL() << reason;                                                                                          \
        GTEST_SKIP() << reason;                                                                                        \
    }
