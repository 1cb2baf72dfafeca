#include "Vela/Audio/Plugin/CCustomPropertyValuePostCreateCallback.h"

#include "Vela/Audio/DSP/IAudioInit.h"
#include "Vela/Audio/DSP/ISampleRate.h"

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
    if (value == nullptr || m_Setup == nullptr)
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
}
