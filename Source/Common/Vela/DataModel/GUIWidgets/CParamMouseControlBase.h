#pragma once

#include "Vela/DataModel/GUIWidgets/CParamEditWrites.h"
#include "Vela/GUI/CMouseTarget.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Vela::DataModel::Controls
{
class IParamControl;
}

namespace Vela::DataModel::GUIWidgets
{
// The reset gestures that the mouse sides of the knobs and the pads share: a right click
// resets every control to its default inside captures that the right release ends, and a
// left click with the reset modifier (Option unless set) resets them as one edit. Their writes
// follow their begins as CParamEditWrites has them. The controls outlive it.
// Thread: GUI.
class CParamMouseControlBase : public GUI::CMouseTarget
{
public:
    // A modifier index as mouse events test it: 0 Option, 1 Shift, 2 Control.
    void SetResetModifierKey(int modifier) { m_ResetModifierKey = modifier; }
    int GetResetModifierKey() const { return m_ResetModifierKey; }

    void OnRightButtonDown(GUI::IMouseEvent const& event) override;
    void OnRightButtonUp(GUI::IMouseEvent const& event) override;

    CParamMouseControlBase(CParamMouseControlBase const&) = delete;
    CParamMouseControlBase& operator=(CParamMouseControlBase const&) = delete;

protected:
    CParamMouseControlBase(GUI::IMouseTarget* next, std::initializer_list<Controls::IParamControl*> controls);
    ~CParamMouseControlBase() override;

    bool IsResetClick(GUI::IMouseEvent const& event) const;
    // Begins every control's capture, resets each to its default, then ends every capture: one
    // edit.
    void ResetAsOneEdit();
    // The gesture's writes of the control at that index of the constructor's list.
    CParamEditWrites& GetWrites(std::size_t index) { return *m_Writes[index]; }

private:
    std::vector<Controls::IParamControl*> m_Controls;
    std::vector<std::unique_ptr<CParamEditWrites>> m_Writes;
    int m_ResetModifierKey = 0;
};
}
