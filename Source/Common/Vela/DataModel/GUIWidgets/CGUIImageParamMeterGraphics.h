#pragma once

#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIValue.h"
#include "Vela/DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CMultiFilmStripDrawer.h"

namespace Vela::DataModel::Controls
{
class IParamViewer;
}

namespace Vela::Graphics
{
class ISharedBitmap;
class ISharedImage;
}

namespace Vela::DataModel::GUIWidgets
{
// The drawer of the image meter: an inactive and an active film strip, the strip chosen by
// the widget's inactive state and the frame by the parameter's position, as the knob's. The
// viewer and the state value belong to the widget, which outlives the drawer.
// Thread: GUI.
class CGUIImageParamMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    static int constexpr kStripCount = 2;

    // Two frames per strip; follows the viewer's position and the state value, and shows the
    // first frame at once.
    CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<InactiveWidget::EStateValue>& state);
    ~CGUIImageParamMeterGraphics() override;

    // Frames per strip, which also become the viewer's positions; a count below 1 shows as
    // one frame. The catalog keeps one strip per state value whatever the count.
    void SetImagesCount(int count);
    int GetImagesCount() const { return m_FrameCount; }
    // 0 lays the frames side by side; any other value one under the other (the default).
    void SetImageOrientation(int orientation);
    // The strip of a state value (0 inactive, 1 active); other indexes are ignored.
    void SetImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask);
    void SetAlphaImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                       unsigned char opacity);
    // One frame of the largest strip.
    void FitSizeToImages();
    int GetCurrentFrame() const { return m_Strips.GetCurrentFrame(); }
    int GetCurrentStrip() const { return m_Strips.GetCurrentImage(); }
    // The strip drawer, for the widget's tests and the skin's inspection.
    Graphics::CMultiFilmStripDrawer& GetStripDrawer() { return m_Strips; }

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;
    // The own size first, then the strip drawer's.
    void SetSize(Core::C2DSize size) override;

private:
    // The nearest frame to the position, halves upward, of the strip of the state value.
    void UpdateFrame();

    Controls::IParamViewer& m_Viewer;
    Core::TIConstValue<InactiveWidget::EStateValue>& m_State;
    Graphics::CMultiFilmStripDrawer m_Strips;
    Core::TCommand<CGUIImageParamMeterGraphics> m_UpdateCommand{&CGUIImageParamMeterGraphics::UpdateFrame, this};
    Core::TArgCommand<Graphics::C2DGraphicsBase, Core::C2DRectangle const&> m_RedrawForwarder{
        &CGUIImageParamMeterGraphics::InvalidateRect, this};
    int m_FrameCount = 2;
};
}
