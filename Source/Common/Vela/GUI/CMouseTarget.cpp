#include "Vela/GUI/CMouseTarget.h"

namespace Vela::GUI
{
CMouseTarget::CMouseTarget(IMouseTarget* handler)
    : m_Handler(handler)
{
}
}
