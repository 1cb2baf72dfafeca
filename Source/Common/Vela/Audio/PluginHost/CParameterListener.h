#pragma once

#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/System/CLivenessToken.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/TAsyncCommand.h"

#include <memory>

namespace Vela::Audio::PluginHost
{
class CHostedParamsMapping;

// Watches one parameter of a hosted plug-in: its begin-capture, value-changed and end-capture
// events each post a call of the matching operation to the GUI thread, in the order of the
// events. A call runs only while the listener lives and the owner's liveness watch is alive,
// so nothing runs once the owner revoked its token. The owner keeps the listener and
// disconnects it before it dies.
// Thread: the events on any thread (they only post); everything else on the GUI thread.
class CParameterListener
{
public:
    using CHostedParam = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;

    // Subscribes to the parameter's three events; the invoker (borrowed, may be null: then the
    // events do nothing) is the GUI thread's.
    CParameterListener(CHostedParam& parameter, System::IThreadInvoker* invoker,
                       System::CLivenessToken::CWatch ownerWatch);
    virtual ~CParameterListener() = default;
    CParameterListener(CParameterListener const&) = delete;
    CParameterListener& operator=(CParameterListener const&) = delete;

    // Unsubscribes from the parameter and forgets it; calls already posted then find no
    // parameter.
    virtual void Disconnect();
    // Null once disconnected.
    CHostedParam* GetParameter() const { return m_Parameter; }

    // Deletes the listener: through the invoker's queue when there is one, so that the calls
    // of it already posted run first, else at once. A queue that drops the deletion unrun
    // deletes the listener too. The listener must be disconnected; its deletion touches nothing
    // but itself.
    static void Destroy(std::unique_ptr<CParameterListener> listener, System::IThreadInvoker* invoker);

protected:
    virtual void OnBeginCapture() {}
    virtual void OnValueChanged() {}
    virtual void OnEndCapture() {}

private:
    void RunBeginCapture();
    void RunValueChanged();
    void RunEndCapture();

    CHostedParam* m_Parameter;
    System::CLivenessToken::CWatch m_OwnerWatch;
    System::TAsyncCommand<CParameterListener> m_BeginCommand;
    System::TAsyncCommand<CParameterListener> m_ValueCommand;
    System::TAsyncCommand<CParameterListener> m_EndCommand;
    Core::CSubscription m_BeginSubscription;
    Core::CSubscription m_ValueSubscription;
    Core::CSubscription m_EndSubscription;
};

// One hosted parameter mirrored onto one skin control, one way: the control takes the hosted
// parameter's relative position (through both position mappers) and is captured while the
// hosted parameter is. A control the user drags while the hosted parameter is not being
// edited is left alone until the drag ends.
// Thread: GUI, but for the events (see CParameterListener).
class CLoadAudioPluginAction::CMappedParameter : public CParameterListener
{
public:
    // Begins the control's capture at once when the hosted parameter is being edited.
    CMappedParameter(CHostedParam& parameter, CParam& control, System::IThreadInvoker* invoker,
                     System::CLivenessToken::CWatch ownerWatch);
    ~CMappedParameter() override;

    // Also ends the control's capture when this listener began it, and forgets the control.
    void Disconnect() override;
    CParam* GetControl() const { return m_Control; }

protected:
    void OnBeginCapture() override;
    void OnValueChanged() override;
    void OnEndCapture() override;

private:
    void EndControlCapture();

    CParam* m_Control;
    bool m_Captured = false;
};

// Arms learning for one hosted parameter: while armed, any event of the parameter asks the
// mapping to map it onto the next free control.
// Thread: GUI, but for the events (see CParameterListener).
class CLoadAudioPluginAction::CParamLearner : public CParameterListener
{
public:
    CParamLearner(CHostedParam& parameter, System::IThreadInvoker* invoker, System::CLivenessToken::CWatch ownerWatch,
                  CHostedParamsMapping& mapping, int paramIndex, bool active);

    bool IsActive() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }

protected:
    void OnBeginCapture() override;
    void OnValueChanged() override;
    void OnEndCapture() override;

private:
    void Learn();

    CHostedParamsMapping& m_Mapping;
    int m_ParamIndex;
    bool m_Active;
};
}
