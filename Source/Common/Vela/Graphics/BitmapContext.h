#pragma once

#include "Vela/Core/C2DSize.h"

#include <cstddef>
#include <cstdint>

namespace Platform::Graphics
{
class CColorSpace;
class CNativeContext;
class CNativeImage;
}

namespace Vela::Graphics
{
// Bitmap contexts: native contexts over pixel buffers that the framework allocates with
// array new, zeroed unless a decoder fills them, rows top-down. Whoever drops a context's last
// bitmap or image frees its buffer (CBitmap, ReleaseSharedPixels, DeletePixelBuffer).

// The native parameters of a requested depth:
// | depth | colour space | bits per component | bitmap info | row length in bytes |
// | 1, 8 | grey | 8 | 0 | width rounded up to a multiple of 4 |
// | 16 | RGB | 5 | 4102 | 2 × width rounded up to even |
// | 24, 32 | RGB | 8 | 8194 (premultiplied alpha, 32 bits per pixel) | 4 × width |
// | other | RGB | 0 | 0 | 0 |
struct CBitmapContextFormat
{
    std::uint32_t m_BitmapInfo = 0;
    // Created by GetBitmapContextFormat; the caller releases it.
    Platform::Graphics::CColorSpace* m_ColorSpace = nullptr;
    std::size_t m_RowBytes = 0;
    int m_BitsPerComponent = 8;
};

// Called with the info, the pixels and their size when the last image over the pixels goes.
using PixelReleaseCallback = void (*)(void* info, void const* pixels, std::size_t size);

// Thread: GUI.
void GetBitmapContextFormat(int depth, Core::C2DSize const& size, CBitmapContextFormat& format);
// The row length in bytes of the pixel layouts, by bits per pixel: 8 → width rounded up to a
// multiple of 4; 16 → 2 × width rounded up to even; 24 → 3 × width rounded up to a multiple
// of 4; 32 → 4 × width; 0 for other depths or a width below 1.
// Thread: any.
std::size_t GetBitmapRowLength(int bitsPerPixel, int width);
// The pixels of a bitmap context; null for null or any other kind of context.
// Thread: GUI.
void* GetBitmapContextData(Platform::Graphics::CNativeContext const* context);

// What a new context's buffer holds at first: zeros, or what the allocator left, for a
// decoder that writes every byte before anything reads one (clearing a picture of 256 MB took
// as long as decoding it).
enum class EBufferStart
{
    Zeroed,
    Unwritten,
};

// A bitmap context over a new buffer, its user space bottom-up. Null for a side below 1 or
// above 16,384 pixels, a buffer above 256 MiB, a depth without a format, or without memory:
// sizes come from files and skins, so nothing is allocated for one beyond the caps.
// Thread: GUI.
Platform::Graphics::CNativeContext* AllocateBitmapContext(Core::C2DSize const& size, int bitsPerPixel,
                                                          EBufferStart start = EBufferStart::Zeroed);
// The same, made top-down with upright text, as surfaces expect.
// Thread: GUI.
Platform::Graphics::CNativeContext* CreateBitmapContext(Core::C2DSize const& size, int bitsPerPixel,
                                                        EBufferStart start = EBufferStart::Zeroed);
// 0 for null.
// Thread: GUI.
int GetBitmapContextBitsPerPixel(Platform::Graphics::CNativeContext const* context);
// 0 × 0 for null.
// Thread: GUI.
Core::C2DSize GetBitmapContextSize(Platform::Graphics::CNativeContext const* context);
// The context when its pixels can be reached, else null.
// Thread: GUI.
Platform::Graphics::CNativeContext* AsBitmapContext(Platform::Graphics::CNativeContext* context);

// An image over the context's pixels, without a copy. Without a callback, adopting gives the
// pixels to the image (freed with it by DeletePixelBuffer); not adopting leaves them to the
// caller. Adopting also takes over the caller's reference to the context. Null for a null
// context or one without pixels.
// Thread: GUI.
Platform::Graphics::CNativeImage* CreateImageFromBitmapContext(Platform::Graphics::CNativeContext* context, bool adopt,
                                                               PixelReleaseCallback release, void* info);
// The image takes over the context and its pixels.
// Thread: GUI.
Platform::Graphics::CNativeImage* CreateImageAdoptingBitmapContext(Platform::Graphics::CNativeContext* context);
// Frees a buffer of the framework's (array delete); nothing for null.
// Thread: GUI.
void DeletePixelBuffer(void* info, void const* pixels, std::size_t size);
}
