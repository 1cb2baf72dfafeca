#pragma once

#include "Vela/DataModel/Objects/IParamPositionMapper.h"
#include "Vela/Math/IFunction.h"

#include <memory>

namespace Vela::DataModel::Objects
{
// A mapping bent by a pair of mutually inverse functions of [0, 1]: the curve turns a
// position into a normalised value before it is scaled to the range, the inverse brings a
// normalised value back to a position ("Rate" spends most of its travel on low rates this
// way). Values are snapped to the parameter's type both ways. Immutable once built.
// Thread: any, as long as its functions may be evaluated there (the library's may).
class CFunctionPositionMapper : public virtual IParamPositionMapper
{
public:
    // Takes ownership of both functions; callers hand in clones of the shared library
    // instances. A null function is replaced by a private identity, so a faulty caller gets
    // a linear mapping instead of a crash.
    CFunctionPositionMapper(int type, Math::IFunction* curve, Math::IFunction* inverse, double min, double max);

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    // Same type, range and inverse range, with clones of both functions.
    IParamPositionMapper* Clone() const override;

    CFunctionPositionMapper(CFunctionPositionMapper const&) = delete;
    CFunctionPositionMapper& operator=(CFunctionPositionMapper const&) = delete;

private:
    CFunctionPositionMapper(int type, double min, double max, double inverseRange, Math::IFunction* curve,
                            Math::IFunction* inverse);

    int m_Type;
    double m_Min;
    double m_Max;
    double m_InverseRange;
    std::unique_ptr<Math::IFunction> m_Curve;
    std::unique_ptr<Math::IFunction> m_Inverse;
};
}
