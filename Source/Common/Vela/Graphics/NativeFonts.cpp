#include "Vela/Graphics/NativeFonts.h"

#include "Platform/Graphics/Font.h"
#include "Vela/Core/SaturatedInt.h"

#include <memory>

namespace Vela::Graphics
{
namespace
{
struct CFontReleaser
{
    void operator()(Platform::Graphics::CNativeFont* font) const { Platform::Graphics::Release(font); }
};

using CHeldFont = std::unique_ptr<Platform::Graphics::CNativeFont, CFontReleaser>;
}

Platform::Graphics::CNativeFont* CreateNativeFont(IFontDescription const& description)
{
    CHeldFont font(Platform::Graphics::CreateFont(description.GetName(), description.GetHeight() * 0.75));
    if (font == nullptr)
        return nullptr;
    bool const bold = description.GetWeight() == 700;
    if (bold || description.IsItalic() || description.IsUnderline())
    {
        Platform::Graphics::CFontTraits traits;
        traits.bold = bold;
        traits.italic = description.IsItalic();
        // A family without that face keeps the face it has.
        if (Platform::Graphics::CNativeFont* const copy =
                Platform::Graphics::CreateFontCopyWithTraits(font.get(), traits))
            font.reset(copy);
    }
    return font.release();
}

void ReadFontDescription(Platform::Graphics::CNativeFont const* font, IFontDescription& target)
{
    target.SetUnderline(false);
    target.SetStrikeOut(false);
    target.SetQuality(2);
    target.SetAngle(0.0f);
    target.SetWidth(0);
    target.SetName("");
    target.SetName(Platform::Graphics::GetFontFamilyName(font).c_str());
    target.SetHeight(Core::TruncateToInt(Platform::Graphics::GetFontSize(font) * 1.3333333333333333));
    Platform::Graphics::CFontTraits const traits = Platform::Graphics::GetFontTraits(font);
    target.SetItalic(traits.italic);
    target.SetWeight(traits.bold ? 700 : 400);
}

Platform::Graphics::CNativeFont* GetSystemUIFont()
{
    static CHeldFont const s_Font(Platform::Graphics::CreateSystemUIFont());
    return Platform::Graphics::Retain(s_Font.get());
}
}
