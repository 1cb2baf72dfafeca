/*
 * Keeps an icon, owned or borrowed, beside the base's name and comment; setting it swaps the held
 * pointer and raises no event here.
 */
#include "Vela/DataModel/Objects/CActionInfo.h"

namespace Vela::DataModel::Objects
{
CActionInfo::CActionInfo(char const* name, char const* comment, Graphics::I2DGraphics const* icon, bool owned)
    : CObjectInfo(name, comment)
    , m_Icon(icon, owned)
{
}

Graphics::I2DGraphics const* CActionInfo::GetGraphics() const
{
    return m_Icon.GetPointer();
}

void CActionInfo::SetGraphics(Graphics::I2DGraphics const* icon, bool owned)
{
    m_Icon.Set(icon, owned);
}
}
