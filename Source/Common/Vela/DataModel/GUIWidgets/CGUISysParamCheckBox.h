#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/GUI/IButtonEventsHandler.h"
#include "Vela/GUI/MacOSX/Widgets/CCheckBoxBase.h"

namespace Vela::DataModel::GUIWidgets
{
// A native check box bound to a two-state parameter: checked exactly while the parameter's
// position is above 0.5, and a click writes position 1 or 0 in one edit gesture. The settings
// dialogs make it on their own parameters, which must outlive it; the control is the only path
// to the parameter.
// Thread: GUI; the parameter must change on the GUI thread, since every position change
// refreshes the native box at once.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase
{
public:
    explicit CGUISysParamCheckBox(Controls::CParamObject& param);

    CGUISysParamCheckBox(CGUISysParamCheckBox const&) = delete;
    CGUISysParamCheckBox& operator=(CGUISysParamCheckBox const&) = delete;

    // Brings the native state into line with the position (strictly above 0.5 checks), then
    // marks the view for redraw.
    void Invalidate() override;
    GUI::IButtonEventsHandler* GetEventsHandler() override { return &m_EventsHandler; }

    // The parameter's connection point.
    Controls::CParamControl& GetControl() { return m_Control; }
    // The box's own edit gesture.
    Core::IConstCapture& GetCapture() { return m_Control; }

private:
    class CGUISysParamCheckBoxEventsHandler : public GUI::IButtonEventsHandler
    {
    public:
        explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox& owner)
            : m_Owner(owner)
        {
        }
        // Cocoa has toggled the box already: the new state is written.
        void OnClick() override { m_Owner.WriteState(); }

    private:
        CGUISysParamCheckBox& m_Owner;
    };

    void WriteState();

    Controls::CParamControl m_Control;
    Core::TCommand<CGUISysParamCheckBox> m_InvalidateCommand{&CGUISysParamCheckBox::Invalidate, this};
    Core::CSubscription m_InvalidateSubscription;
    CGUISysParamCheckBoxEventsHandler m_EventsHandler{*this};
};
}
