/*
 * Allocates pixel buffers, lays native bitmap contexts over them and makes images that use the
 * same buffers. A requested depth is first mapped to a stored one, which fixes the row length,
 * colour space and bitmap info, so that allocation and image creation agree on the layout. The
 * buffer is an array separate from the context: releasing the context does not free it, and its
 * last user has to do so with array delete.
 */
#include "Vela/Graphics/BitmapContext.h"

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageLimits.h"
#include "Platform/Graphics/PixelFormats.h"

#include <new>

namespace Vela::Graphics
{
namespace Native = Platform::Graphics;

namespace
{
// The layout a requested depth is stored in: 1-bit requests get grey bytes, 24-bit ones
// the 32-bit format with alpha.
int StoredDepth(int depth)
{
    switch (depth)
    {
    case 1:
    case 8:
        return 8;
    case 16:
        return 16;
    case 24:
    case 32:
        return 32;
    default:
        return 0;
    }
}
}

// The row length follows the stored depth, not the requested one: a 24-bit request 5 pixels wide
// gets 4 * 5 = 20 bytes a row, where GetBitmapRowLength(24, 5) gives 16. Pass a freshly
// constructed format, because the 8-bit and 32-bit cases rely on its default of 8 bits per
// component.
void GetBitmapContextFormat(int depth, Core::C2DSize const& size, CBitmapContextFormat& format)
{
    int const stored = StoredDepth(depth);
    format.m_RowBytes = GetBitmapRowLength(stored, size.GetWidth());
    switch (stored)
    {
    case 8:
        format.m_ColorSpace = Native::CreateGreyColorSpace();
        format.m_BitmapInfo = Native::kBitmapInfoGrey;
        break;
    case 16:
        format.m_ColorSpace = Native::CreateRGBColorSpace();
        format.m_BitsPerComponent = 5;
        format.m_BitmapInfo = Native::kBitmapInfoRGB555;
        break;
    case 32:
        format.m_ColorSpace = Native::CreateRGBColorSpace();
        format.m_BitmapInfo = Native::kBitmapInfoPremultipliedARGB;
        break;
    // Zero bits per component mark a depth without a format, which CreateImageFromBitmapContext
    // tests for. A colour space is created even here, so callers can release it in every case.
    default:
        format.m_ColorSpace = Native::CreateRGBColorSpace();
        format.m_BitsPerComponent = 0;
        break;
    }
}

std::size_t GetBitmapRowLength(int bitsPerPixel, int width)
{
    if (width < 1)
        return 0;
    std::size_t const w = std::size_t(width);
    switch (bitsPerPixel)
    {
    case 8:
        // Adding 3 and clearing the two low bits rounds up: width 5 gives 8, width 8 stays 8.
        return (w + 3) & ~std::size_t(3);
    case 16:
        // The pixel count is made even before doubling, so a row is a multiple of 4 bytes: width 3
        // gives 2 * 4 = 8.
        return 2 * ((w + 1) & ~std::size_t(1));
    case 24:
        // Rounds in bits to whole 32-bit units, then converts to bytes: width 3 is 72 bits,
        // rounded up to 96, so 12 bytes.
        return ((24 * w + 31) & ~std::size_t(31)) / 8;
    case 32:
        return 4 * w;
    default:
        return 0;
    }
}

void* GetBitmapContextData(Native::CNativeContext const* context)
{
    if (context == nullptr || Native::GetContextKind(context) != Native::EContextKind::Bitmap)
        return nullptr;
    return Native::GetContextPixels(context);
}

Native::CNativeContext* AllocateBitmapContext(Core::C2DSize const& size, int bitsPerPixel, EBufferStart start)
{
    int const width = size.GetWidth();
    int const height = size.GetHeight();
    if (width < 1 || height < 1 || width > Native::kMaxImageSide || height > Native::kMaxImageSide)
        return nullptr;
    // Sides of at most 2^14 keep the product far inside size_t; checked before anything is
    // allocated.
    std::size_t const bytes = GetBitmapRowLength(StoredDepth(bitsPerPixel), width) * std::size_t(height);
    // A depth without a format has row length 0 and stops here, before any buffer exists.
    if (bytes == 0 || bytes > Native::kMaxImageBytes)
        return nullptr;
    // The trailing parentheses zero the array; without them its bytes are indeterminate. The
    // nothrow form turns a lack of memory into a null result instead of an exception.
    auto* const pixels = start == EBufferStart::Zeroed ? new (std::nothrow) std::uint8_t[bytes]()
                                                       : new (std::nothrow) std::uint8_t[bytes];
    if (pixels == nullptr)
        return nullptr;
    CBitmapContextFormat format;
    GetBitmapContextFormat(bitsPerPixel, size, format);
    Native::CNativeContext* const context =
        Native::CreateContextForPixels(pixels, width, height, format.m_BitsPerComponent, int(format.m_RowBytes),
                                       format.m_ColorSpace, format.m_BitmapInfo);
    Native::Release(format.m_ColorSpace);
    // Without a context nobody else knows the buffer, so it is freed here. On success it stays
    // reachable through GetBitmapContextData.
    if (context == nullptr)
        delete[] pixels;
    return context;
}

Native::CNativeContext* CreateBitmapContext(Core::C2DSize const& size, int bitsPerPixel, EBufferStart start)
{
    Native::CNativeContext* const context = AllocateBitmapContext(size, bitsPerPixel, start);
    if (context == nullptr)
        return nullptr;
    // Mirrors the glyphs once more, so that the flip below leaves them upright.
    Native::SetTextMatrix(context, {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    // Together the two steps map y to height - y: in a context 100 high, 0 lands at 100 and 30 at
    // 70. The translation has to come first; after the scaling it would move the other way, out of
    // the buffer.
    Native::TranslateContext(context, 0.0, size.GetHeight());
    Native::ScaleContext(context, 1.0, -1.0);
    return context;
}

int GetBitmapContextBitsPerPixel(Native::CNativeContext const* context)
{
    return Native::GetContextBitsPerPixel(context);
}

Core::C2DSize GetBitmapContextSize(Native::CNativeContext const* context)
{
    return {Native::GetContextWidth(context), Native::GetContextHeight(context)};
}

Native::CNativeContext* AsBitmapContext(Native::CNativeContext* context)
{
    return GetBitmapContextData(context) != nullptr ? context : nullptr;
}

Native::CNativeImage* CreateImageFromBitmapContext(Native::CNativeContext* context, bool adopt,
                                                   PixelReleaseCallback release, void* info)
{
    if (context == nullptr)
        return nullptr;
    void* const pixels = GetBitmapContextData(context);
    Core::C2DSize const size = GetBitmapContextSize(context);
    int const bitsPerPixel = Native::GetContextBitsPerPixel(context);
    CBitmapContextFormat format;
    // The stored depths 8, 16 and 32 map to themselves, so this yields the same layout the buffer
    // was allocated with.
    GetBitmapContextFormat(bitsPerPixel, size, format);
    Native::CNativeImage* image = nullptr;
    if (format.m_BitsPerComponent != 0)
    {
        // A callback from the caller wins even when adopting. With neither, release stays null and
        // the caller must keep the pixels alive as long as the image uses them.
        if (release == nullptr && adopt)
            release = DeletePixelBuffer;
        Native::CDataProvider* const provider =
            Native::CreateDataProvider(info, pixels, format.m_RowBytes * std::size_t(size.GetHeight()), release);
        image = Native::CreateImage(size.GetWidth(), size.GetHeight(), format.m_BitsPerComponent, bitsPerPixel,
                                    int(format.m_RowBytes), format.m_ColorSpace, format.m_BitmapInfo, provider);
        Native::Release(provider);
    }
    else
    {
        // This image is not built on the data provider, so an adopted buffer is freed here and not
        // by a callback.
        image = Native::CopyContextImage(context);
        if (adopt)
            DeletePixelBuffer(nullptr, pixels, 0);
    }
    Native::Release(format.m_ColorSpace);
    // Only the context reference goes here; where the image was built on the provider, the pixels
    // live on until its release callback.
    if (adopt)
        Native::Release(context);
    return image;
}

Native::CNativeImage* CreateImageAdoptingBitmapContext(Native::CNativeContext* context)
{
    return CreateImageFromBitmapContext(context, true, nullptr, nullptr);
}

void DeletePixelBuffer(void*, void const* pixels, std::size_t)
{
    // Matches the array new of std::uint8_t in AllocateBitmapContext; the unused parameters give
    // it the shape of a PixelReleaseCallback.
    delete[] static_cast<std::uint8_t const*>(pixels);
}
}
