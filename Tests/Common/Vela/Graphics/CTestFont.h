#pragma once

#include "Vela/Graphics/CFontDescription.h"
#include "Vela/Graphics/IFont.h"

namespace Vela::Testing
{
// A font over a native font that the test owns (none for the recording tests), with a plain
// font description.
class CTestFont : public Graphics::IFont, public Graphics::CFontDescription
{
public:
    explicit CTestFont(Platform::ObjC::Object* nativeFont)
        : m_NativeFont(nativeFont)
    {
    }

    Graphics::IFont* Clone() const override { return new CTestFont(*this); }
    Platform::ObjC::Object* GetNativeFont() const override
    {
        ++m_NativeFontRequests;
        return m_NativeFont;
    }
    Platform::ObjC::Object* GetNativeFont() override { return static_cast<CTestFont const*>(this)->GetNativeFont(); }

    // How often this object (not its clones) was asked for its native font.
    int GetNativeFontRequests() const { return m_NativeFontRequests; }

private:
    CTestFont(CTestFont const&) = default;

    Platform::ObjC::Object* m_NativeFont = nullptr;
    mutable int m_NativeFontRequests = 0;
};
}
