#pragma once

#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/TMultipleCaptureObjectLink.h"
#include "Vela/Math/IFunction.h"
#include "Vela/Math/TNFunctionsAggregate.h"

#include <memory>

namespace Vela::DataModel
{
extern template class TMultipleCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                                                 TICaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>>;
}

namespace Vela::DataModel::Objects
{
// Combines curves with a function operation (the sum until another is set): each target but
// the changed source receives f1(x) op f2(x) op ... over copies of the sources' curves,
// which the targets clone.
// Thread: one thread at a time, as every link.
class CMultipleCaptureCurveLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>,
                                        TICaptureObject<Math::IFunction const&, IConstCurveInfo>>
{
public:
    using CSource = TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>;
    using CTarget = TICaptureObject<Math::IFunction const&, IConstCurveInfo>;
    using COperation = Math::TNFunctionsAggregate<Math::IFunction>;

    // Starts with an empty sum.
    CMultipleCaptureCurveLink();

    // Replaces the operation with an empty copy of the prototype that owns what it will
    // hold, then refreshes when enabled and not triggered on modify. The prototype stays the
    // caller's; null is ignored.
    void SetOperation(COperation const* prototype);

protected:
    void Update(CSource* changed) override;

private:
    std::unique_ptr<COperation> m_Operation;
};
}
