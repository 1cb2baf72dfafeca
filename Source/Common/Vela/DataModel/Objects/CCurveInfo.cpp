/*
 * Describes a curve as two parameter axes stored by index in the base class, with x at 0 and y at
 * 1. Getters, setters and copies go through those indices, so the pairs passed to the base must
 * list x before y.
 */
#include "Vela/DataModel/Objects/CCurveInfo.h"

#include "Vela/Math/CConstantFunction.h"

namespace Vela::DataModel::Objects
{
namespace
{
constexpr std::size_t kXAxis = 0;
// Last, so that the constant default follows it.
constexpr std::size_t kYAxis = 1;
}

CCurveInfo::CCurveInfo(char const* name, char const* comment)
    : TAxesInfo(2, name, comment)
{
}

CCurveInfo::CCurveInfo(IConstCurveInfo const& other)
    : TAxesInfo({&other.GetXAxisInfo(), &other.GetYAxisInfo()}, other)
{
}

// The constructor taking the interface does not count as a copy constructor, so this one is
// declared as well. The cast selects that overload; without it the constructor would delegate to
// itself.
CCurveInfo::CCurveInfo(CCurveInfo const& other)
    : CCurveInfo(static_cast<IConstCurveInfo const&>(other))
{
}

CCurveInfo& CCurveInfo::operator=(IConstCurveInfo const& other)
{
    CopyFrom(other);
    return *this;
}

CCurveInfo& CCurveInfo::operator=(CCurveInfo const& other)
{
    CopyFrom(other);
    return *this;
}

IConstParamInfo const& CCurveInfo::GetXAxisInfo() const
{
    return GetAxis(kXAxis);
}

IConstObjectInfo const& CCurveInfo::GetXAxisObjectInfo() const
{
    return GetAxis(kXAxis);
}

IConstParamInfo const& CCurveInfo::GetYAxisInfo() const
{
    return GetAxis(kYAxis);
}

IConstObjectInfo const& CCurveInfo::GetYAxisObjectInfo() const
{
    return GetAxis(kYAxis);
}

void CCurveInfo::SetXAxisInfo(IConstParamInfo const& info)
{
    // Copies into the existing axis object, so references handed out by GetXAxisInfo stay valid
    // and show the new content.
    GetAxis(kXAxis).CopyFrom(info);
}

void CCurveInfo::SetYAxisInfo(IConstParamInfo const& info)
{
    GetAxis(kYAxis).CopyFrom(info);
}

CParamInfo& CCurveInfo::GetWritableXAxisInfo()
{
    return GetAxis(kXAxis);
}

CParamInfo& CCurveInfo::GetWritableYAxisInfo()
{
    return GetAxis(kYAxis);
}

void CCurveInfo::CopyFrom(IConstCurveInfo const& other)
{
    CopyDescription({&other.GetXAxisInfo(), &other.GetYAxisInfo()}, other);
}

// Returns a new object that the caller must take over. A y default of 0.7 gives a function that is
// 0.7 at every x.
Math::IFunction* CCurveInfo::MakeConstantFunction(double value) const
{
    return new Math::CConstantFunction(value);
}
}
