/*
 * Registers with the skin model one action for each input and output CC setting whose identifier
 * the pre-parsed skin refers to. Each action wraps a command bound to that setting and to the
 * description of the parameter at the same index. The model gets plain pointers, while
 * m_SkinLifetimeObjects owns the actions.
 */
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/Audio/Plugin/IMIDIController.h"
#include "Vela/Audio/Plugin/SkinGUI/CMIDIAutomSetupCommand.h"
#include "Vela/DataModel/Objects/CAction.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Vela::Audio::Plugin
{
void CAudioPluginSkinGUI::PublishControlSetupActions(AppEngine::ISkinModelExposure& preParsedSkin)
{
    IMIDIController* const controller = m_Connections.GetMIDIController();
    if (controller == nullptr || m_TimedObjects.midiMessageProxy == nullptr)
        return;
    AppEngine::ISkinModel& skinModel = m_SkinWindow.GetSkinData().GetModel();

    auto const publish = [&](char const* prefix, Containers::IVector<IMIDICCSetting>& settings, auto* params,
                             Core::TIValue<bool>* useDefault, bool output)
    {
        // A setting without a parameter has no description to show: the lists are read only as
        // far as both go.
        int const count = params != nullptr ? std::min(settings.GetCount(), params->GetCount()) : 0;
        for (int i = 0; i < count; ++i)
        {
            // The index counts from zero, so the first input gives "Show_dsp.input0_ControlSetup".
            // A skin must use exactly this spelling, as no command or action is created for an
            // identifier it does not reference.
            std::string const identifier = "Show_" + std::string(prefix) + std::to_string(i) + "_ControlSetup";
            if (!preParsedSkin.IsReferenced(identifier.c_str()))
                continue;
            auto* const command = new CMIDIAutomSetupCommand(
                m_SkinWindow, m_GUILock, settings.GetAt(i), *m_TimedObjects.midiMessageProxy,
                params->GetAt(i).GetInfo(), m_SkinWindow.GetSkinData(), useDefault, output, m_ModelChangeRelay);
            auto action = std::make_unique<DataModel::Objects::CAction>(command, true);
            skinModel.AddAction(identifier.c_str(), action.get(), false);
            // Ownership moves only after the model has the pointer; the action itself stays at the
            // same address.
            m_SkinLifetimeObjects.push_back(std::move(action));
        }
    };
    publish("dsp.input", controller->GetInputSettings(), m_Connections.GetInputParams(),
            m_Connections.GetMIDIInputDefault(), false);
    publish("dsp.output", controller->GetOutputSettings(), m_Connections.GetOutputParams(),
            m_Connections.GetMIDIOutputDefault(), true);
}
}
