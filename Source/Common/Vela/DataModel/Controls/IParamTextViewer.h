#pragma once

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/TICaptureValue.h"

namespace Vela::DataModel::Controls
{
// One parameter's value as an observable text, for tooltips and text labels; its capture
// state is the parameter's.
class IParamTextViewer : public virtual TIConstCaptureValue<char const*>
{
public:
    virtual CConstParamObject& GetParam() = 0;
};

// The text that a text edit box also writes: a typed text is parsed and written to the
// parameter, and its gesture is the parameter's.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<char const*>
{
public:
    CParamObject& GetParam() override = 0;
};
}
