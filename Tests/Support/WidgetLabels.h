#pragma once

#include "Support/LightWidgetSearch.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"

#include <string>
#include <vector>

namespace Vela::Testing
{
// The labels under the widget (a widget or a light widget), in the order the skin made them.
template <class Widget>
void FindLabels(Widget& widget, std::vector<std::string>& found)
{
    ForEachLightWidget(widget,
                       [&found](Vela::GUI::ILightWidget& each)
                       {
                           if (auto* const label = dynamic_cast<Vela::GUI::LightWidgets::CTextLightWidget*>(&each))
                               found.emplace_back(label->GetText().GetValue());
                       });
}
}
