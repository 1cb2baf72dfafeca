/*
 * Fetches a native font from the manager on first need and keeps it until the description goes
 * stale, the font is assigned to or it is destroyed. GetNativeFont and GiveBack work as a pair
 * around m_AcquiredWith, which is set exactly while a font is held.
 */
#include "Vela/Graphics/CSharedFont.h"

#include "Vela/Graphics/CFontManager.h"

namespace Vela::Graphics
{
CSharedFont::CSharedFont(CFontManager& manager)
    : m_Manager(&manager)
{
    GetChangedEvent().AddCommand(&m_DescriptionChanged);
}

CSharedFont::CSharedFont(CFontManager& manager, IFontDescription const& description)
    : CFontDescription(description)
    , m_Manager(&manager)
{
}

CSharedFont::CSharedFont(CSharedFont const& other)
    : CFontDescription(other)
    , m_Manager(other.m_Manager)
{
}

CSharedFont& CSharedFont::operator=(CSharedFont const& other)
{
    if (&other == this)
        return *this;
    // Must run before the manager is replaced, since the font goes back to the manager it came
    // from.
    GiveBack();
    m_Manager = other.m_Manager;
    CopyFrom(other);
    m_Stale = true;
    return *this;
}

CSharedFont::~CSharedFont()
{
    GiveBack();
}

void CSharedFont::GiveBack() const
{
    if (m_AcquiredWith == nullptr)
        return;
    // Released by the description it was acquired with, as the font's own may have changed since.
    m_Manager->ReleaseFont(*m_AcquiredWith);
    m_AcquiredWith.reset();
    m_NativeFont = nullptr;
}

IFont* CSharedFont::Clone() const
{
    return new CSharedFont(*this);
}

Platform::ObjC::Object* CSharedFont::GetNativeFont() const
{
    if (m_Stale)
    {
        GiveBack();
        m_NativeFont = m_Manager->AcquireFont(*this);
        // Copies the description part alone, which later changes to this font leave untouched.
        m_AcquiredWith = std::make_unique<CFontDescription>(*this);
        m_Stale = false;
    }
    return m_NativeFont;
}

Platform::ObjC::Object* CSharedFont::GetNativeFont()
{
    return static_cast<CSharedFont const*>(this)->GetNativeFont();
}
}
