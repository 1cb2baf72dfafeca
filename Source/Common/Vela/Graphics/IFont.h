#pragma once

#include "Vela/Graphics/IFontDescription.h"

namespace Platform::ObjC
{
struct Object;
}

namespace Vela::Graphics
{
// A font description that gives the native font text is drawn and measured with. Surfaces
// and text drawers keep clones of the fonts they are handed.
// Thread: GUI.
class IFont : public virtual IFontDescription
{
public:
    // A new font of the same class and description; the caller owns it.
    virtual IFont* Clone() const = 0;
    // Made on demand and owned by the font (or its manager): callers neither retain nor
    // release it. Null when no face can be made.
    virtual Platform::ObjC::Object* GetNativeFont() const = 0;
    virtual Platform::ObjC::Object* GetNativeFont() = 0;
};
}
