#pragma once

#include "Vela/Core/C2DSize.h"

namespace Platform::Graphics
{
class CNativeContext;
class CNativeImage;
class CNativeLayer;
class CRegion;
class CTextLine;
}

namespace Platform::ObjC
{
struct Object;
}

namespace Vela::Graphics
{
// 0 × 0 for null.
// Thread: GUI.
Core::C2DSize GetNativeImageSize(Platform::Graphics::CNativeImage const* image);
// 0 for null.
// Thread: GUI.
int GetNativeImageBitsPerPixel(Platform::Graphics::CNativeImage const* image);

// The picture in the file (PNG or JPEG, by content) as a native image the caller releases:
// 32-bit pictures as they are, with hasAlpha set; 24-bit ones redrawn into an opaque 32-bit
// bitmap; others unchanged. hasAlpha, when given, is false for everything but 32 bits. Null
// for a null or empty path or a file that cannot be opened or decoded.
// Thread: GUI.
Platform::Graphics::CNativeImage* LoadImageFile(char const* path, bool* hasAlpha);

// The picture in the file as a native image the caller releases: a path ending in ".png" (any
// case) through LoadPNGImage, any other through LoadImageFile. Null for a null or empty path,
// which leaves hasAlpha untouched, or for a file that cannot be read.
// Thread: GUI.
Platform::Graphics::CNativeImage* LoadNativeImage(char const* path, bool* hasAlpha);
// The PNG file decoded into a new 32-bit bitmap context of the picture's size (pixels
// premultiplied, rows top-down), which the caller owns with its buffer. hasAlpha, when given,
// tells whether a pixel has alpha below 255. Null, with hasAlpha false and nothing left
// allocated, when the file cannot be opened or decoded or its size passes the bitmap caps.
// Thread: GUI.
Platform::Graphics::CNativeContext* LoadPNGImage(char const* path, bool* hasAlpha);

// Gives back one reference; nothing for null.
// Thread: GUI.
void SafeCFRelease(Platform::Graphics::CNativeContext* context);
// Thread: GUI.
void SafeCFRelease(Platform::Graphics::CNativeImage* image);
// Thread: GUI.
void SafeCFRelease(Platform::Graphics::CNativeLayer* layer);
// A native font (NativeFonts.h), an object of the runtime.
// Thread: GUI.
void SafeCFRelease(Platform::ObjC::Object* font);
// Thread: GUI.
void SafeCFRelease(Platform::Graphics::CRegion* region);
// Thread: GUI.
void SafeCFRelease(Platform::Graphics::CTextLine* line);
}
