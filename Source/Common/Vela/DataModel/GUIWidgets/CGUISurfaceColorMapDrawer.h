#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CHSVColorRange.h"
#include "Vela/Graphics/CRGBColor.h"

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
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase
{
public:
    // Redraws when the viewer's view changes; the viewer must outlive the drawer.
    explicit CGUISurfaceColorMapDrawer(Controls::CSurfaceViewer& viewer);
    ~CGUISurfaceColorMapDrawer() override;
    CGUISurfaceColorMapDrawer(CGUISurfaceColorMapDrawer const&) = delete;
    CGUISurfaceColorMapDrawer& operator=(CGUISurfaceColorMapDrawer const&) = delete;

    // Samples the surface when both axes have two samples or more, then stretches the samples
    // over the drawer; the region is not used. With fewer samples the last pass's image is
    // stretched again; when the bitmap cannot be made, nothing is sampled or drawn.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

    // The colour, rate and anti-alias setters store a changed value without a redraw: the next
    // pass uses it.
    void SetLowColor(unsigned char red, unsigned char green, unsigned char blue);
    void SetHighColor(unsigned char red, unsigned char green, unsigned char blue);
    // Samples per pixel of a continuous axis; NaN is ignored, 0 or below samples nothing.
    void SetSampleRate(float sampleRate);
    float GetSampleRate() const { return m_SampleRate; }
    // Kept for the skin; drawing does not depend on it.
    void SetAntiAlias(bool antiAlias);
    bool GetAntiAlias() const { return m_AntiAlias; }
    // 0: the surface's x axis to the right and its y axis upwards; 1: x upwards and y to the
    // right. Redraws when it changes.
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_Orientation; }
    // How far a zoomed axis extends beyond the drawer, in pixels: (zoom - 1) × width or height.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Fired when the extra pixels may have changed: a size or zoom change.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_ExtraPixelsChangedEvent; }
    // The sampled image in its top-left corner; kept between passes.
    Graphics::IBitmap const& GetBitmap() const { return m_Bitmap; }

private:
    void NotifyExtraPixelsChanged();
    void Redraw();
    // Fills the top-left columns × rows pixels, the bottom row at the surface's y position 0.
    void Sample(int columns, int rows);

    Controls::CSurfaceViewer& m_Viewer;
    Graphics::CRGBColor m_LowColor{0, 0, 0};
    Graphics::CRGBColor m_HighColor{255, 255, 255};
    Core::CEventProvider m_ExtraPixelsChangedEvent;
    float m_SampleRate = 1.0f;
    bool m_AntiAlias = false;
    Graphics::CDIBBitmap m_Bitmap{Core::C2DSize(), 32};
    Core::TCommand<CGUISurfaceColorMapDrawer> m_ExtraPixelsCommand{&CGUISurfaceColorMapDrawer::NotifyExtraPixelsChanged,
                                                                   this};
    Core::TCommand<CGUISurfaceColorMapDrawer> m_RedrawCommand{&CGUISurfaceColorMapDrawer::Redraw, this};
    Graphics::CHSVColorRange m_ColorRange;
    int m_Orientation = 0;
};
}
