#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace Vela::Testing
{
// Sets or unsets environment variables for one test and puts back what was there.
// Not for tests that run threads: the environment is process-wide.
class CScopedEnvironment
{
public:
    CScopedEnvironment() = default;
    ~CScopedEnvironment()
    {
        for (auto const& [name, value] : m_Saved)
        {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    CScopedEnvironment(CScopedEnvironment const&) = delete;
    CScopedEnvironment& operator=(CScopedEnvironment const&) = delete;

    void Set(std::string const& name, std::string const& value)
    {
        Save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(std::string const& name)
    {
        Save(name);
        unsetenv(name.c_str());
    }

private:
    void Save(std::string const& name)
    {
        if (m_Saved.count(name) != 0)
            return;
        char const* const value = std::getenv(name.c_str());
        m_Saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> m_Saved;
};
}
