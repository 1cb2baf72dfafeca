/*
 * Keeps images as views of memory that a data provider stands for, without copying pixels when an
 * image is made. A sub-image points into its parent's pixels and holds a reference to the parent,
 * which in turn keeps the provider alive, so the release callback runs only after the last image
 * over the memory is gone. For drawing, the pixels are either handed to Cairo in place or expanded
 * into a new 32-bit surface; reading alpha uses the same row expansion.
 */
#include "Platform/Graphics/Image.h"

#include "Platform/Graphics/Objects.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace Platform::Graphics
{
namespace
{
// Cairo's largest image surface side: every image can be drawn.
int constexpr kMaximumSide = 32767;

// The bytes from the first pixel of the image to the end of its last.
std::size_t GetSpan(std::size_t rowBytes, int width, int height, EPixelFormat format)
{
    // The last row counts without its padding: 10 pixels of 4 bytes, 4 rows and 48 bytes a row
    // need 48 * 3 + 40 = 184 bytes, not 192. The height must be at least 1, or height - 1 wraps to
    // a huge size.
    return rowBytes * static_cast<std::size_t>(height - 1) +
           static_cast<std::size_t>(width) * static_cast<std::size_t>(GetBytesPerPixel(format));
}
}

CDataProvider::~CDataProvider()
{
    // Without a callback the memory is left alone and stays the caller's to free.
    if (m_Release != nullptr)
        m_Release(m_Info, m_Pixels, m_Size);
}

CNativeImage::CNativeImage(CDataProvider* provider, CNativeImage* parent, std::uint8_t const* pixels, int width,
                           int height, int rowBytes, EPixelFormat format)
    : m_Provider(RetainObject(provider))
    , m_Parent(RetainObject(parent))
    , m_Pixels(pixels)
    , m_Width(width)
    , m_Height(height)
    , m_RowBytes(rowBytes)
    , m_Format(format)
{
}

CNativeImage::~CNativeImage()
{
    ReleaseObject(m_Parent);
    ReleaseObject(m_Provider);
}

cairo_surface_t* CreateSourceSurface(CNativeImage const& image, void const* avoidBegin, void const* avoidEnd)
{
    auto const begin = reinterpret_cast<std::uintptr_t>(image.GetPixels());
    auto const end = begin + GetSpan(image.GetRowBytes(), image.GetWidth(), image.GetHeight(), image.GetFormat());
    // Both ranges exclude their end, so an image that ends where the other range begins does not
    // overlap it. The comparison is on integers because ordering pointers into unrelated blocks is
    // unspecified.
    bool const overlaps =
        begin < reinterpret_cast<std::uintptr_t>(avoidEnd) && reinterpret_cast<std::uintptr_t>(avoidBegin) < end;
    cairo_surface_t* surface = nullptr;
    // Cairo reads the pixels as 32-bit words and wants a stride that is a multiple of 4, so
    // anything unaligned takes the copy. A surface made in place holds no reference to the image,
    // so it has to be destroyed while the image is still alive.
    if (image.GetFormat() == EPixelFormat::PremultipliedARGB32 && !overlaps && begin % 4 == 0 &&
        image.GetRowBytes() % 4 == 0)
    {
        // Cairo only reads a source: the pixels stay the provider's.
        surface = cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(image.GetPixels()), CAIRO_FORMAT_ARGB32,
                                                      image.GetWidth(), image.GetHeight(), image.GetRowBytes());
    }
    else
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.GetWidth(), image.GetHeight());
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        {
            std::uint8_t* const target = cairo_image_surface_get_data(surface);
            int const stride = cairo_image_surface_get_stride(surface);
            for (int y = 0; y < image.GetHeight(); ++y)
                ExpandRow(image.GetFormat(), image.GetPixels() + static_cast<std::size_t>(y) * image.GetRowBytes(),
                          reinterpret_cast<std::uint32_t*>(target + static_cast<std::size_t>(y) * stride),
                          image.GetWidth());
            // Cairo has to be told about pixels written behind its back.
            cairo_surface_mark_dirty(surface);
        }
    }
    // Cairo reports failure through an error surface, not a null pointer, so this one test covers
    // both branches. On success the caller owns the surface.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

CDataProvider* CreateDataProvider(void* info, void const* pixels, std::size_t size, DataReleaseCallback release)
{
    // On a null result, here or from a failed allocation, the callback is not called and the
    // pixels remain the caller's responsibility.
    if (pixels == nullptr)
        return nullptr;
    return new (std::nothrow) CDataProvider(info, pixels, size, release);
}

CDataProvider* Retain(CDataProvider* provider)
{
    return RetainObject(provider);
}

void Release(CDataProvider* provider)
{
    ReleaseObject(provider);
}

CNativeImage* CreateImage(int width, int height, int bitsPerComponent, int bitsPerPixel, int rowBytes,
                          CColorSpace const* colorSpace, std::uint32_t bitmapInfo, CDataProvider* provider)
{
    EPixelFormat format = EPixelFormat::PremultipliedARGB32;
    // The order matters: FindPixelFormat sets the format that the size checks after it use, and
    // the row check turns away a negative rowBytes before it is cast to an unsigned size. The side
    // limit keeps the product small, at 4 bytes a pixel at most 131068.
    if (provider == nullptr || width < 1 || height < 1 || width > kMaximumSide || height > kMaximumSide ||
        !FindPixelFormat(colorSpace, bitsPerComponent, bitsPerPixel, bitmapInfo, format) ||
        rowBytes < width * GetBytesPerPixel(format) ||
        GetSpan(static_cast<std::size_t>(rowBytes), width, height, format) > provider->GetSize())
        return nullptr;
    return new (std::nothrow) CNativeImage(provider, nullptr, provider->GetPixels(), width, height, rowBytes, format);
}

CNativeImage* CreateSubImage(CNativeImage* image, CRect const& rect)
{
    if (image == nullptr || !std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height) || !(rect.width > 0.0) || !(rect.height > 0.0))
        return nullptr;
    // Widened to whole pixels, then cut to the image (in doubles, so nothing overflows).
    double const left = std::max(std::floor(rect.x), 0.0);
    double const top = std::max(std::floor(rect.y), 0.0);
    double const right = std::min(std::ceil(rect.x + rect.width), static_cast<double>(image->GetWidth()));
    double const bottom = std::min(std::ceil(rect.y + rect.height), static_cast<double>(image->GetHeight()));
    // A rectangle wholly outside the image ends up empty here. In a 4 by 10 image, (1.5, 2, 3,
    // 2.25) becomes columns 1 to 4 and rows 2 to 5, ends excluded, which is 3 by 3 pixels.
    if (!(left < right) || !(top < bottom))
        return nullptr;
    int const x = static_cast<int>(left);
    int const y = static_cast<int>(top);
    std::uint8_t const* const pixels = image->GetPixels() + static_cast<std::size_t>(y) * image->GetRowBytes() +
                                       static_cast<std::size_t>(x) * GetBytesPerPixel(image->GetFormat());
    // The parent's rowBytes stays, since a step to the next row must still cross the parent's full
    // width.
    return new (std::nothrow) CNativeImage(nullptr, image, pixels, static_cast<int>(right) - x,
                                           static_cast<int>(bottom) - y, image->GetRowBytes(), image->GetFormat());
}

CNativeImage* Retain(CNativeImage* image)
{
    return RetainObject(image);
}

void Release(CNativeImage* image)
{
    ReleaseObject(image);
}

int GetImageWidth(CNativeImage const* image)
{
    return image != nullptr ? image->GetWidth() : 0;
}

int GetImageHeight(CNativeImage const* image)
{
    return image != nullptr ? image->GetHeight() : 0;
}

int GetImageBitsPerPixel(CNativeImage const* image)
{
    return image != nullptr ? 8 * GetBytesPerPixel(image->GetFormat()) : 0;
}

void ReadImageAlpha(CNativeImage const* image, std::uint8_t* target, std::size_t rowBytes)
{
    if (image == nullptr)
        return;
    int const width = image->GetWidth();
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < image->GetHeight(); ++y)
    {
        ExpandRow(image->GetFormat(), image->GetPixels() + static_cast<std::size_t>(y) * image->GetRowBytes(),
                  row.data(), width);
        // The target needs rowBytes * (height - 1) + width bytes. Alpha is the top byte of the
        // 32-bit value, so 0x80402010 gives 0x80 whatever the machine's byte order.
        std::uint8_t* const alpha = target + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x)
            alpha[x] = static_cast<std::uint8_t>(row[static_cast<std::size_t>(x)] >> 24);
    }
}
}
