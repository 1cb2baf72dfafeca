#pragma once

#include "Vela/Core/THolder.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/MacOSX/Widgets/CTooltipBase.h"

namespace Vela::GUI::Widgets
{
// A tooltip that owns its text: the holder's text exists before the tooltip base that reads it,
// and goes after it. The skin's TOOLTIP element with a fixed text makes one.
// Thread: GUI.
class CTooltip : public Vela::Core::THolder<Vela::DataModel::CCaptureText, 0>, public CTooltipBase
{
public:
    // The empty text. The integer (the skin's balloon flag) changes nothing: every tooltip is
    // the native one.
    explicit CTooltip(int style = 0);

    // What the next tooltip request shows.
    void SetText(char const* text);
};
}
