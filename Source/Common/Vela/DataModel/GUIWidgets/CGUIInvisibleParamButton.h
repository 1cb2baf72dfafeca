#pragma once

#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/GUIWidgets/CButtonUserControl.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/Graphics/C2DEmptyGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
// The image parameter button's behaviour over an area that draws nothing, for a button
// painted in the skin's background: each click moves the parameter to its next step. Its
// pushed state changes draw nothing. The parameter must outlive it or be replaced through the
// control first.
// Thread: GUI.
class CGUIInvisibleParamButton : public GUI::CLightWidget
{
public:
    // Looping, reset with Option, 0 by 0 until sized; the button takes the keyboard focus
    // while the mouse is over it.
    explicit CGUIInvisibleParamButton(Controls::CParamObject& param);
    ~CGUIInvisibleParamButton() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_UserControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_UserControl; }

    void SetLoop(bool loop) { m_UserControl.SetLoop(loop); }
    bool GetLoop() const { return m_UserControl.GetLoop(); }

    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CButtonUserControl& GetUserControl() { return m_UserControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_PushableState;
    Graphics::C2DEmptyGraphics m_Graphics;
    CButtonUserControl m_UserControl;
};
}
