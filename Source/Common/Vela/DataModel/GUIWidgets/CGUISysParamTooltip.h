#pragma once

#include "Vela/Core/TRefHolder.h"
#include "Vela/DataModel/Controls/CParamTextViewer.h"
#include "Vela/GUI/MacOSX/Widgets/CTooltipBase.h"

namespace Vela::DataModel::GUIWidgets
{
// The native tooltip of a parameter: it shows the parameter's value as its text viewer writes it
// at the moment the tooltip appears. It owns the viewer, which the skin builder formats and
// binds by identifier; the parameter is borrowed.
// Thread: GUI.
class CGUISysParamTooltip : public Core::TRefHolder<Controls::CParamTextViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    // The balloon flag is accepted; every native tooltip looks alike.
    CGUISysParamTooltip(Controls::CConstParamObject& param, bool balloon);
};
}
