#pragma once

#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIValue.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CMultiFilmStripDrawer.h"

namespace Vela::Graphics
{
class ISharedBitmap;
class ISharedImage;
}

namespace Vela::DataModel::GUIWidgets
{
// The drawer that the image knob, the image parameter button and the image meter share: one
// film strip per state value, the strip chosen by the state and its frame by the parameter's
// position. State is the widget's state enum, whose values index the strips. The viewer and
// the state value belong to the widget, which outlives the drawer.
// Thread: GUI.
template <class State>
class TParamFilmStripGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Strip count strips of frame count frames; follows the viewer's position and the state
    // value, and shows the first frame at once.
    TParamFilmStripGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<State>& state, int stripCount,
                            int frameCount)
        : m_Viewer(viewer)
        , m_State(state)
        , m_StripCount(stripCount)
    {
        m_Strips.GetCatalog().SetCount(m_StripCount);
        m_Strips.SetFrameCount(frameCount);
        m_PositionSubscription.Subscribe(&m_Viewer.GetPositionChangedEventProvider(), &m_UpdateCommand);
        m_StateSubscription.Subscribe(&m_State.GetValueChangedEventProvider(), &m_UpdateCommand);
        m_RedrawSubscription.Subscribe(&m_Strips.GetRedrawEvent(), &m_RedrawForwarder);
        UpdateFrame();
    }

    // Frames per strip, which also become the viewer's positions; a count below 1 shows as
    // one frame. The catalog keeps one strip per state value whatever the count: one sized by
    // the count would ask a skin's large count for memory it never uses.
    void SetImagesCount(int count)
    {
        m_Viewer.SetStepsCount(count);
        m_Strips.SetFrameCount(count);
        // The position may not move with the new count while the frame that shows it does.
        UpdateFrame();
    }
    int GetImagesCount() const { return m_Strips.GetFrameCount(); }
    // 0 lays the frames side by side; any other value one under the other (the default).
    void SetImageOrientation(int orientation) { m_Strips.SetVertical(orientation != 0); }
    // The strip of a state value; other indexes are ignored.
    void SetImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask)
    {
        if (state >= 0 && state < m_StripCount)
            m_Strips.GetCatalog().SetImage(state, image, mask);
    }
    void SetAlphaImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                       unsigned char opacity)
    {
        if (state >= 0 && state < m_StripCount)
            m_Strips.GetCatalog().SetAlphaImage(state, image, mask, opacity);
    }
    // One frame of the largest strip.
    void FitSizeToImages()
    {
        m_Strips.FitSizeToImages();
        SetSize(m_Strips.GetSize());
    }
    // The strip drawer's frame and strip, and the drawer, for the widgets' tests and the
    // skin's inspection.
    int GetCurrentFrame() const { return m_Strips.GetCurrentFrame(); }
    int GetCurrentStrip() const { return m_Strips.GetCurrentImage(); }
    Graphics::CMultiFilmStripDrawer& GetStripDrawer() { return m_Strips; }

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override
    {
        m_Strips.Draw(surface, region);
    }
    bool HitTest(Core::C2DPoint point) override { return m_Strips.HitTest(point); }
    bool IsTransparent() override { return m_Strips.IsTransparent(); }
    // The strip drawer's size first, then the own one.
    void SetSize(Core::C2DSize size) override
    {
        m_Strips.SetSize(size);
        C2DGraphicsBase::SetSize(size);
    }

private:
    // The nearest frame to the position, halves upward, of the strip of the state value.
    void UpdateFrame()
    {
        double const frame = (m_Strips.GetFrameCount() - 1) * m_Viewer.GetPosition() + 0.5;
        m_Strips.SetCurrentFrame(static_cast<int>(frame));
        m_Strips.SetCurrentImage(m_State.GetValue());
    }

    Controls::IParamViewer& m_Viewer;
    Core::TIConstValue<State>& m_State;
    int const m_StripCount;
    Graphics::CMultiFilmStripDrawer m_Strips;
    Core::TCommand<TParamFilmStripGraphics> m_UpdateCommand{&TParamFilmStripGraphics::UpdateFrame, this};
    Core::TArgCommand<Graphics::C2DGraphicsBase, Core::C2DRectangle const&> m_RedrawForwarder{
        &TParamFilmStripGraphics::InvalidateRect, this};
    Core::CSubscription m_PositionSubscription;
    Core::CSubscription m_StateSubscription;
    Graphics::CRedrawSubscription m_RedrawSubscription;
};
}
