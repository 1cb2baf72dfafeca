/*
 * Records calls instead of loading anything: each Apply appends one line to a log that several
 * presets can share, so its order is the order of application, and always reports success.
 */
#pragma once

#include "Vela/Audio/Plugin/IPreset.h"

#include <string>
#include <utility>
#include <vector>

namespace Vela::Audio::Plugin::Testing
{
// A preset that writes its name into the log when applied.
class CLoggingPreset : public IPreset
{
public:
    CLoggingPreset(std::string name, std::vector<std::string>& log)
        : m_Name(std::move(name))
        , m_Log(log)
    {
    }
    char const* GetName() const override { return m_Name.c_str(); }
    CPresetResult Apply() override
    {
        m_Log.push_back("apply " + m_Name);
        return {true, {}};
    }

private:
    std::string m_Name;
    // Held by reference, so the caller's vector must outlive the preset.
    std::vector<std::string>& m_Log;
};
}
