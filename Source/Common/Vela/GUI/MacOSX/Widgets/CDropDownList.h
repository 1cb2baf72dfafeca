#pragma once

#include "Vela/GUI/MacOSX/Widgets/CDropDownListWidgetBase.h"

namespace Vela::GUI::Widgets
{
// The ready-made drop-down list for owners that fill it and read the selection when they need
// it (the drop-down dialog): its handler ignores every choice. Owners that react to each
// choice derive from the base with a handler of their own.
// Thread: GUI.
class CDropDownList : public CDropDownListWidgetBase
{
public:
    CDropDownList() = default;
    ~CDropDownList() override = default;

    IDropDownListEventsHandler* GetEventsHandler() override { return &m_EventsHandler; }

private:
    class CDropDownListEventsHandler : public IDropDownListEventsHandler
    {
    public:
        void OnBeginSelection() override {}
        void OnSelection(int) override {}
        void OnEndSelection() override {}
    };

    CDropDownListEventsHandler m_EventsHandler;
};
}
