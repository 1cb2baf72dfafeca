#pragma once

#include "Vela/AppEngine/SkinUI/CCustomWidgetGraphics.h"
#include "Vela/AppEngine/SkinUI/CCustomWidgetKeyboardHandler.h"
#include "Vela/AppEngine/SkinUI/CCustomWidgetMouseHandler.h"
#include "Vela/AppEngine/SkinUI/IAppGuiNotifier.h"
#include "Vela/AppEngine/SkinUI/ICustomWidget.h"
#include "Vela/Core/IDisconnect.h"
#include "Vela/GUI/CLightWidget.h"

#include <memory>

namespace Vela::AppEngine
{
// The light widget standing for one custom widget in the skin's widget tree: it draws, sizes
// and hit-tests through the widget's graphics, hands its mouse and keyboard input to the
// widget's handlers before its own default handling, is the widget's redraw notifier, and
// unlinks the widget when the skin model disconnects it. Owns the widget.
// Thread: GUI, and the one that loads and clears the skin.
class CCustomWidgetWrapper : public GUI::CLightWidget, public IAppGuiNotifier, public Core::IDisconnect
{
public:
    // The widget may be null: the wrapper is then a plain light widget that draws nothing.
    explicit CCustomWidgetWrapper(std::unique_ptr<ICustomWidget> widget);
    // The widget goes first, then the adapters, then the light widget.
    ~CCustomWidgetWrapper() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_KeyboardHandler; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_MouseHandler; }
    // The widget's Unlink.
    void Disconnect() override;
    using CLightWidget::InvalidateRect;
    // The light widget's invalidation of that rectangle.
    void InvalidateRect(int x, int y, int width, int height) override;

    ICustomWidget* GetCustomWidget() const { return m_Widget.get(); }

private:
    std::unique_ptr<ICustomWidget> m_Widget;
    CCustomWidgetGraphics m_Graphics{m_Widget.get()};
    CCustomWidgetMouseHandler m_MouseHandler{CLightWidget::GetMouseTarget(), m_Widget.get()};
    CCustomWidgetKeyboardHandler m_KeyboardHandler{CLightWidget::GetKeyboardTarget(), m_Widget.get()};
};
}
