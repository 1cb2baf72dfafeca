#include "Vela/Graphics/DefaultFont.h"

#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/CFontManager.h"
#include "Vela/Graphics/CSharedFont.h"
#include "Vela/Graphics/NativeFonts.h"

namespace Vela::Graphics
{
namespace
{
// Made after the font manager and the system font it asks for, so it is destroyed before them
// and gives its reference back while the manager still exists.
struct CDefaultFont
{
    CDefaultFont()
        : font(CFontManager::GetInstance(), CFont(GetSystemUIFont()))
    {
        font.GetNativeFont();
    }

    CSharedFont font;
};
}

IFont& GetDefaultFont()
{
    static CDefaultFont s_Default;
    return s_Default.font;
}

IFontDescription& GetDefaultFontDescription()
{
    return GetDefaultFont();
}
}
