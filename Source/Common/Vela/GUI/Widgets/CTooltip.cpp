/*
 * Hands new text to the owned text object, which the base reads.
 */
#include "Vela/GUI/Widgets/CTooltip.h"

namespace Vela::GUI::Widgets
{
CTooltip::CTooltip(int)
    : THolder("")
    , CTooltipBase(*Get())
{
}

void CTooltip::SetText(char const* text)
{
    Get()->SetValue(text);
}
}
