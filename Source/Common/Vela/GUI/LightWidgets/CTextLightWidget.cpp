#include "Vela/GUI/LightWidgets/CTextLightWidget.h"

#include "Vela/GUI/GUIServices.h"

#include <cstdint>

namespace Vela::GUI::LightWidgets
{
namespace
{
// GetSystemColor packs red in the low byte.
Vela::Graphics::CRGBColor GetSystemRGBColor(int index)
{
    std::uint32_t const packed = GetSystemColor(index);
    return Vela::Graphics::CRGBColor(static_cast<unsigned char>(packed & 0xFFU),
                                     static_cast<unsigned char>((packed >> 8U) & 0xFFU),
                                     static_cast<unsigned char>((packed >> 16U) & 0xFFU));
}

int constexpr kSystemTextColor = 0;
int constexpr kSystemTextBackgroundColor = 2;
}

CTextLightWidget::CTextLightWidget(bool transparent)
{
    m_TextDrawer.SetTransparent(transparent);
    m_TextDrawer.SetBackgroundColor(GetSystemRGBColor(kSystemTextBackgroundColor));
    m_TextDrawer.SetTextColor(GetSystemRGBColor(kSystemTextColor));
    ConnectDrawer();
}

CTextLightWidget::~CTextLightWidget()
{
    DisconnectDrawer();
}
}
