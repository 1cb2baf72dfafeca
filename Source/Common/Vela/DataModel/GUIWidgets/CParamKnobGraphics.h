#pragma once

#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIValue.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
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
// The drawer of the image knob and the image parameter button: one film strip per pushable
// state value, the strip chosen by the state and its frame by the parameter's position. The
// viewer and the state value belong to the widget, which outlives the drawer.
// Thread: GUI.
class CParamKnobGraphics : public Graphics::C2DGraphicsBase
{
public:
    static int constexpr kStripCount = 5;

    // Follows the viewer's position and the state value, and shows the first frame at once.
    CParamKnobGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<PushableWidget::EStateValue>& state);
    ~CParamKnobGraphics() override;

    // Frames per strip, which also become the viewer's positions; a count below 1 shows as
    // one frame. The catalog keeps one strip per state value.
    void SetImagesCount(int count);
    int GetImagesCount() const { return m_FrameCount; }
    // 0 lays the frames side by side; any other value one under the other (the default).
    void SetImageOrientation(int orientation);
    // The strip of a state value (0 to 4); other indexes are ignored.
    void SetImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask);
    void SetAlphaImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                       unsigned char opacity);
    // One frame of the largest strip.
    void FitSizeToImages();
    // The strip drawer's frame and strip, for the widgets' tests and the skin's inspection.
    int GetCurrentFrame() const { return m_Strips.GetCurrentFrame(); }
    int GetCurrentStrip() const { return m_Strips.GetCurrentImage(); }

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;
    // The strip drawer's size first, then the own one.
    void SetSize(Core::C2DSize size) override;

private:
    // The nearest frame to the position, halves upward, of the strip of the state value.
    void UpdateFrame();

    Controls::IParamViewer& m_Viewer;
    Core::TIConstValue<PushableWidget::EStateValue>& m_State;
    Graphics::CMultiFilmStripDrawer m_Strips;
    Core::TCommand<CParamKnobGraphics> m_UpdateCommand{&CParamKnobGraphics::UpdateFrame, this};
    Core::TArgCommand<Graphics::C2DGraphicsBase, Core::C2DRectangle const&> m_RedrawForwarder{
        &CParamKnobGraphics::InvalidateRect, this};
    int m_FrameCount = 1;
};
}
