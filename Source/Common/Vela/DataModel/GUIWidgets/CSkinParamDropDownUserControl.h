#pragma once

#include "Vela/GUI/CKeyboardTarget.h"
#include "Vela/GUI/CMouseTarget.h"

namespace Vela::DataModel::Controls
{
class IParamControl;
}

namespace Vela::DataModel::GUIWidgets
{
// What a menu button adds in front of its action button's mouse and keyboard handling: a
// right click, "d" or "D" resets the parameter to its default in one capture. Every event
// then goes on to the action button's handling, so a click or Return still opens the menu.
// The menu button owns it; the control outlives it.
// Thread: GUI.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys,
                                  Controls::IParamControl& control);

    // Passes the click on, then resets.
    void OnRightClick(GUI::IMouseEvent const& event) override;
    void OnKeyDown(GUI::IKeyEvent const& event) override;
    // "d" and "D"; other keys as the next handler answers.
    bool WantsKey(GUI::IKeyEvent const& event) override;

    CSkinParamDropDownUserControl(CSkinParamDropDownUserControl const&) = delete;
    CSkinParamDropDownUserControl& operator=(CSkinParamDropDownUserControl const&) = delete;

private:
    Controls::IParamControl& m_Control;
};
}
