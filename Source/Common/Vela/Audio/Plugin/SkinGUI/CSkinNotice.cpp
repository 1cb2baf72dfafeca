#include "Vela/Audio/Plugin/SkinGUI/CSkinNotice.h"

#include "Vela/Graphics/CTextFormat.h"

namespace Vela::Audio::Plugin
{
namespace
{
// Room for three wrapped lines of the default font with a margin: reasons longer than that
// are in the message log whole.
int constexpr kBandHeight = 48;
Graphics::CRGBColor const kBandColor(96, 60, 0);
Graphics::CRGBColor const kTextColor(255, 248, 232);
}

CSkinNotice::CSkinNotice()
    : CCustomWidget(0)
    , CMouseTarget(&m_DefaultMouseTarget)
{
    m_Drawer.SetAutoSize(false);
    m_Drawer.SetTextFormat(
        {Graphics::CTextFormat::kWordBreak, Core::Align::EVAlign::Center, Core::Align::EHAlign::Center});
    m_Drawer.SetBackgroundColor(kBandColor);
    m_Drawer.SetTextColor(kTextColor);
}

CSkinNotice::~CSkinNotice()
{
    Destroy();
}

bool CSkinNotice::ShowIn(GUI::IWidget& parent, char const* text, int width)
{
    Destroy();
    m_Text.SetValue(text);
    SetPosition({0, 0});
    SetSize({width, kBandHeight});
    Show(true);
    return CreateInWidget(parent);
}

void CSkinNotice::OnLeftClick(GUI::IMouseEvent const&)
{
    Show(false);
}
}
