#pragma once

#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "VSTTestHost/CHostedPlugin.h"

#include "Platform/VST2/AEffectOpcodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The built chorus plug-ins driven through the test host, as a host drives them, with the
// user's home and the XDG folders at a temporary folder so that no test reads or writes the
// real user's settings and presets. Libraries stay loaded while any of their effects lives.
class CHostedChorus : public ::testing::Test
{
protected:
    static constexpr float kSampleRate = 44100.0f;
    static constexpr int kBlockSize = 512;

    CHostedChorus()
    {
        m_Environment.Set("HOME", m_Home.GetPath());
        m_Environment.Set("XDG_CONFIG_HOME", m_Home / ".config");
        m_Environment.Set("XDG_DATA_HOME", m_Home / ".local/share");
        m_Environment.Set("XDG_CACHE_HOME", m_Home / ".cache");
        m_Environment.Unset("XDG_DOCUMENTS_DIR");
    }
    // A new effect of the library, opened and started; null (with a test failure) when the
    // library cannot be loaded.
    VSTTestHost::CHostedPlugin* Load(char const* path)
    {
        auto plugin = std::make_unique<VSTTestHost::CHostedPlugin>();
        std::string error;
        if (!plugin->Load(path, error))
        {
            ADD_FAILURE() << path << ": " << error;
            return nullptr;
        }
        plugin->Start(kSampleRate, kBlockSize);
        m_Plugins.push_back(std::move(plugin));
        return m_Plugins.back().get();
    }

    // Indices of the parameters that a host may set: all but the filter's outputs ("OUT:").
    static std::vector<int> GetInputParameters(VSTTestHost::CHostedPlugin& plugin)
    {
        std::vector<int> indices;
        for (int i = 0; i < plugin.GetParameterCount(); ++i)
        {
            if (plugin.GetParameterName(i).compare(0, 4, "OUT:") != 0)
                indices.push_back(i);
        }
        return indices;
    }

    static std::vector<float> GetParameters(VSTTestHost::CHostedPlugin& plugin)
    {
        std::vector<float> values;
        for (int index : GetInputParameters(plugin))
            values.push_back(plugin.GetParameter(index));
        return values;
    }

    // Every settable parameter away from its default, each to its own value; the bypass
    // (index 0) stays off so that the filter is heard.
    static void SetOtherValues(VSTTestHost::CHostedPlugin& plugin)
    {
        for (int index : GetInputParameters(plugin))
        {
            if (index != 0)
                plugin.SetParameter(index, 0.15f + 0.07f * static_cast<float>(index % 10));
        }
    }

    // The text that an opcode writes into a buffer, and what the opcode answered.
    static std::string GetText(VSTTestHost::CHostedPlugin& plugin, Platform::VST2::VstInt32 opcode,
                               Platform::VST2::VstInt32 index = 0, Platform::VST2::VstIntPtr value = 0,
                               Platform::VST2::VstIntPtr* answer = nullptr)
    {
        char buffer[256] = {};
        Platform::VST2::VstIntPtr const result = plugin.Dispatch(opcode, index, value, buffer);
        if (answer != nullptr)
            *answer = result;
        return buffer;
    }

private:
    // In this order: the effects go before the environment is put back and the folder removed.
    Vela::Testing::CTemporaryFolder m_Home;
    Vela::Testing::CScopedEnvironment m_Environment;
    std::vector<std::unique_ptr<VSTTestHost::CHostedPlugin>> m_Plugins;
};
