#pragma once

#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/CParamValueToText.h"

namespace Vela::DataModel::Objects
{
// A converter that also knows the whole description of the parameter it shows, so that its
// template can name "{value}", "{unit}", "{min}", "{max}", "{default}", "{comment}",
// "{name}" and "{text_value}" (the parameter's own text for the value). Text viewers and
// the parameter-to-string link own one by value and hand it the description they show.
// Thread: one thread at a time.
class CParamDataToText : public CParamValueToText
{
public:
    // The description starts as a real parameter with no texts and the range 0..0.
    CParamDataToText(char const* numberFormat, bool useMetricPrefix, char const* textTemplate);
    CParamDataToText(CParamDataToText const&) = delete;
    CParamDataToText& operator=(CParamDataToText const&) = delete;

    // Copies the description and notifies the changed event. Owners call it whenever the
    // parameter they show is connected or its description changes.
    void SetParamInfo(IConstParamInfo const& info);
    IConstParamInfo const& GetParamInfo() const;

    // First the parameter's own converter, then the reading of the parameter's type.
    bool TextToValue(char const* text, double& value) const override;
    // The same settings with the default description: the owner sets its own.
    IParamValueToText* Clone() const override;

protected:
    bool AppendPlaceholder(char const* placeholder, int length, double value, Core::CCharString& output) const override;

private:
    CParamInfo m_ParamInfo;
};
}
