#pragma once

#include "Vela/Core/TIConnect.h"
#include "Vela/DataModel/Controls/CBaseParamTextViewer.h"

namespace Vela::DataModel::Controls
{
// The parameter text of edit boxes; their widget owns it.
// Thread: GUI.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public Core::TIConnect<CParamObject>
{
public:
    explicit CParamTextControl(CParamObject& param);

    void Connect(CParamObject& param) override;
    void BeginCapture() override;
    // The typed text: shown and announced, parsed by the description (item names of an
    // enumeration, else a number of its type), limited to the range as it is now and
    // written; then the formatted value returns, announced again when it differs. A text
    // that Reads refuses writes nothing.
    void SetValue(char const* text) override;
    // Whether the text reads as a value of the parameter: the description reads it, and a
    // number is followed by nothing but white space and the unit.
    bool Reads(char const* text);
    void EndCapture() override;
    CParamObject& GetParam() override;

private:
    bool Read(char const* text, double& value);

    CParamObject* m_WritableParam;
};
}
