#include "Vela/Audio/Plugin/SkinGUI/CSkinNotice.h"

#include "Vela/Graphics/CTextFormat.h"

#include <algorithm>

namespace Vela::Audio::Plugin
{
namespace
{
// One line of the default font with a margin: low enough to leave the controls of a skin's
// bottom row in reach.
int constexpr kBandHeight = 20;
Graphics::CRGBColor const kBandColor(96, 60, 0);
Graphics::CRGBColor const kTextColor(255, 248, 232);
}

CSkinNotice::CSkinNotice()
    : CCustomWidget(0)
    , CMouseTarget(&m_DefaultMouseTarget)
{
}

CSkinNotice::~CSkinNotice()
{
    Destroy();
}

bool CSkinNotice::ShowIn(GUI::IWidget& parent, char const* text, Core::C2DSize const& area)
{
    Destroy();
    if (m_Drawer == nullptr)
    {
        m_Drawer = std::make_unique<Graphics::CTextDrawer>(m_Text);
        m_Drawer->SetAutoSize(false);
        m_Drawer->SetTextFormat(
            {Graphics::CTextFormat::kSingleLine, Core::Align::EVAlign::Center, Core::Align::EHAlign::Center});
        m_Drawer->SetAbbreviationMode(Graphics::CTextDrawer::kAbbreviationTruncate);
        m_Drawer->SetBackgroundColor(kBandColor);
        m_Drawer->SetTextColor(kTextColor);
    }
    m_Text.SetValue(text);
    SetPosition({0, std::max(0, area.GetHeight() - kBandHeight)});
    SetSize({area.GetWidth(), kBandHeight});
    Show(true);
    return CreateInWidget(parent);
}

void CSkinNotice::OnLeftClick(GUI::IMouseEvent const&)
{
    Show(false);
}
}
