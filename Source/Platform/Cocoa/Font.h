#pragma once

#include "Platform/ObjC/Types.h"

namespace Platform::Graphics
{
class CNativeFont;
}

// NSFont as a class of this image's runtime (GetAppKitClass("NSFont")): one face of the text
// stand-in, of which it holds a reference; "pointSize" answers its size. The framework's native
// fonts are such objects, as AppKit's fonts and CoreText's are one object on their own platform.
namespace Platform::Cocoa
{
// An NSFont wrapping the face, holding its own reference to it; the caller releases it. Nil for
// a null face.
// Thread: GUI.
Platform::ObjC::Object* CreateFontObject(Platform::Graphics::CNativeFont* face);
// The face an NSFont wraps, not retained for the caller; null for nil and any other object.
// Thread: GUI.
Platform::Graphics::CNativeFont* GetWrappedFont(Platform::ObjC::Object* font);
}
