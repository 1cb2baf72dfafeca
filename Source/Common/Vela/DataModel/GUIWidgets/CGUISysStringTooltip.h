#pragma once

#include "Vela/Core/TRefHolder.h"
#include "Vela/DataModel/Controls/CStringViewer.h"
#include "Vela/GUI/MacOSX/Widgets/CTooltipBase.h"

namespace Vela::DataModel::GUIWidgets
{
// The native tooltip of a string object: it shows the string's text at the moment the tooltip
// appears. It owns the viewer, which the skin builder binds by identifier; the string is
// borrowed.
// Thread: GUI.
class CGUISysStringTooltip : public Core::TRefHolder<Controls::CStringViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    // The balloon flag is accepted; every native tooltip looks alike.
    CGUISysStringTooltip(Controls::CConstStringObject& string, bool balloon);
};
}
