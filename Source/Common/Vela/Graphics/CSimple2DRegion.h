#pragma once

#include "Vela/Graphics/ISimple2DRegion.h"

namespace Platform::Graphics
{
class CRegion;
}

namespace Vela::Graphics
{
// A region over a native one that it owns. Without one (no memory) it is empty and every
// change does nothing.
// Thread: GUI.
class CSimple2DRegion : public ISimple2DRegion
{
public:
    // An empty rectangle gives an empty region.
    explicit CSimple2DRegion(Core::C2DRectangle const& rectangle);
    ~CSimple2DRegion() override;
    CSimple2DRegion(CSimple2DRegion const&) = delete;
    CSimple2DRegion& operator=(CSimple2DRegion const&) = delete;

    Core::C2DRectangle GetBounds() const override;
    bool IsEmpty() const override;
    ISimple2DRegion* Clone() const override;
    void IntersectWith(Core::C2DRectangle const& rectangle) override;
    void Offset(Core::C2DVector const& vector) override;
    Core::C2DRectangle GetIntersectionBounds(Core::C2DRectangle const& rectangle) const override;
    // The region becomes its union with the rectangle.
    virtual void UnionWith(Core::C2DRectangle const& rectangle);

private:
    // Takes over the shape.
    explicit CSimple2DRegion(Platform::Graphics::CRegion* shape);

    Platform::Graphics::CRegion* m_Shape;
};
}
