#pragma once

#include "Vela/AppEngine/ICustomActionFactory.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"

namespace Vela::Audio::PluginHost
{
// Makes the load-plugin actions of the skin elements "load_plugin_action". The plug-in's GUI
// keeps one for as long as it lives, registered (not owned) with its skin window's model
// factory, and hands it the references of each skin it builds before the skin's pre-parse:
// every action takes those of its build. It keeps no message log.
// Thread: the one that loads the skin (GUI).
class CLoadAudioPluginActionFactory : public AppEngine::ICustomActionFactory
{
public:
    static constexpr char kTypeName[] = "load_plugin_action";

    explicit CLoadAudioPluginActionFactory(CLoadAudioPluginReferences const& references);

    // The references of the skin about to be built.
    void SetReferences(CLoadAudioPluginReferences const& references) { m_References = references; }
    CLoadAudioPluginReferences const& GetReferences() const { return m_References; }

    // Keeps nothing; answers null.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    // Reads the element's attributes: "sample_rate_param_id" and "max_block_size_param_id"
    // default to "dsp.sample_rate" and "dsp.max_block_size" when absent or empty, and the three
    // lists are split at ';'. Never fails.
    std::unique_ptr<AppEngine::ICustomAction> CreateAction(
        Containers::IConstNamedAttributes const& attributes) const override;

private:
    CLoadAudioPluginReferences m_References;
};
}
