#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "Vela/DataModel/GUIWidgets/CParamSliderMouseTarget.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's linear fader: a light widget bound to one parameter, a course image (lit up to
// the value by its selected image) with a thumb image riding on it. It is dragged, wheeled
// and keyed like the image knob, over the length of its course, and a press on the course
// jumps to the pressed place. The skin builder makes it, binds its control and sets its
// images; the parameter must outlive it or be replaced through the control first.
// Thread: GUI.
class CSkinLinearParamSlider : public GUI::CLightWidget
{
public:
    // Vertical; drags and key steps over 60 pixels until the course has a size, then over
    // its length; Option-click resets; the slider takes the keyboard focus while the mouse
    // is over it.
    explicit CSkinLinearParamSlider(Controls::CParamObject& param);
    ~CSkinLinearParamSlider() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_MouseTarget; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_KeyboardControl; }

    // The course's orientation and the drag direction together.
    void SetHorizontal(bool horizontal);
    // The mouse travel and the key step of both controls, until the course's size changes.
    void SetPixelRange(int pixels);
    // Both pixel ranges become the course's length less its margins, or 0 when the margins
    // take it all.
    void OnCourseSizeChanged();

    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CSkinParamLinearSliderGraphics& GetGraphics() { return m_Graphics; }
    CParamSliderMouseTarget& GetMouseControl() { return m_MouseTarget; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_PushableState;
    CSkinParamLinearSliderGraphics m_Graphics;
    CParamSliderMouseTarget m_MouseTarget;
    CParamKnobKeyboardControl m_KeyboardControl;
    Core::TCommand<CSkinLinearParamSlider> m_PixelRangeCommand{&CSkinLinearParamSlider::OnCourseSizeChanged, this};
    Core::CSubscription m_PixelRangeSubscription;
};
}
