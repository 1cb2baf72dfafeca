#pragma once

#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include <memory>

// The engine over a stereo chorus, connected to parameter objects as the host wrapper does; the
// GUI (taken over, may be null) as the product gives it.
class CChorusEngine
{
public:
    explicit CChorusEngine(Vela::Audio::Plugin::IPluginGUI* gui = nullptr)
        : m_Settings(nullptr)
    {
        Vela::Audio::Plugin::CAudioPluginDescription description;
        description.filter = new PluginsFilters::CStereoChorus();
        description.gui = gui;
        m_Engine = std::make_unique<Vela::Audio::Plugin::CAudioPluginInternalsBase>(description, m_Settings);
        Vela::Testing::FillHostParams(m_Inputs, m_Engine->GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine->GetExtraParamsInfo());
        m_Engine->Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
    }

    Vela::Audio::Plugin::CAudioPluginInternalsBase& Get() { return *m_Engine; }

private:
    Vela::Testing::CTestStaticSettings m_Settings;
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    std::unique_ptr<Vela::Audio::Plugin::CAudioPluginInternalsBase> m_Engine;
};
