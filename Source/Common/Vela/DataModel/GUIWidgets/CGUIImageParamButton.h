#pragma once

#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/GUIWidgets/CButtonUserControl.h"
#include "Vela/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's image button on a parameter: each click moves the parameter to its next step,
// drawn with the knob's film strips (one per pushable state, the frame by the position). The
// skin builder makes it, binds its control and sets its strips; the parameter must outlive it
// or be replaced through the control first.
// Thread: GUI.
class CGUIImageParamButton : public GUI::CLightWidget
{
public:
    // Looping, reset with Option; the button takes the keyboard focus while the mouse is over it.
    explicit CGUIImageParamButton(Controls::CParamObject& param);
    ~CGUIImageParamButton() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_UserControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_UserControl; }

    void SetLoop(bool loop) { m_UserControl.SetLoop(loop); }
    bool IsLooping() const { return m_UserControl.GetLoop(); }

    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CParamKnobGraphics& GetGraphics() { return m_Graphics; }
    CButtonUserControl& GetUserControl() { return m_UserControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_PushableState;
    CParamKnobGraphics m_Graphics;
    CButtonUserControl m_UserControl;
};
}
