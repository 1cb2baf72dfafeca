/*
 * Converts between font descriptions and native font objects. Going out, the pixel height becomes
 * a point size, a face is made, swapped for a bold or italic copy if there is one, and wrapped in
 * a font object. Coming back, the wrapped face is asked for the same properties. Holders give back
 * the references taken along the way.
 */
#include "Vela/Graphics/NativeFonts.h"

#include "Platform/Cocoa/Font.h"
#include "Platform/Graphics/Font.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/Core/SaturatedInt.h"
#include "Vela/Graphics/NativeImage.h"

#include <memory>

namespace Vela::Graphics
{
namespace
{
struct CFaceReleaser
{
    void operator()(Platform::Graphics::CNativeFont* font) const { Platform::Graphics::Release(font); }
};

using CHeldFace = std::unique_ptr<Platform::Graphics::CNativeFont, CFaceReleaser>;

struct CFontReleaser
{
    void operator()(Platform::ObjC::Object* font) const { SafeCFRelease(font); }
};

using CHeldFont = std::unique_ptr<Platform::ObjC::Object, CFontReleaser>;
}

Platform::ObjC::Object* CreateNativeFont(IFontDescription const& description)
{
    // Points are pixels × 3/4: a height of 16 asks for 12 points.
    CHeldFace face(Platform::Graphics::CreateFont(description.GetName(), description.GetHeight() * 0.75));
    if (face == nullptr)
        return nullptr;
    // Only exactly 700 counts as bold; 600 or 900 does not ask for the trait.
    bool const bold = description.GetWeight() == 700;
    if (bold || description.IsItalic() || description.IsUnderline())
    {
        Platform::Graphics::CFontTraits traits;
        traits.bold = bold;
        traits.italic = description.IsItalic();
        // A family without that face keeps the face it has.
        if (Platform::Graphics::CNativeFont* const copy =
                Platform::Graphics::CreateFontCopyWithTraits(face.get(), traits))
            face.reset(copy);
    }
    // The holder gives back its reference to the face on return, so the font object has to keep
    // the face by itself.
    return Platform::Cocoa::CreateFontObject(face.get());
}

void ReadFontDescription(Platform::ObjC::Object* font, IFontDescription& target)
{
    Platform::Graphics::CNativeFont const* const face = GetTextFont(font);
    // What the face cannot tell gets fixed values, so nothing of the target's earlier description
    // remains.
    target.SetUnderline(false);
    target.SetStrikeOut(false);
    target.SetQuality(2);
    target.SetAngle(0.0f);
    target.SetWidth(0);
    target.SetName("");
    target.SetName(Platform::Graphics::GetFontFamilyName(face).c_str());
    // A 13-point face gives 17.33, stored as 17, which would make a font of 12.75 points: the
    // round trip is not exact.
    target.SetHeight(Core::TruncateToInt(Platform::Graphics::GetFontSize(face) * 1.3333333333333333));
    Platform::Graphics::CFontTraits const traits = Platform::Graphics::GetFontTraits(face);
    target.SetItalic(traits.italic);
    target.SetWeight(traits.bold ? 700 : 400);
}

Platform::ObjC::Object* GetSystemUIFont()
{
    // Making the font builds the runtime first, which therefore outlives this holder.
    static CHeldFont const s_Font = []
    {
        CHeldFace const face(Platform::Graphics::CreateSystemUIFont());
        return CHeldFont(Platform::Cocoa::CreateFontObject(face.get()));
    }();
    // The static holder keeps its own reference, so a caller's release never frees the shared
    // font.
    return Platform::ObjC::Send<Platform::ObjC::Object*>(s_Font.get(), Platform::ObjC::RegisterSelector("retain"));
}
}
