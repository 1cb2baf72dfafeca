#pragma once

#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/TCaptureObjectLink.h"
#include "Vela/Math/IFunction.h"

namespace Vela::DataModel
{
extern template class TBaseCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                                             TICaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>>;
extern template class TCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                                         TICaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>>;
}

namespace Vela::DataModel::Objects
{
// Copies one curve into another; the target keeps its own clone of the function.
// Thread: one thread at a time, as every link.
class CCaptureCurveLink : public TCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>,
                                                    TICaptureObject<Math::IFunction const&, IConstCurveInfo>>
{
public:
    using CSource = TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>;
    using CTarget = TICaptureObject<Math::IFunction const&, IConstCurveInfo>;

    // Either end may be null.
    CCaptureCurveLink(CSource* source, CTarget* target);
};
}
