#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CActionControl.h"
#include "Vela/DataModel/GUIWidgets/CActionButtonUserControl.h"
#include "Vela/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's image button that runs an action of the model when clicked, drawn with one
// picture per pushable state and disabled while its action is. The skin builder makes it on a
// placeholder action, binds the model's action through the control and sets the pictures; the
// action must outlive the button or be replaced through the control first.
// Thread: GUI.
class CGUIImageActionButton : public GUI::CLightWidget
{
public:
    // Runs on the release; the button takes the keyboard focus while the mouse is over it.
    explicit CGUIImageActionButton(Objects::IConstAction& action);
    ~CGUIImageActionButton() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_UserControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_UserControl; }

    Controls::CActionControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CPushableImageWidgetGraphics& GetGraphics() { return m_Graphics; }
    CActionButtonUserControl& GetUserControl() { return m_UserControl; }

private:
    // The widget follows the connected action's enabled state.
    void OnActionEnableChanged();

    Controls::CActionControl m_Control;
    CPushableWidgetState m_PushableState;
    CPushableImageWidgetGraphics m_Graphics;
    CActionButtonUserControl m_UserControl;
    Core::TCommand<CGUIImageActionButton> m_EnableCommand{&CGUIImageActionButton::OnActionEnableChanged, this};
    Core::CSubscription m_EnableSubscription;
};
}
