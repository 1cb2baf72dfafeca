#pragma once

#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IWidget.h"

namespace Vela::Testing
{
// Calls visit with the light widget and each one under it, every widget before its children,
// in the order the skin made them.
template <class Visit>
void ForEachLightWidget(Vela::GUI::ILightWidget& widget, Visit const& visit)
{
    visit(widget);
    auto children = widget.CreateChildIterator();
    for (children->First(); !children->IsEnd(); children->Next())
        ForEachLightWidget(children->Get(), visit);
}

// The same through the widgets and the light widgets their adapters host.
template <class Visit>
void ForEachLightWidget(Vela::GUI::IWidget& widget, Visit const& visit)
{
    if (auto* const adapter = dynamic_cast<Vela::GUI::CLightWidgetAdapter*>(&widget))
        if (adapter->GetRootLightWidget() != nullptr)
            ForEachLightWidget(*adapter->GetRootLightWidget(), visit);
    auto children = widget.CreateChildIterator();
    for (children->First(); !children->IsEnd(); children->Next())
        ForEachLightWidget(children->Get(), visit);
}

// The first light widget of that class under the widget; null when there is none.
template <class Found, class Widget>
Found* FindLightWidget(Widget& widget)
{
    Found* first = nullptr;
    ForEachLightWidget(widget,
                       [&first](Vela::GUI::ILightWidget& each)
                       {
                           if (first == nullptr)
                               first = dynamic_cast<Found*>(&each);
                       });
    return first;
}
}
