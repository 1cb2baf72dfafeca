#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/PixelFormats.h"

#include <cstddef>
#include <cstdint>

namespace Platform::Graphics
{
// Images: pictures over pixels that a data provider hands out, never copied, so that drawing
// into those pixels later shows in every image over them. Data providers, images and
// sub-images are reference counted: a create call gives one reference, Release gives one
// back, and the last one frees the object. Every image holds a reference to its provider,
// a sub-image one to its parent. Used on the GUI thread.
class CDataProvider;
class CNativeImage;

// Called once, with the provider's info, pixels and size, when the last reference to the
// provider goes: after the last image over it has gone.
using DataReleaseCallback = void (*)(void* info, void const* pixels, std::size_t size);

// A provider of size bytes of pixels that the caller keeps until the callback (which may be
// null) says they are free. Null, and no callback, for null pixels or without memory.
// Thread: GUI.
CDataProvider* CreateDataProvider(void* info, void const* pixels, std::size_t size, DataReleaseCallback release);
// Adds a reference and returns the provider; null gives null.
// Thread: GUI.
CDataProvider* Retain(CDataProvider* provider);
// Gives back a reference; the last one runs the release callback and frees the provider.
// Null does nothing.
// Thread: GUI.
void Release(CDataProvider* provider);

// An image over the provider's pixels in one of the formats of PixelFormats.h (24-bit rows
// only as images), rows of rowBytes bytes, top row first. Null for another format, a side
// outside 1 to 32,767, too few row bytes, a provider with fewer bytes than the rows need, or
// without memory.
// Thread: GUI.
CNativeImage* CreateImage(int width, int height, int bitsPerComponent, int bitsPerPixel, int rowBytes,
                          CColorSpace const* colorSpace, std::uint32_t bitmapInfo, CDataProvider* provider);
// The part of the image inside the rectangle, in the image's pixel space (origin at the top
// left, y downwards), the rectangle first widened to whole pixels. It shares the image's
// pixels and keeps the image alive. Null when the rectangle misses the image or without memory.
// Thread: GUI.
CNativeImage* CreateSubImage(CNativeImage* image, CRect const& rect);
// Adds a reference and returns the image; null gives null.
// Thread: GUI.
CNativeImage* Retain(CNativeImage* image);
// Gives back a reference; the last one frees the image and gives back its references to its
// provider or parent. Null does nothing.
// Thread: GUI.
void Release(CNativeImage* image);

// The size in pixels; 0 for null.
// Thread: GUI.
int GetImageWidth(CNativeImage const* image);
// Thread: GUI.
int GetImageHeight(CNativeImage const* image);
// 8, 16, 24 or 32; 0 for null.
// Thread: GUI.
int GetImageBitsPerPixel(CNativeImage const* image);
// Writes the image's alpha, a byte per pixel (255 for a format without alpha), into rows of
// rowBytes bytes from target on, top row first: straight from its pixels, a row at a time.
// Nothing for null.
// Thread: GUI.
void ReadImageAlpha(CNativeImage const* image, std::uint8_t* target, std::size_t rowBytes);
}
