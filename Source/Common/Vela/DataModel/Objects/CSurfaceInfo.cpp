/*
 * Gives the three axes of the generic axes description their x, y and z names. The accessors and
 * axis setters reach an axis through its index constant, while construction and copying pass the
 * axes as a list in that same order. Both assignments end in CopyFrom.
 */
#include "Vela/DataModel/Objects/CSurfaceInfo.h"

#include "Vela/Math/CConstantBinaryFunction.h"

namespace Vela::DataModel::Objects
{
namespace
{
constexpr std::size_t kXAxis = 0;
constexpr std::size_t kYAxis = 1;
// Last, so that the constant default follows it.
constexpr std::size_t kZAxis = 2;
}

// The count must cover the indices 0 to 2 used by the accessors.
CSurfaceInfo::CSurfaceInfo(char const* name, char const* comment)
    : TAxesInfo(3, name, comment)
{
}

// The list order must match the index constants. All three entries have the same type, so a
// swapped pair would still compile and describe the wrong axis.
CSurfaceInfo::CSurfaceInfo(IConstSurfaceInfo const& other)
    : TAxesInfo({&other.GetXAxisInfo(), &other.GetYAxisInfo(), &other.GetZAxisInfo()}, other)
{
}

// The cast selects the interface constructor; without it this constructor would delegate to
// itself.
CSurfaceInfo::CSurfaceInfo(CSurfaceInfo const& other)
    : CSurfaceInfo(static_cast<IConstSurfaceInfo const&>(other))
{
}

CSurfaceInfo& CSurfaceInfo::operator=(IConstSurfaceInfo const& other)
{
    CopyFrom(other);
    return *this;
}

CSurfaceInfo& CSurfaceInfo::operator=(CSurfaceInfo const& other)
{
    CopyFrom(other);
    return *this;
}

IConstParamInfo const& CSurfaceInfo::GetXAxisInfo() const
{
    return GetAxis(kXAxis);
}

IConstObjectInfo const& CSurfaceInfo::GetXAxisObjectInfo() const
{
    return GetAxis(kXAxis);
}

IConstParamInfo const& CSurfaceInfo::GetYAxisInfo() const
{
    return GetAxis(kYAxis);
}

IConstObjectInfo const& CSurfaceInfo::GetYAxisObjectInfo() const
{
    return GetAxis(kYAxis);
}

IConstParamInfo const& CSurfaceInfo::GetZAxisInfo() const
{
    return GetAxis(kZAxis);
}

IConstObjectInfo const& CSurfaceInfo::GetZAxisObjectInfo() const
{
    return GetAxis(kZAxis);
}

void CSurfaceInfo::SetXAxisInfo(IConstParamInfo const& info)
{
    // Copies into the existing axis object instead of exchanging it, so references handed out
    // earlier by the axis getters stay valid and show the new content.
    GetAxis(kXAxis).CopyFrom(info);
}

void CSurfaceInfo::SetYAxisInfo(IConstParamInfo const& info)
{
    GetAxis(kYAxis).CopyFrom(info);
}

void CSurfaceInfo::SetZAxisInfo(IConstParamInfo const& info)
{
    GetAxis(kZAxis).CopyFrom(info);
}

CParamInfo& CSurfaceInfo::GetWritableXAxisInfo()
{
    return GetAxis(kXAxis);
}

CParamInfo& CSurfaceInfo::GetWritableYAxisInfo()
{
    return GetAxis(kYAxis);
}

CParamInfo& CSurfaceInfo::GetWritableZAxisInfo()
{
    return GetAxis(kZAxis);
}

void CSurfaceInfo::CopyFrom(IConstSurfaceInfo const& other)
{
    // The other description is passed along with its axes because the axes alone do not carry the
    // surface's own name, comment and default function.
    CopyDescription({&other.GetXAxisInfo(), &other.GetYAxisInfo(), &other.GetZAxisInfo()}, other);
}

// Returns a newly allocated function that the calling base class takes over.
Math::IBinaryFunction* CSurfaceInfo::MakeConstantFunction(double value) const
{
    return new Math::CConstantBinaryFunction(value);
}
}
