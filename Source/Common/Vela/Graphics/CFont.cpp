#include "Vela/Graphics/CFont.h"

#include "Platform/Graphics/Font.h"
#include "Vela/Graphics/NativeFonts.h"

namespace Vela::Graphics
{
CFont::CFont(Platform::Graphics::CNativeFont* font)
{
    SetNativeFont(font);
    Subscribe();
}

CFont::CFont(IFontDescription const& description)
    : CFontDescription(description)
{
    Subscribe();
}

CFont::CFont(CFont const& other)
    : CFontDescription(other)
{
    Subscribe();
}

CFont::~CFont()
{
    Platform::Graphics::Release(m_NativeFont);
    GetChangedEvent().RemoveCommand(&m_DescriptionChanged);
}

void CFont::Subscribe()
{
    GetChangedEvent().AddCommand(&m_DescriptionChanged);
}

IFont* CFont::Clone() const
{
    return new CFont(*this);
}

Platform::Graphics::CNativeFont* CFont::GetNativeFont() const
{
    if (m_Stale)
    {
        Platform::Graphics::Release(m_NativeFont);
        m_NativeFont = CreateNativeFont(*this);
        m_Stale = false;
    }
    return m_NativeFont;
}

Platform::Graphics::CNativeFont* CFont::GetNativeFont()
{
    return static_cast<CFont const*>(this)->GetNativeFont();
}

void CFont::SetNativeFont(Platform::Graphics::CNativeFont* font)
{
    Platform::Graphics::Release(m_NativeFont);
    m_NativeFont = font;
    if (font != nullptr)
        ReadFontDescription(font, *this);
    else
        CopyFrom(CFontDescription());
    // Reading the description marked the font stale; the font it read from is current.
    m_Stale = false;
}

Platform::Graphics::CNativeFont* CFont::DetachNativeFont()
{
    Platform::Graphics::CNativeFont* const font = GetNativeFont();
    m_NativeFont = nullptr;
    m_Stale = false;
    return font;
}
}
