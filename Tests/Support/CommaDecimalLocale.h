#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace Vela::Testing
{
// Switches the process to a locale whose decimal separator is a comma (as a host may
// do) for the scope of a test, and back. Under CI a missing locale fails the test;
// elsewhere the test is skipped (scripts/install-deps generates the locale).
class CCommaDecimalLocale
{
public:
    CCommaDecimalLocale()
    {
        char const* current = std::setlocale(LC_ALL, nullptr);
        m_Previous = current != nullptr ? current : "C";
        for (char const* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        {
            if (std::setlocale(LC_ALL, name) != nullptr)
            {
                m_Active = true;
                return;
            }
        }
    }
    ~CCommaDecimalLocale() { std::setlocale(LC_ALL, m_Previous.c_str()); }

    // True when the locale is in force; otherwise the test should return at once.
    bool IsActive() const { return m_Active; }

    static bool MissingFailsTheRun() { return std::getenv("CI") != nullptr; }

private:
    std::string m_Previous;
    bool m_Active = false;
};
}

// Use at the top of a test body.
#define VELA_USE_COMMA_DECIMAL_LOCALE(scopeName)                                                                       \
    Vela::Testing::CCommaDecimalLocale scopeName;                                                                      \
    if (!scopeName.IsActive())                                                                                         \
    {                                                                                                                  \
        if (Vela::Testing::CCommaDecimalLocale::MissingFailsTheRun())                                                  \
            FAIL() << "no comma-decimal locale (run scripts/install-deps)";                                            \
        GTEST_SKIP() << "no comma-decimal locale (run scripts/install-deps)";                                          \
    }
