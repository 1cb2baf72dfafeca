#pragma once

#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/DataModel/Objects/IParamInfo.h"

namespace Vela::DataModel::Objects
{
// The string through which a model file names the items of an enumeration parameter: each new
// text ("Sine;Triangle") becomes the description's converter, the first item standing for the
// description's minimum rounded. The description borrows the converter, so the builder must
// outlive every use of the description's converter; neither destructor touches the other.
// Thread: one thread at a time (the thread that owns the model).
class CParamTextEnumValueBuilderString : public CCaptureString
{
public:
    // Installs nothing until the first text.
    explicit CParamTextEnumValueBuilderString(IParamInfo& description);

    void StoreValue(char const* text) override;

private:
    CEnumToText m_EnumToText;
    IParamInfo* m_Description;
};
}
