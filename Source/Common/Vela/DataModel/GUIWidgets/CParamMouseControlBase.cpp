#include "Vela/DataModel/GUIWidgets/CParamMouseControlBase.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/GUI/IMouseEvent.h"

#include <memory>

namespace Vela::DataModel::GUIWidgets
{
CParamMouseControlBase::CParamMouseControlBase(GUI::IMouseTarget* next,
                                               std::initializer_list<Controls::IParamControl*> controls)
    : CMouseTarget(next)
    , m_Controls(controls)
{
    for (Controls::IParamControl* control : m_Controls)
        m_Writes.push_back(std::make_unique<CParamEditWrites>(*control));
}

CParamMouseControlBase::~CParamMouseControlBase() = default;

bool CParamMouseControlBase::IsResetClick(GUI::IMouseEvent const& event) const
{
    return event.IsModifierDown(m_ResetModifierKey);
}

void CParamMouseControlBase::ResetAsOneEdit()
{
    for (std::unique_ptr<CParamEditWrites> const& writes : m_Writes)
        writes->BeginCapture();
    for (std::unique_ptr<CParamEditWrites> const& writes : m_Writes)
        writes->ResetToDefault();
    for (std::unique_ptr<CParamEditWrites> const& writes : m_Writes)
        writes->EndCapture();
}

void CParamMouseControlBase::OnRightButtonDown(GUI::IMouseEvent const& event)
{
    for (std::unique_ptr<CParamEditWrites> const& writes : m_Writes)
    {
        writes->BeginCapture();
        writes->ResetToDefault();
    }
    CMouseTarget::OnRightButtonDown(event);
}

void CParamMouseControlBase::OnRightButtonUp(GUI::IMouseEvent const& event)
{
    for (std::unique_ptr<CParamEditWrites> const& writes : m_Writes)
        writes->EndCapture();
    CMouseTarget::OnRightButtonUp(event);
}
}
