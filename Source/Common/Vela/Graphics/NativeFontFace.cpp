#include "Platform/Cocoa/Font.h"
#include "Vela/Graphics/NativeFonts.h"

// Apart from the making of native fonts, so that the surface's text calls bring no more of the
// platform than the face they draw with.
namespace Vela::Graphics
{
Platform::Graphics::CNativeFont* GetTextFont(Platform::ObjC::Object* font)
{
    return Platform::Cocoa::GetWrappedFont(font);
}
}
