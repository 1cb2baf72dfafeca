#pragma once

#include "Vela/Core/CEnable.h"
#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/Controls/CParamTextViewer.h"
#include "Vela/DataModel/Objects/CActionInfo.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/IAction.h"

#include <memory>

namespace Vela::GUI
{
class ILightWidget;
class CPopupMenu;
}

namespace Vela::DataModel::GUIWidgets
{
// The action behind a menu button: it pops up, centred on the button, a menu of every step of
// the parameter, each written out as the text viewer formats it, the current one ticked, and
// moves the parameter to the step chosen. The whole time the menu is open is one capture of
// the parameter. The menu returns at once and answers on a later run-loop pass. The menu button
// owns it and points it at itself; the parameter must outlive it or be replaced through the
// control first.
// Thread: GUI.
class CDropDownListButtonAction : public virtual Objects::IConstAction, public Core::CEnable
{
public:
    // The most items a menu shows: a parameter with more steps (an integer range of a billion
    // values) would take the editor down building them at every click, so its menu stays shut.
    static int constexpr kMaxItemsCount = 4096;

    // Enabled, with an empty description; shows nothing until it has a widget.
    explicit CDropDownListButtonAction(Controls::CParamObject& param);
    // Closes an open menu as dismissed: the capture ends.
    ~CDropDownListButtonAction() override;

    Objects::IConstActionInfo const& GetInfo() const override { return m_Info; }
    // Builds the menu and opens it; the choice is written as it closes. Nothing without a
    // widget in a host, for a continuous parameter, past kMaxItemsCount steps and while its menu
    // is open; a dismissed menu writes nothing. With a single step, choosing it writes
    // position 0.
    void Execute() override;

    // Not owned; null stops the menus.
    void SetWidget(GUI::ILightWidget* widget) { m_Widget = widget; }
    // Bound by the skin builder, which also applies the element's viewer options to it.
    Controls::CParamControl& GetControl() { return m_Control; }
    // Formats the items; the skin builder applies the element's value format to it.
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }

    CDropDownListButtonAction(CDropDownListButtonAction const&) = delete;
    CDropDownListButtonAction& operator=(CDropDownListButtonAction const&) = delete;

private:
    // The menu's end: the step chosen (-1: none), of that many steps.
    void OnMenuClosed(int chosen, int count);

    Objects::CActionInfo m_Info{nullptr, nullptr, nullptr, false};
    // Holds each step's value, under a copy of the parameter's description, for the viewer.
    Objects::CCaptureParam m_Value;
    GUI::ILightWidget* m_Widget = nullptr;
    Controls::CParamControl m_Control;
    Controls::CParamTextViewer m_TextViewer;
    // While it is open.
    std::shared_ptr<GUI::CPopupMenu> m_Menu;
};
}
