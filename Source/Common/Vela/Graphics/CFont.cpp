#include "Vela/Graphics/CFont.h"

#include "Platform/ObjC/Runtime.h"
#include "Vela/Graphics/NativeFonts.h"
#include "Vela/Graphics/NativeImage.h"

namespace Vela::Graphics
{
CFont::CFont(Platform::ObjC::Object* font)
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
    SafeCFRelease(m_NativeFont);
}

void CFont::Subscribe()
{
    // Native fonts are objects of the runtime: built before any font, it goes after them all,
    // also after fonts of static storage.
    Platform::ObjC::EnsureRuntime();
    m_DescriptionSubscription.Subscribe(&GetChangedEvent(), &m_DescriptionChanged);
}

IFont* CFont::Clone() const
{
    return new CFont(*this);
}

Platform::ObjC::Object* CFont::GetNativeFont() const
{
    if (m_Stale)
    {
        SafeCFRelease(m_NativeFont);
        m_NativeFont = CreateNativeFont(*this);
        m_Stale = false;
    }
    return m_NativeFont;
}

Platform::ObjC::Object* CFont::GetNativeFont()
{
    return static_cast<CFont const*>(this)->GetNativeFont();
}

void CFont::SetNativeFont(Platform::ObjC::Object* font)
{
    SafeCFRelease(m_NativeFont);
    m_NativeFont = font;
    if (font != nullptr)
        ReadFontDescription(font, *this);
    else
        CopyFrom(CFontDescription());
    // Reading the description marked the font stale; the font it read from is current.
    m_Stale = false;
}

Platform::ObjC::Object* CFont::DetachNativeFont()
{
    Platform::ObjC::Object* const font = GetNativeFont();
    m_NativeFont = nullptr;
    m_Stale = false;
    return font;
}
}
