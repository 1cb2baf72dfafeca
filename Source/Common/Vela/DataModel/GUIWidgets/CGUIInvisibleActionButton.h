#pragma once

#include "Vela/DataModel/GUIWidgets/CGUIActionButtonBase.h"
#include "Vela/Graphics/C2DEmptyGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
// The image action button's behaviour over an area that draws nothing, for a button painted
// in the skin's background: a click runs the model's action, and the area is disabled while
// the action is. Its pushed state changes draw nothing. The action must outlive it or be
// replaced through the control first.
// Thread: GUI.
class CGUIInvisibleActionButton : public CGUIActionButtonBase
{
public:
    // Runs on the release, 0 by 0 until sized; the button takes the keyboard focus while the
    // mouse is over it.
    explicit CGUIInvisibleActionButton(Objects::IConstAction& action);
    ~CGUIInvisibleActionButton() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }

private:
    Graphics::C2DEmptyGraphics m_Graphics;
};
}
