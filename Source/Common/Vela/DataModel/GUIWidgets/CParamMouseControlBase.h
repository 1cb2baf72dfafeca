#pragma once

#include "Vela/GUI/CMouseTarget.h"

#include <initializer_list>
#include <vector>

namespace Vela::DataModel::Controls
{
class IParamControl;
}

namespace Vela::DataModel::GUIWidgets
{
// The reset gestures that the mouse sides of the knobs and the pads share: a right click
// resets every control to its default inside captures that the right release ends, and a
// left click with the reset modifier (Option unless set) resets them as one edit. The
// controls outlive it.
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
    // Resets every control in one capture (ResetInOneCapture).
    void ResetAsOneEdit();

private:
    std::vector<Controls::IParamControl*> m_Controls;
    int m_ResetModifierKey = 0;
};
}
