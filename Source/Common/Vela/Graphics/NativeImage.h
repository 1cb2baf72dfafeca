#pragma once

#include "Vela/Core/C2DSize.h"

#include <functional>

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

// Asked with a picture's size and the depth it is held at once loaded, as soon as its file's
// header is read and before any of its pixels is allocated or decoded: false refuses the
// picture, which then loads as null. An empty check takes every picture.
using PictureSizeCheck = std::function<bool(Core::C2DSize const& size, int bitsPerPixel)>;
// Asked between the rows of a picture's decode: true stops it, and the picture then loads as
// null with nothing of it left allocated. An empty check never stops.
using PictureStopCheck = std::function<bool()>;

// The picture in the file (PNG or JPEG, by content) as a native image the caller releases:
// 32-bit pictures as they are, with hasAlpha set; 24-bit ones redrawn into an opaque 32-bit
// bitmap, and so asked of mayDecode at 32 bits; others unchanged. hasAlpha, when given, is
// false for everything but 32 bits. Null for a null or empty path, a file that cannot be
// opened or decoded, a picture that mayDecode refuses or one whose decode shouldStop stops.
// Thread: GUI.
Platform::Graphics::CNativeImage* LoadImageFile(char const* path, bool* hasAlpha, PictureSizeCheck const& mayDecode,
                                                PictureStopCheck const& shouldStop = {});

// The picture in the file as a native image the caller releases: a path ending in ".png" (any
// case) through LoadPNGImage, any other through LoadImageFile. Null for a null or empty path,
// which leaves hasAlpha untouched, for a file that cannot be read, or for a picture that
// mayDecode refuses or whose decode shouldStop stops.
// Thread: GUI.
Platform::Graphics::CNativeImage* LoadNativeImage(char const* path, bool* hasAlpha, PictureSizeCheck const& mayDecode,
                                                  PictureStopCheck const& shouldStop = {});
// The PNG file decoded into a new 32-bit bitmap context of the picture's size (pixels
// premultiplied, rows top-down), which the caller owns with its buffer. hasAlpha, when given,
// tells whether a pixel has alpha below 255. Null, with hasAlpha false and nothing left
// allocated, when the file cannot be opened or decoded, its size passes the bitmap caps,
// mayDecode refuses it or shouldStop stops its decode.
// Thread: GUI.
Platform::Graphics::CNativeContext* LoadPNGImage(char const* path, bool* hasAlpha, PictureSizeCheck const& mayDecode,
                                                 PictureStopCheck const& shouldStop = {});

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
