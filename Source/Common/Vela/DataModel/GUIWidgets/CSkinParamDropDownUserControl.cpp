/*
 * Puts a parameter reset in front of two handler chains, one for the mouse and one for the
 * keyboard. A right click is passed on before the reset, a key press after it.
 */
#include "Vela/DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/ParamKnobInput.h"
#include "Vela/GUI/IKeyEvent.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
bool IsResetKey(GUI::IKeyEvent const& event)
{
    int const character = event.GetCharacter();
    return character == 'd' || character == 'D';
}
}

CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse,
                                                             GUI::IKeyboardTarget* nextKeys,
                                                             Controls::IParamControl& control)
    : CMouseTarget(nextMouse)
    , CKeyboardTarget(nextKeys)
    , m_Control(control)
{
}

void CSkinParamDropDownUserControl::OnRightClick(GUI::IMouseEvent const& event)
{
    CMouseTarget::OnRightClick(event);
    // Runs once the next handler has returned, so the reset is the last step of the click here.
    ResetInOneCapture({&m_Control});
}

void CSkinParamDropDownUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
    if (IsResetKey(event))
        ResetInOneCapture({&m_Control});
    CKeyboardTarget::OnKeyDown(event);
}

bool CSkinParamDropDownUserControl::WantsKey(GUI::IKeyEvent const& event)
{
    // Claims the reset keys without asking the next handler; a key refused here would depend on
    // that handler's wishes alone.
    return IsResetKey(event) || CKeyboardTarget::WantsKey(event);
}
}
