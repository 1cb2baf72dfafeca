#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIValue.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CDynamicImageCatalog.h"

#include <vector>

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
// The joystick's drawer: only the thumb, the picture of the current pushable state, its
// centre on the point of the X and Y positions inside the margins (Y upwards). Only the
// thumb's own pixels take the mouse, so that a click beside it reaches what lies under the
// joystick. The state and the controls belong to the widget and outlive the drawer.
// Thread: GUI.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
    static int constexpr kStateCount = 5;

    // 0 by 0, no pictures, margins 0; follows the positions, the size and the state.
    CImageJoystickGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state, Controls::IParamViewer& x,
                           Controls::IParamViewer& y);

    // The thumb of a state value (0 to 4), drawn opaquely; other indexes are ignored. The
    // normal state's picture gives the thumb's size for every state.
    void SetThumbImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask);
    // The same, drawn with its alpha at the opacity (255 opaque).
    void SetThumbAlphaImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                            unsigned char opacity);
    // The distance between the pad's edges and the thumb centre's extreme places; a change
    // notifies the margins event and redraws everything.
    void SetHMargin(int pixels) { SetMargin(m_HMargin, pixels); }
    void SetVMargin(int pixels) { SetMargin(m_VMargin, pixels); }
    int GetHMargin() const { return m_HMargin; }
    int GetVMargin() const { return m_VMargin; }
    Core::IEventProvider& GetMarginsChangedEvent() { return m_MarginsChangedEvent; }
    // How far the thumb's centre travels across and down: the size less twice the margin.
    double GetTravelWidth() const { return GetSize().GetWidth() - 2.0 * m_HMargin; }
    double GetTravelHeight() const { return GetSize().GetHeight() - 2.0 * m_VMargin; }
    // The thumb's top-left corner for the current positions and size.
    Core::C2DPoint GetThumbPosition() const;

    // The current state's thumb, only its part inside the region; a state without a picture
    // draws nothing.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    // Where the current state's thumb hits (its mask's grey above a fifth of white).
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override { return true; }

    CImageJoystickGraphics(CImageJoystickGraphics const&) = delete;
    CImageJoystickGraphics& operator=(CImageJoystickGraphics const&) = delete;

private:
    void SetMargin(int& margin, int pixels);
    // Redraws the thumb where it was and where it is now.
    void OnThumbMoved();
    Core::C2DSize GetThumbSize() const;

    Core::C2DPoint m_LastThumbPosition;
    Graphics::CDynamicImageCatalog m_Thumbs{kStateCount};
    Core::TIConstValue<PushableWidget::EStateValue>& m_State;
    Controls::IParamViewer& m_X;
    Controls::IParamViewer& m_Y;
    int m_HMargin = 0;
    int m_VMargin = 0;
    Core::TCommand<CImageJoystickGraphics> m_MoveCommand{&CImageJoystickGraphics::OnThumbMoved, this};
    Core::TCommand<CImageJoystickGraphics> m_RedrawCommand{&CImageJoystickGraphics::Invalidate, this};
    std::vector<Core::CSubscription> m_Subscriptions;
    Core::CEventProvider m_MarginsChangedEvent;
};
}
