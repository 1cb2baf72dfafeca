#pragma once

#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIValue.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CMultiImageDrawer.h"

namespace Vela::Graphics
{
class ISharedBitmap;
class ISharedImage;
}

namespace Vela::DataModel::GUIWidgets
{
// The drawer of an image button, toggle switch or menu button: one picture per pushable state
// value, always the one of the current state. The state value belongs to the widget, which
// outlives the drawer; the skin's image loader fills the pictures.
// Thread: GUI.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    static int constexpr kStateCount = 5;

    // Follows the state value and shows its picture at once.
    explicit CPushableImageWidgetGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state);

    // The picture of a state value (0 to 4), drawn opaquely; other indexes are ignored.
    void SetImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask);
    // The same, drawn with its alpha at the opacity (255 opaque).
    void SetAlphaImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                       unsigned char opacity);
    // The largest width and the largest height over the pictures, taken separately.
    void FitSizeToImages();

    // The picture of the current state; a state without one draws nothing and is transparent.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

private:
    void OnStateChanged();

    Core::TIConstValue<PushableWidget::EStateValue>& m_State;
    Graphics::CMultiImageDrawer m_Images;
    Core::TCommand<CPushableImageWidgetGraphics> m_StateCommand{&CPushableImageWidgetGraphics::OnStateChanged, this};
    Core::TArgCommand<Graphics::C2DGraphicsBase, Core::C2DRectangle const&> m_RedrawRelay{
        &CPushableImageWidgetGraphics::InvalidateRect, this};
    Core::CSubscription m_StateSubscription;
    Graphics::CRedrawSubscription m_RedrawSubscription;
};
}
