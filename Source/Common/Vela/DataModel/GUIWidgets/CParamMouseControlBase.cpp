/*
 * Applies the reset gestures to a fixed list of controls. A right click spreads the reset over two
 * events, with the captures open between press and release, while ResetAsOneEdit does it in one
 * call that derived classes make when IsResetClick says so. The pointers must not be null, as the
 * handlers use them unchecked.
 */
#include "Vela/DataModel/GUIWidgets/CParamMouseControlBase.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/ParamKnobInput.h"
#include "Vela/GUI/IMouseEvent.h"

namespace Vela::DataModel::GUIWidgets
{
CParamMouseControlBase::CParamMouseControlBase(GUI::IMouseTarget* next,
                                               std::initializer_list<Controls::IParamControl*> controls)
    : CMouseTarget(next)
    , m_Controls(controls)
{
}

CParamMouseControlBase::~CParamMouseControlBase() = default;

bool CParamMouseControlBase::IsResetClick(GUI::IMouseEvent const& event) const
{
    return event.IsModifierDown(m_ResetModifierKey);
}

void CParamMouseControlBase::ResetAsOneEdit()
{
    ResetInOneCapture(m_Controls);
}

void CParamMouseControlBase::OnRightButtonDown(GUI::IMouseEvent const& event)
{
    for (Controls::IParamControl* control : m_Controls)
    {
        // The capture comes first so that the reset falls inside the gesture.
        control->BeginCapture();
        control->ResetToDefault();
    }
    CMouseTarget::OnRightButtonDown(event);
}

void CParamMouseControlBase::OnRightButtonUp(GUI::IMouseEvent const& event)
{
    for (Controls::IParamControl* control : m_Controls)
        control->EndCapture();
    CMouseTarget::OnRightButtonUp(event);
}
}
