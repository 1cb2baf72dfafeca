#pragma once

#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Vela/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Vela/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's image knob: a light widget bound to one parameter, showing the frame of a film
// strip that the parameter's position picks from the strip of its pushable state, turned by
// dragging, the wheel and the keys. The skin builder makes it, binds its control and sets its
// strips; the parameter must outlive it or be replaced through the control first.
// Thread: GUI.
class CGUIImageParamKnob : public GUI::CLightWidget
{
public:
    // Two frames per strip, vertical drags over 60 pixels, Option-click resets; the knob takes
    // the keyboard focus while the mouse is over it.
    explicit CGUIImageParamKnob(Controls::CParamObject& param);
    ~CGUIImageParamKnob() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_MouseControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_KeyboardControl; }

    // The mouse travel and the key step of both controls.
    void SetPixelRange(int pixels);
    void SetHorizontal(bool horizontal);

    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CParamKnobGraphics& GetGraphics() { return m_Graphics; }
    CParamKnobMouseControl& GetMouseControl() { return m_MouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_PushableState;
    CParamKnobGraphics m_Graphics;
    CParamKnobMouseControl m_MouseControl;
    CParamKnobKeyboardControl m_KeyboardControl;
};
}
