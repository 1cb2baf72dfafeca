#pragma once

#include "Vela/DataModel/GUIWidgets/CGUIActionButtonBase.h"
#include "Vela/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's image button that runs an action of the model when clicked, drawn with one
// picture per pushable state and disabled while its action is. The skin builder makes it on a
// placeholder action, binds the model's action through the control and sets the pictures; the
// action must outlive the button or be replaced through the control first.
// Thread: GUI.
class CGUIImageActionButton : public CGUIActionButtonBase
{
public:
    // Runs on the release; the button takes the keyboard focus while the mouse is over it.
    explicit CGUIImageActionButton(Objects::IConstAction& action);
    ~CGUIImageActionButton() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }

    CPushableImageWidgetGraphics& GetGraphics() { return m_Graphics; }

private:
    CPushableImageWidgetGraphics m_Graphics;
};
}
