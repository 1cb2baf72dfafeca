#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CHSVColorRange.h"

namespace Vela::DataModel::Controls
{
class CParamViewerConfig;
}

namespace Vela::DataModel::GUIWidgets
{
// The drawer of a colour scale: the colours of a low-to-high range along the positions of a
// parameter axis, one per pixel or one band per step, rendered into a one-pixel-thick bitmap
// and stretched over the drawer. Horizontal scales have the low colour at the left, vertical
// ones at the bottom. The colour scale viewer owns it and the axis configuration it borrows.
// Thread: GUI.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Redraws on every change of the configuration, which must outlive the drawer.
    explicit CColorScaleGraphics(Controls::CParamViewerConfig& config);
    CColorScaleGraphics(CColorScaleGraphics const&) = delete;
    CColorScaleGraphics& operator=(CColorScaleGraphics const&) = delete;

    // Clipped to the drawer; the region is not used. A pass with fewer than two colours, or
    // whose bitmap cannot be made, refills nothing and stretches what the last pass left.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

    // Both redraw on every call, the same colour included.
    void SetStartColor(unsigned char red, unsigned char green, unsigned char blue);
    void SetEndColor(unsigned char red, unsigned char green, unsigned char blue);
    // 0 horizontal, 1 vertical; redraws when it changes.
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_Orientation; }
    // Asks for a redraw of the whole drawer.
    void Redraw();
    // The rendered scale, one pixel thick; kept between passes.
    Graphics::IBitmap const& GetBitmap() const { return m_Bitmap; }

private:
    bool IsVertical() const { return m_Orientation == 1; }
    // Writes the colours into the bitmap, growing it along the scale when it is too short;
    // nothing when it cannot be made that long.
    void Render(int count);

    Core::TCommand<CColorScaleGraphics> m_RedrawCommand{&CColorScaleGraphics::Redraw, this};
    Core::CSubscription m_RedrawSubscription;
    int m_Orientation = 0;
    Controls::CParamViewerConfig& m_Config;
    Graphics::CHSVColorRange m_ColorRange;
    Graphics::CDIBBitmap m_Bitmap{Core::C2DSize(), 32};
};
}
