/*
 * Derives new pictures from the pixels of existing ones. For a masked image, both pictures are
 * drawn into 32-bit scratch bitmaps of the image's size, a pixel loop combines the two, and the
 * result is turned into an image. The alpha bitmap skips the drawing and is filled straight from
 * the native picture. Results pass from step to step in owning pointers, and a null from one step
 * ends the work before the next touches any pixels.
 */
#include "Vela/Graphics/ImageHelpers.h"

#include "Platform/Graphics/Image.h"
#include "Vela/Graphics/BitmapContext.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/ISharedImage.h"
#include "Vela/Graphics/NativeImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Vela::Graphics
{
namespace
{
constexpr int kWordDepth = 32;
// The depth the bitmaps know as 8-bit grey, and its bits.
constexpr int kGreyDepth = 1;
constexpr int kGreyBitsPerPixel = 8;

// Widened before multiplying: 50,000 × 50,000 pixels is 2,500,000,000, which an int cannot hold.
std::size_t PixelCount(IBitmap const& bitmap)
{
    Core::C2DSize const size = bitmap.GetSize();
    return std::size_t(size.GetWidth()) * std::size_t(size.GetHeight());
}

std::uint32_t ReadWord(void const* bits, std::size_t index)
{
    std::uint32_t word = 0;
    // Copied rather than read through a cast pointer, which would break the aliasing rules. The
    // index runs on across rows, so it relies on rows of exactly width × 4 bytes.
    std::memcpy(&word, static_cast<std::uint8_t const*>(bits) + index * 4, 4);
    return word;
}

void WriteWord(void* bits, std::size_t index, std::uint32_t word)
{
    std::memcpy(static_cast<std::uint8_t*>(bits) + index * 4, &word, 4);
}

std::uint32_t ByteAt(std::uint32_t word, int shift)
{
    return (word >> shift) & 0xFFu;
}

// A 32-bit bitmap of the image's size holding the image drawn unscaled; null without pixels.
std::unique_ptr<CDIBBitmap> DrawIntoScratch(IImage const& image, Core::C2DSize const& size)
{
    auto scratch = std::make_unique<CDIBBitmap>(size, kWordDepth);
    if (scratch->GetBits() == nullptr)
        return nullptr;
    DrawImageIntoBitmap(image, *scratch, Core::C2DPoint(0, 0));
    return scratch;
}
}

void DrawImageIntoBitmap(IImage const& image, IBitmap& bitmap, Core::C2DPoint const& destination)
{
    // The surface is the caller's to delete, and the holder does so before returning, so drawing
    // has ended when the bitmap is read.
    std::unique_ptr<IDrawSurface> const surface(bitmap.GetDrawSurface());
    if (surface != nullptr)
        surface->DrawImage(image, Core::C2DPoint(0, 0), destination, image.GetSize());
}

std::unique_ptr<ISharedBitmap> CreateAlphaBitmap(IImage const& image)
{
    Platform::Graphics::CNativeImage const* const native = image.GetNativeImage();
    // The native picture's own size, which the rows written have.
    Core::C2DSize const size = GetNativeImageSize(native);
    auto grey = std::make_unique<CDIBBitmap>(size, kGreyDepth);
    auto* const bits = static_cast<std::uint8_t*>(grey->GetBits());
    // A null picture must stop here, before its alpha is read. The row length below is asked for
    // with the real 8 bits per pixel, not with the depth code 1 that the constructor takes.
    if (native == nullptr || bits == nullptr)
        return nullptr;
    // Read from the picture's own pixels: drawn into a 32-bit copy first, a picture of 256 MB
    // took seconds more.
    Platform::Graphics::ReadImageAlpha(native, bits, GetBitmapRowLength(kGreyBitsPerPixel, size.GetWidth()));
    return grey;
}

std::unique_ptr<ISharedImage> CreateMaskedImage(IImage const& image, IImage const& mask)
{
    Core::C2DSize const size = image.GetSize();
    std::unique_ptr<CDIBBitmap> const picture = DrawIntoScratch(image, size);
    // The mask is drawn only once the picture has its pixels, so one test of grey covers both
    // failures.
    std::unique_ptr<CDIBBitmap> const grey = picture != nullptr ? DrawIntoScratch(mask, size) : nullptr;
    if (grey == nullptr)
        return nullptr;
    std::unique_ptr<ISharedBitmap> const combined = MultiplyByMask(*picture, *grey);
    if (combined == nullptr)
        return nullptr;
    // The image shares the pixels of the combined bitmap, so they stay alive when that bitmap goes
    // at the end of this function.
    return std::unique_ptr<ISharedImage>(combined->CreateImage());
}

std::unique_ptr<ISharedBitmap> MultiplyByMask(IBitmap const& image, IBitmap const& mask)
{
    void const* const imageBits = image.GetBits();
    void const* const maskBits = mask.GetBits();
    // Equal depth and size let a single index address the same pixel in both sources and in the
    // result.
    if (imageBits == nullptr || maskBits == nullptr || image.GetBitsPerPixel() != kWordDepth ||
        mask.GetBitsPerPixel() != kWordDepth || image.GetSize() != mask.GetSize())
        return nullptr;
    auto result = std::make_unique<CDIBBitmap>(image.GetSize(), kWordDepth);
    void* const bits = result->GetBits();
    if (bits == nullptr)
        return nullptr;
    std::size_t const count = PixelCount(image);
    for (std::size_t index = 0; index < count; ++index)
    {
        std::uint32_t const maskWord = ReadWord(maskBits, index);
        // Mask bytes 200, 100 and 40 give (200 + 200 + 40) / 4 = 110. The weights add up to 4, so
        // g stays within 255 and fits the alpha byte.
        std::uint32_t const g = (ByteAt(maskWord, 16) + 2 * ByteAt(maskWord, 8) + ByteAt(maskWord, 0)) / 4;
        std::uint32_t const word = ReadWord(imageBits, index);
        // With g = 110, a colour byte of 200 becomes 200 × 110 / 255 = 86. No colour can exceed g,
        // as premultiplied pixels require.
        WriteWord(bits, index,
                  g << 24 | (ByteAt(word, 16) * g / 255) << 16 | (ByteAt(word, 8) * g / 255) << 8 |
                      ByteAt(word, 0) * g / 255);
    }
    return result;
}
}
