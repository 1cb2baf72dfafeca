#pragma once

#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include "SkinGUIFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Vela::Audio::Plugin::Testing
{
// Data paths whose default skin is an empty skin of the test's, with a user presets folder of
// the test's.
class CSkinPaths : public Vela::Testing::CNoDataPaths
{
public:
    using CNoDataPaths::CNoDataPaths;
    char const* GetDefaultSkinFilePath() const override { return skin.c_str(); }
    char const* GetUserPresetsPath() const override { return presets.c_str(); }

    static inline std::string skin;
    static inline std::string presets;
};

// A stereo chorus engine with its editor open in the host window.
class CEditedChorus
{
public:
    explicit CEditedChorus(Platform::ObjC::Object* hostView)
    {
        CAudioPluginDescription description;
        description.filter = new PluginsFilters::CStereoChorus();
        gui = new CTestSkinGUI();
        gui->GetSkinWindow().SetShowReport(false);
        description.gui = gui;
        description.fileWorker = &fileWorker;
        m_Engine = std::make_unique<CAudioPluginInternalsBase>(description, m_Settings);
        Vela::Testing::FillHostParams(m_Inputs, m_Engine->GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine->GetExtraParamsInfo());
        m_Engine->Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
        EXPECT_TRUE(gui->Open(hostView));
    }
    ~CEditedChorus() { gui->Close(); }
    CEditedChorus(CEditedChorus const&) = delete;
    CEditedChorus& operator=(CEditedChorus const&) = delete;

    // Each parameter to a point of its range of its own.
    void MoveParams(double fraction)
    {
        int const count = m_Inputs.GetCount();
        for (int i = 0; i < count; ++i)
        {
            auto& param = m_Inputs.GetAt(i);
            double const min = param.GetInfo().GetMin();
            double const max = param.GetInfo().GetMax();
            param.SetValue(min + (max - min) * fraction * (i + 1) / (count + 1));
        }
    }
    // The text of the host's chunk.
    std::string Chunk() const
    {
        Vela::Serialization::CXmlDataObject document("Preset");
        char* text = nullptr;
        if (!m_Engine->SaveState(document) || !document.PrintText(text))
            return "";
        return Vela::Core::CCharString(text, true).GetString();
    }

    CAudioPluginInternalsBase& Engine() { return *m_Engine; }

    // The engine's file worker, which the test runs by hand; it outlives the engine.
    Vela::Testing::CQueuedInvoker fileWorker;
    // Owned by the engine.
    CTestSkinGUI* gui = nullptr;

private:
    TAudioPluginConfig<CSkinPaths> m_Settings{nullptr};
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    std::unique_ptr<CAudioPluginInternalsBase> m_Engine;
};
}
