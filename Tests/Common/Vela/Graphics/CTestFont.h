#pragma once

#include "Vela/Graphics/IFont.h"

#include <string>

namespace Vela::Testing
{
// A font over a native font that the test owns (none for the recording tests), with a
// description that only stores its values.
class CTestFont : public Graphics::IFont
{
public:
    explicit CTestFont(Platform::ObjC::Object* nativeFont)
        : m_NativeFont(nativeFont)
    {
    }

    void SetName(char const* name) override { m_Name = name; }
    char const* GetName() const override { return m_Name.c_str(); }
    void SetWidth(int width) override { m_Width = width; }
    int GetWidth() const override { return m_Width; }
    void SetHeight(int height) override { m_Height = height; }
    int GetHeight() const override { return m_Height; }
    void SetQuality(int quality) override { m_Quality = quality; }
    int GetQuality() const override { return m_Quality; }
    void SetWeight(int weight) override { m_Weight = weight; }
    int GetWeight() const override { return m_Weight; }
    void SetItalic(bool italic) override { m_Italic = italic; }
    bool IsItalic() const override { return m_Italic; }
    void SetUnderline(bool underline) override { m_Underline = underline; }
    bool IsUnderline() const override { return m_Underline; }
    void SetStrikeOut(bool strikeOut) override { m_StrikeOut = strikeOut; }
    bool IsStrikeOut() const override { return m_StrikeOut; }
    void SetAngle(float angle) override { m_Angle = angle; }
    float GetAngle() const override { return m_Angle; }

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
    std::string m_Name;
    int m_Width = 0;
    int m_Height = 0;
    int m_Quality = 1;
    int m_Weight = 400;
    bool m_Italic = false;
    bool m_Underline = false;
    bool m_StrikeOut = false;
    float m_Angle = 0.0F;
};
}
