/*
 * Keeps a region as one native shape, converting rectangles to native form on the way in and
 * bounds back on the way out. Queries and changes test for a null shape before any native call, so
 * a region whose shape could not be made still answers as an empty one. Rectangle operands become
 * temporary native regions, released before the method returns.
 */
#include "Vela/Graphics/CSimple2DRegion.h"

#include "Platform/Graphics/Region.h"
#include "Vela/Graphics/NativeGeometry.h"

namespace Vela::Graphics
{
namespace Native = Platform::Graphics;

CSimple2DRegion::CSimple2DRegion(Core::C2DRectangle const& rectangle)
    : m_Shape(Native::CreateRegion(ToNativeRect(rectangle)))
{
}

CSimple2DRegion::CSimple2DRegion(Native::CRegion* shape)
    : m_Shape(shape)
{
}

CSimple2DRegion::~CSimple2DRegion()
{
    Native::Release(m_Shape);
}

Core::C2DRectangle CSimple2DRegion::GetBounds() const
{
    if (m_Shape == nullptr)
        return {};
    return FromNativeBounds(Native::GetRegionBounds(m_Shape));
}

bool CSimple2DRegion::IsEmpty() const
{
    return m_Shape == nullptr || Native::IsRegionEmpty(m_Shape);
}

ISimple2DRegion* CSimple2DRegion::Clone() const
{
    // Without a shape there is nothing to copy, so the clone makes its own from an empty
    // rectangle.
    if (m_Shape == nullptr)
        return new CSimple2DRegion(Core::C2DRectangle());
    return new CSimple2DRegion(Native::CopyRegion(m_Shape));
}

void CSimple2DRegion::IntersectWith(Core::C2DRectangle const& rectangle)
{
    if (m_Shape == nullptr)
        return;
    Native::CRegion* const other = Native::CreateRegion(ToNativeRect(rectangle));
    Native::IntersectRegions(m_Shape, other, m_Shape);
    Native::Release(other);
}

void CSimple2DRegion::Offset(Core::C2DVector const& vector)
{
    if (m_Shape == nullptr)
        return;
    Native::OffsetRegion(m_Shape, vector.GetDX(), vector.GetDY());
}

Core::C2DRectangle CSimple2DRegion::GetIntersectionBounds(Core::C2DRectangle const& rectangle) const
{
    if (m_Shape == nullptr)
        return {};
    Native::CRegion* const other = Native::CreateRegion(ToNativeRect(rectangle));
    // The result goes into the temporary, so this const query leaves m_Shape as it was.
    Native::IntersectRegions(m_Shape, other, other);
    Core::C2DRectangle const bounds = FromNativeBounds(Native::GetRegionBounds(other));
    Native::Release(other);
    return bounds;
}

void CSimple2DRegion::UnionWith(Core::C2DRectangle const& rectangle)
{
    if (m_Shape == nullptr)
        return;
    Native::CRegion* const other = Native::CreateRegion(ToNativeRect(rectangle));
    Native::UniteRegions(m_Shape, other, m_Shape);
    Native::Release(other);
}
}
