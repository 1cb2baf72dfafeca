#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/GUIWidgets/CColorMapDrawerBase.h"
#include "Vela/Graphics/CDIBBitmap.h"

namespace Vela::DataModel::Controls
{
class CSurfaceViewer;
}

namespace Vela::DataModel::GUIWidgets
{
// The drawer of a surface colour map: the surface seen from above, each sample's z position a
// colour between the low and the high colour, sampled into a bitmap that is stretched over the
// drawer. Continuous axes get sample-rate samples per pixel, stepped axes one per step. The
// surface colour map widget owns it and the viewer it borrows.
// Thread: GUI.
class CGUISurfaceColorMapDrawer : public CColorMapDrawerBase
{
public:
    // Redraws when the viewer's view changes; the viewer must outlive the drawer.
    explicit CGUISurfaceColorMapDrawer(Controls::CSurfaceViewer& viewer);
    CGUISurfaceColorMapDrawer(CGUISurfaceColorMapDrawer const&) = delete;
    CGUISurfaceColorMapDrawer& operator=(CGUISurfaceColorMapDrawer const&) = delete;

    // Samples the surface when both axes have two samples or more, then stretches the samples
    // over the drawer; the region is not used. With fewer samples the last pass's image is
    // stretched again; when the bitmap cannot be made, nothing is sampled or drawn.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    // 0: the surface's x axis to the right and its y axis upwards; 1: x upwards and y to the
    // right. Redraws when it changes.
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_Orientation; }
    // The sampled image in its top-left corner; kept between passes.
    Graphics::IBitmap const& GetBitmap() const { return m_Bitmap; }

private:
    void Redraw();
    // Fills the top-left columns × rows pixels, the bottom row at the surface's y position 0.
    void Sample(int columns, int rows);

    Controls::CSurfaceViewer& m_Viewer;
    Graphics::CDIBBitmap m_Bitmap{Core::C2DSize(), 32};
    Core::TCommand<CGUISurfaceColorMapDrawer> m_RedrawCommand{&CGUISurfaceColorMapDrawer::Redraw, this};
    Core::CSubscription m_RedrawSubscription;
    int m_Orientation = 0;
};
}
