#pragma once

#include "Vela/DataModel/TBaseCaptureObjectLink.h"

namespace Vela::DataModel
{
// The link that copies the source's value into the target as it stands; whether the target
// keeps its own copy (of a function, a text) is the target's business.
template <class Source, class Target>
class TCaptureObjectLink : public TBaseCaptureObjectLink<Source, Target>
{
protected:
    using TBaseCaptureObjectLink<Source, Target>::TBaseCaptureObjectLink;

    void Update() override
    {
        Source* const source = this->GetSource();
        Target* const target = this->GetTarget();
        if (source != nullptr && target != nullptr)
            target->SetValue(source->GetValue());
    }
};
}
