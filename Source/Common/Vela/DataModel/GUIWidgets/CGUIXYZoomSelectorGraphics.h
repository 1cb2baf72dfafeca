#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/C2DRectangleGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
// The zoom selector's drawer, of the pad's size: only the frame of the selection being
// dragged (white until told otherwise), nothing while there is none. It takes every point.
// Thread: GUI.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase
{
public:
    // No selection: 0 by 0 at (0, 0).
    CGUIXYZoomSelectorGraphics();

    // Moves and resizes the selection (a negative side counts as 0) and redraws where it was
    // and where it is now; the same rectangle redraws nothing.
    void SetRectangle(Core::C2DRectangle const& rectangle);
    Core::C2DRectangle GetRectangle() const;
    // The frame's drawer, for its colour.
    Graphics::C2DRectangleGraphics& GetRectangleGraphics() { return m_RectangleGraphics; }

    // The frame at the selection; the region is not used.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint) override { return true; }
    bool IsTransparent() override { return true; }

    CGUIXYZoomSelectorGraphics(CGUIXYZoomSelectorGraphics const&) = delete;
    CGUIXYZoomSelectorGraphics& operator=(CGUIXYZoomSelectorGraphics const&) = delete;

private:
    // The frame's own redraws (a new colour), moved to the selection.
    void OnRectangleRedraw(Core::C2DRectangle const& rectangle);

    Graphics::C2DRectangleGraphics m_RectangleGraphics;
    Core::C2DPoint m_SelectionPosition;
    Core::TArgCommand<CGUIXYZoomSelectorGraphics, Core::C2DRectangle const&> m_RectangleRedrawCommand{
        &CGUIXYZoomSelectorGraphics::OnRectangleRedraw, this};
    Graphics::CRedrawSubscription m_RectangleRedrawSubscription;
};
}
