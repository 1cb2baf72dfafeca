/*
 * Feeds the sources' curves into one function operation and hands the result to the targets. The
 * operation is filled only for the length of an Update and is empty between calls.
 */
#include "Vela/DataModel/Objects/CMultipleCaptureCurveLink.h"

#include "Vela/Math/TFunctionsOperation.h"

namespace Vela::DataModel
{
template class TMultipleCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>,
                                          TICaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>>;
}

namespace Vela::DataModel::Objects
{
namespace
{
constexpr std::int32_t kOwnsFunctions = 1;
}

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : m_Operation(std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>>(0, kOwnsFunctions))
{
}

void CMultipleCaptureCurveLink::SetOperation(COperation const* prototype)
{
    if (prototype == nullptr)
        return;
    m_Operation.reset(prototype->CloneAggregate());
    // Whatever the clone brought along is dropped first, so ownership applies only to the curves
    // that Update puts in.
    m_Operation->SetCount(0);
    m_Operation->SetOwnership(kOwnsFunctions);
    Refresh();
}

void CMultipleCaptureCurveLink::Update(CSource* changed)
{
    CItems const& sources = GetSources();
    m_Operation->SetCount(static_cast<int>(sources.size()));
    int index = 0;
    // The operation owns its functions, so it gets clones. All are taken before the first target
    // is written, so a target that is also a source cannot alter the result.
    for (CItem const& item : sources)
        m_Operation->SetFunction(index++, item.source->GetValue().Clone());
    for (CTarget* target : GetTargets())
    {
        if (!IsSame(target, changed))
            target->SetValue(*m_Operation);
    }
    m_Operation->SetCount(0);
}
}
