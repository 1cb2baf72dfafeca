#pragma once

#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/ProductUnit.h"

// The linked product's engine, without an editor, connected to host parameters of its own as a
// host connects it: what the product unit's checks read the edition's contract from.
class CConnectedProductEngine
{
public:
    explicit CConnectedProductEngine(Vela::Audio::Plugin::CAudioPluginInternalsBase::IStaticSettings& settings)
        : m_Engine(Describe(), settings)
    {
        Vela::Testing::FillHostParams(m_Inputs, m_Engine.GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine.GetExtraParamsInfo());
        m_Engine.Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
    }

    Vela::Audio::Plugin::CAudioPluginInternalsBase& Get() { return m_Engine; }
    Vela::Testing::CHostParams const& GetInputs() const { return m_Inputs; }

private:
    static Vela::Audio::Plugin::CAudioPluginDescription Describe()
    {
        using namespace Vela::Audio::Plugin;
        CAudioPluginDescription description;
        description.filter = CreatePluginFilter();
        description.productInfo = GetPluginProductInfo();
        description.packageInfo = GetPluginPackageInfo();
        description.options = GetPluginOptions();
        return description;
    }

    // Declared before the engine, which holds them from its connection to its end.
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    Vela::Audio::Plugin::CAudioPluginInternalsBase m_Engine;
};
