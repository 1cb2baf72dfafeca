#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/CParamDataToText.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TBaseCaptureObjectLink.h"

namespace Vela::DataModel
{
extern template class TBaseCaptureObjectLink<TIConstCaptureObject<double, Objects::IConstParamInfo>,
                                             TICaptureObject<char const*, Objects::IConstStringInfo>>;
}

namespace Vela::DataModel::Objects
{
// Keeps a string object equal to a parameter's text, formatted by an owned converter
// ("{text_value} {unit}" with "%.1f", no metric prefixes, until its owner changes it). A
// change of the source's description or of the converter rewrites the target, enabled or
// not, unless the link triggers on modify.
// Thread: one thread at a time, as every link.
class CCaptureParamToStringLink : public TBaseCaptureObjectLink<TIConstCaptureObject<double, IConstParamInfo>,
                                                                TICaptureObject<char const*, IConstStringInfo>>
{
public:
    using CSource = TIConstCaptureObject<double, IConstParamInfo>;
    using CTarget = TICaptureObject<char const*, IConstStringInfo>;

    // Either end may be null.
    CCaptureParamToStringLink(CSource* source, CTarget* target);

    // For the owner to set the format, template and flags.
    CParamDataToText& GetConverter();

protected:
    void Update() override;
    void OnSourceChanging() override;
    void OnSourceChanged() override;

private:
    void OnSourceInfoChanged();
    void OnConverterChanged();

    CParamDataToText m_Converter;
    Core::TCommand<CCaptureParamToStringLink> m_ConverterCommand{&CCaptureParamToStringLink::OnConverterChanged, this};
    Core::TCommand<CCaptureParamToStringLink> m_SourceInfoCommand{&CCaptureParamToStringLink::OnSourceInfoChanged,
                                                                  this};
    Core::CSubscription m_ConverterSubscription;
    Core::CSubscription m_SourceInfoSubscription;
};
}
