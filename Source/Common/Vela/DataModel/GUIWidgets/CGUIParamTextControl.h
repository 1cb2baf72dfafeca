#pragma once

#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/Controls/CParamTextViewer.h"
#include "Vela/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Vela/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/DataModel/GUIWidgets/CTextControlGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's value text that works like a knob: it shows the parameter's formatted text in
// the colour of its pushable state and is dragged, stepped, reset and fine-edited with the
// knob's mouse and keyboard controls. The skin builder makes it on a placeholder parameter and
// binds both the control and the text viewer to the model's parameter; the parameter must
// outlive the widget or be replaced through both first.
// Thread: GUI.
class CGUIParamTextControl : public GUI::CLightWidget
{
public:
    // In the system text colours, the background filled unless transparent; vertical drags
    // over 60 pixels; the control takes the keyboard focus while the mouse is over it.
    CGUIParamTextControl(Controls::CParamObject& param, bool transparent);
    ~CGUIParamTextControl() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_MouseControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_KeyboardControl; }

    // The mouse travel and the key step of both controls.
    void SetPixelRange(int pixels);
    // True drags along x.
    void SetOrientation(bool horizontal);

    // The parameter's two connection points: the control writes, the viewer shows.
    Controls::CParamControl& GetControl() { return m_Control; }
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CTextControlGraphics& GetGraphics() { return m_Graphics; }
    CParamKnobMouseControl& GetMouseControl() { return m_MouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_Control;
    Controls::CParamTextViewer m_TextViewer;
    CPushableWidgetState m_PushableState;
    CTextControlGraphics m_Graphics;
    CParamKnobMouseControl m_MouseControl;
    CParamKnobKeyboardControl m_KeyboardControl;
};
}
