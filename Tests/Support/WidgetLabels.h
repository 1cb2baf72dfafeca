#pragma once

#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"

#include <string>
#include <vector>

namespace Vela::Testing
{
// The labels under the widget, in the order the skin made them.
inline void FindLabels(Vela::GUI::ILightWidget& widget, std::vector<std::string>& found)
{
    if (auto* const label = dynamic_cast<Vela::GUI::LightWidgets::CTextLightWidget*>(&widget))
        found.emplace_back(label->GetText().GetValue());
    auto children = widget.CreateChildIterator();
    for (children->First(); !children->IsEnd(); children->Next())
        FindLabels(children->Get(), found);
}

// The same through the widgets and the light widgets their adapters host.
inline void FindLabels(Vela::GUI::IWidget& widget, std::vector<std::string>& found)
{
    if (auto* const adapter = dynamic_cast<Vela::GUI::CLightWidgetAdapter*>(&widget))
        if (adapter->GetRootLightWidget() != nullptr)
            FindLabels(*adapter->GetRootLightWidget(), found);
    auto children = widget.CreateChildIterator();
    for (children->First(); !children->IsEnd(); children->Next())
        FindLabels(children->Get(), found);
}
}
