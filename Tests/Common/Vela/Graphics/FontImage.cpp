// A plug-in image that uses the framework's fonts and is unloaded while they are held: the
// default font, a function-static shared font and a reference taken from the font manager
// that nothing gives back. Their owners go at unload, in the order their statics were made.
#include "Platform/Graphics/FontFaces.h"
#include "Vela/Graphics/CFontManager.h"
#include "Vela/Graphics/CSharedFont.h"
#include "Vela/Graphics/DefaultFont.h"

extern "C" __attribute__((visibility("default"))) bool VelaUseFonts(char const* regular, char const* bold)
{
    using namespace Vela::Graphics;
    if (!Platform::Graphics::UseFontFiles({regular, bold}))
        return false;
    IFont& defaultFont = GetDefaultFont();
    static CSharedFont s_Bold(CFontManager::GetInstance(), defaultFont);
    s_Bold.SetWeight(700);
    CFontDescription large(defaultFont);
    large.SetHeight(40);
    bool const held = CFontManager::GetInstance().AcquireFont(large) != nullptr;
    return held && defaultFont.GetNativeFont() != nullptr && s_Bold.GetNativeFont() != nullptr;
}
