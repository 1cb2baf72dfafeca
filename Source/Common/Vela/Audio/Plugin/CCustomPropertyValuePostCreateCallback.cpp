#include "Vela/Audio/Plugin/CCustomPropertyValuePostCreateCallback.h"

#include "Vela/AppEngine/CAppNamedObjectsMTProxyFactory.h"
#include "Vela/Audio/DSP/IAudioInit.h"
#include "Vela/Audio/DSP/ISampleRate.h"
#include "Vela/Audio/Plugin/IPreferencesConnect.h"

namespace Vela::Audio::Plugin
{
CCustomPropertyValuePostCreateCallback::CCustomPropertyValuePostCreateCallback(IAudioPluginModel* model,
                                                                               DSP::CAudioSetup const* setup)
    : m_Model(model)
    , m_Setup(setup)
{
}

void CCustomPropertyValuePostCreateCallback::Execute(DataModel::Objects::IDynamicPropertyValue* value)
{
    if (value == nullptr)
        return;
    ConnectPreferences(*value);
    if (m_Setup == nullptr)
        return;

    auto* const rateFollower = static_cast<DSP::ISampleRate*>(value->GetProperty(Runtime::InterfaceGuid::ISampleRate));
    if (rateFollower != nullptr)
    {
        // A value that knows no rate yet (NaN) differs from every rate and is told one.
        if (rateFollower->GetSampleRate() != m_Setup->sampleRate)
            rateFollower->SetSampleRate(m_Setup->sampleRate);
    }

    auto* const audioInit = static_cast<DSP::IAudioInit*>(value->GetProperty(Runtime::InterfaceGuid::IAudioInit));
    if (audioInit != nullptr)
    {
        DSP::CAudioSetup const setup = *m_Setup;
        audioInit->InitAudio(setup);
    }
}

void CCustomPropertyValuePostCreateCallback::ConnectPreferences(DataModel::Objects::IDynamicPropertyValue& value)
{
    AppEngine::ISkinModel* const globalModel = m_Model != nullptr ? m_Model->GetGlobalModel() : nullptr;
    if (globalModel == nullptr)
        return;
    auto* const preferences =
        static_cast<IPreferencesConnect*>(value.GetProperty(Runtime::InterfaceGuid::IPreferencesConnect));
    if (preferences == nullptr)
        return;
    // The value makes the proxies it keeps during the call; they publish the global model's
    // changes at each read, since the value's thread has no invoker to post to.
    AppEngine::CAppNamedObjectsMTProxyFactory factory(globalModel, nullptr);
    preferences->ConnectPreferences(factory);
}
}
