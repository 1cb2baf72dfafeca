#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IUpdate.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/IParamTextViewer.h"
#include "Vela/DataModel/Objects/CParamDataToText.h"

#include <vector>

namespace Vela::DataModel::Controls
{
// The common part of the parameter text viewer and control: a formatter on a copy of the
// connected parameter's description ("{text_value} {unit}", with "%.1f", or "%.0f" for a
// boolean, integer or two-state parameter given to the constructor) and the cached text.
// The parameter is borrowed and must outlive the viewer or be replaced first.
// Thread: GUI.
class CBaseParamTextViewer : public virtual IParamTextViewer, public Core::IUpdate
{
public:
    // Notified exactly when the text changed.
    Core::IEventProvider& GetValueChangedEventProvider() override;
    // Valid until the next change.
    char const* GetValue() const override;
    CConstParamObject& GetParam() override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;
    // Formats the parameter's value again.
    void Update() override;

    // For the widget to set the template and number format; the text follows their changes.
    Objects::CParamDataToText& GetFormatter();

protected:
    explicit CBaseParamTextViewer(CConstParamObject& param);

    void ConnectParam(CConstParamObject& param);
    // Stores a text without notifying.
    void SetText(char const* text);
    void NotifyTextChanged();

private:
    void OnParamInfoChanged();
    // Follows m_Param instead of the param followed so far.
    void Subscribe();

    Objects::CParamDataToText m_Formatter;
    Core::CCharString m_Text;
    CConstParamObject* m_Param;
    Core::CEventProvider m_TextChanged;
    Core::CEventProvider m_BeginCapture;
    Core::CEventProvider m_EndCapture;
    Core::TCommand<CBaseParamTextViewer> m_ValueListener{&CBaseParamTextViewer::Update, this};
    Core::TCommand<Core::CEventProvider> m_BeginListener{&Core::CEventProvider::OnNotify, &m_BeginCapture};
    Core::TCommand<Core::CEventProvider> m_EndListener{&Core::CEventProvider::OnNotify, &m_EndCapture};
    Core::TCommand<CBaseParamTextViewer> m_InfoListener{&CBaseParamTextViewer::OnParamInfoChanged, this};
    Core::CSubscription m_FormatterSubscription;
    std::vector<Core::CSubscription> m_ParamSubscriptions;
};
}
