#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/GUI/IDropDownListEventsHandler.h"
#include "Vela/GUI/MacOSX/Widgets/CDropDownListWidgetBase.h"

namespace Vela::DataModel::GUIWidgets
{
// A native pop-up list bound to a parameter: its n items stand for the positions 0, 1/(n-1),
// ..., 1. It shows the item nearest to the position and writes the chosen item's position in
// one edit gesture. The owner adds the items after creating the view; the selection follows
// the parameter from the next invalidation on (every position change invalidates). The
// settings dialogs make it on their own parameters, which must outlive it.
// Thread: GUI; the parameter must change on the GUI thread.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase
{
public:
    explicit CGUISysParamDropDownList(Controls::CParamObject& param);

    CGUISysParamDropDownList(CGUISysParamDropDownList const&) = delete;
    CGUISysParamDropDownList& operator=(CGUISysParamDropDownList const&) = delete;

    // Selects item trunc((n - 1) * position + 0.5) when there are items, then marks the view
    // for redraw.
    void Invalidate() override;
    IDropDownListEventsHandler* GetEventsHandler() override { return &m_EventsHandler; }

    // The parameter's connection point.
    Controls::CParamControl& GetControl() { return m_Control; }
    // The list's own edit gesture.
    Core::IConstCapture& GetCapture() { return m_Control; }

private:
    class CGUISysParamDropDownListEventsHandler : public IDropDownListEventsHandler
    {
    public:
        explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList& owner)
            : m_Owner(owner)
        {
        }
        void OnBeginSelection() override { m_Owner.m_Control.BeginCapture(); }
        void OnSelection(int index) override { m_Owner.WriteItem(index); }
        // The gesture ended with the selection already; the control ignores a second end.
        void OnEndSelection() override { m_Owner.m_Control.EndCapture(); }

    private:
        CGUISysParamDropDownList& m_Owner;
    };

    // Writes index / (n - 1), position 0 for a list of one item, nothing for an empty list;
    // then ends the gesture.
    void WriteItem(int index);

    Controls::CParamControl m_Control;
    CGUISysParamDropDownListEventsHandler m_EventsHandler{*this};
    Core::TCommand<CGUISysParamDropDownList> m_InvalidateCommand{&CGUISysParamDropDownList::Invalidate, this};
    Core::CSubscription m_InvalidateSubscription;
};
}
