#include "Vela/Audio/PluginHost/CParameterListener.h"

#include "Vela/Audio/PluginHost/CHostedParamsMapping.h"

#include <utility>

namespace Vela::Audio::PluginHost
{
namespace
{
// Deletes the listener it owns when it runs, or when the queue drops it unrun.
class CDeleteListenerCommand : public Core::ICommand
{
public:
    explicit CDeleteListenerCommand(std::unique_ptr<CParameterListener> listener)
        : m_Listener(std::move(listener))
    {
    }

    void Execute() override { m_Listener.reset(); }

private:
    std::unique_ptr<CParameterListener> m_Listener;
};
}

CParameterListener::CParameterListener(CHostedParam& parameter, System::IThreadInvoker* invoker,
                                       System::CLivenessToken::CWatch ownerWatch)
    : m_Parameter(&parameter)
    , m_OwnerWatch(std::move(ownerWatch))
    , m_BeginCommand({&CParameterListener::RunBeginCapture, this}, invoker)
    , m_ValueCommand({&CParameterListener::RunValueChanged, this}, invoker)
    , m_EndCommand({&CParameterListener::RunEndCapture, this}, invoker)
    , m_BeginSubscription(&parameter.GetBeginCaptureEventProvider(), &m_BeginCommand)
    , m_ValueSubscription(&parameter.GetValueChangedEventProvider(), &m_ValueCommand)
    , m_EndSubscription(&parameter.GetEndCaptureEventProvider(), &m_EndCommand)
{
}

void CParameterListener::Disconnect()
{
    // The providers hold their lock while they notify: once the subscriptions end, no event of
    // another thread reaches the commands any more.
    m_BeginSubscription.Reset();
    m_ValueSubscription.Reset();
    m_EndSubscription.Reset();
    m_Parameter = nullptr;
}

void CParameterListener::Destroy(std::unique_ptr<CParameterListener> listener, System::IThreadInvoker* invoker)
{
    if (invoker != nullptr)
        invoker->Post(new CDeleteListenerCommand(std::move(listener)), true);
}

void CParameterListener::RunBeginCapture()
{
    if (System::CLivenessToken::IsAlive(m_OwnerWatch))
        OnBeginCapture();
}

void CParameterListener::RunValueChanged()
{
    if (System::CLivenessToken::IsAlive(m_OwnerWatch))
        OnValueChanged();
}

void CParameterListener::RunEndCapture()
{
    if (System::CLivenessToken::IsAlive(m_OwnerWatch))
        OnEndCapture();
}

CLoadAudioPluginAction::CMappedParameter::CMappedParameter(CHostedParam& parameter, CParam& control,
                                                           System::IThreadInvoker* invoker,
                                                           System::CLivenessToken::CWatch ownerWatch)
    : CParameterListener(parameter, invoker, std::move(ownerWatch))
    , m_Control(&control)
    , m_Captured(parameter.IsCaptured())
{
    if (m_Captured)
        control.BeginCapture();
}

CLoadAudioPluginAction::CMappedParameter::~CMappedParameter()
{
    CMappedParameter::Disconnect();
}

void CLoadAudioPluginAction::CMappedParameter::Disconnect()
{
    CParameterListener::Disconnect();
    // No control stays captured by a gesture whose end this listener will not see.
    EndControlCapture();
    m_Control = nullptr;
}

void CLoadAudioPluginAction::CMappedParameter::OnBeginCapture()
{
    if (m_Control == nullptr)
        return;
    m_Captured = true;
    m_Control->BeginCapture();
}

void CLoadAudioPluginAction::CMappedParameter::OnValueChanged()
{
    CHostedParam* const parameter = GetParameter();
    // A control the user drags while the hosted parameter is not edited keeps the user's
    // value, and so does one whose capture someone else ended during the hosted gesture.
    if (parameter == nullptr || m_Control == nullptr || m_Control->IsCaptured() != m_Captured)
        return;
    m_Control->SetValue(CHostedParamsMapping::MapValue(*parameter, *m_Control));
}

void CLoadAudioPluginAction::CMappedParameter::OnEndCapture()
{
    EndControlCapture();
}

void CLoadAudioPluginAction::CMappedParameter::EndControlCapture()
{
    if (m_Control != nullptr && m_Captured)
        m_Control->EndCapture();
    m_Captured = false;
}

CLoadAudioPluginAction::CParamLearner::CParamLearner(CHostedParam& parameter, System::IThreadInvoker* invoker,
                                                     System::CLivenessToken::CWatch ownerWatch,
                                                     CHostedParamsMapping& mapping, int paramIndex, bool active)
    : CParameterListener(parameter, invoker, std::move(ownerWatch))
    , m_Mapping(mapping)
    , m_ParamIndex(paramIndex)
    , m_Active(active)
{
}

void CLoadAudioPluginAction::CParamLearner::OnBeginCapture()
{
    Learn();
}

void CLoadAudioPluginAction::CParamLearner::OnValueChanged()
{
    Learn();
}

void CLoadAudioPluginAction::CParamLearner::OnEndCapture()
{
    Learn();
}

void CLoadAudioPluginAction::CParamLearner::Learn()
{
    // A learner let go of with learn mode may still have calls queued: they learn nothing.
    if (!m_Active || GetParameter() == nullptr)
        return;
    m_Active = !m_Mapping.LearnFromHostedEdit(m_ParamIndex);
}
}
