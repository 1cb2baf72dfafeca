#pragma once

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/PixelRows.h"
#include "Platform/Graphics/RefCounted.h"

#include <cstddef>
#include <cstdint>

struct _cairo_surface;

namespace Platform::Graphics
{
// The objects behind the handles of PixelFormats.h, Image.h and Layer.h (internal to this
// module and its tests). Used on the GUI thread.

class CColorSpace : public CRefCounted
{
public:
    explicit CColorSpace(bool grey)
        : m_Grey(grey)
    {
    }
    bool IsGrey() const { return m_Grey; }

private:
    bool const m_Grey;
};

// The pixel format of the colour space, bits per component, bits per pixel and bitmap info,
// as PixelFormats.h tables them; false for any other combination or a null colour space.
// Thread: GUI.
bool FindPixelFormat(CColorSpace const* colorSpace, int bitsPerComponent, int bitsPerPixel, std::uint32_t bitmapInfo,
                     EPixelFormat& format);

class CDataProvider : public CRefCounted
{
public:
    CDataProvider(void* info, void const* pixels, std::size_t size, DataReleaseCallback release)
        : m_Info(info)
        , m_Pixels(pixels)
        , m_Size(size)
        , m_Release(release)
    {
    }
    std::uint8_t const* GetPixels() const { return static_cast<std::uint8_t const*>(m_Pixels); }
    std::size_t GetSize() const { return m_Size; }

private:
    ~CDataProvider() override;

    void* const m_Info;
    void const* const m_Pixels;
    std::size_t const m_Size;
    DataReleaseCallback const m_Release;
};

// An image over a provider's pixels, or a part of a parent image over the same pixels. It
// holds a reference to its provider or to its parent.
class CNativeImage : public CRefCounted
{
public:
    CNativeImage(CDataProvider* provider, CNativeImage* parent, std::uint8_t const* pixels, int width, int height,
                 int rowBytes, EPixelFormat format);

    std::uint8_t const* GetPixels() const { return m_Pixels; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    EPixelFormat GetFormat() const { return m_Format; }

private:
    ~CNativeImage() override;

    CDataProvider* const m_Provider;
    CNativeImage* const m_Parent;
    std::uint8_t const* const m_Pixels;
    int const m_Width;
    int const m_Height;
    int const m_RowBytes;
    EPixelFormat const m_Format;
};

// A 32-bit Cairo surface that shows the image's pixels as they are now: over them when they
// are 32-bit, aligned and outside [avoidBegin, avoidEnd) (the pixels being drawn into), else
// a converted copy. The caller destroys it; null without memory.
// Thread: GUI.
_cairo_surface* CreateSourceSurface(CNativeImage const& image, void const* avoidBegin, void const* avoidEnd);

// A layer shows an image (tests make them; the framework only draws them).
class CNativeLayer : public CRefCounted
{
public:
    // Takes a reference to the image.
    explicit CNativeLayer(CNativeImage* image)
        : m_Image(RetainObject(image))
    {
    }
    CNativeImage const& GetImage() const { return *m_Image; }

private:
    ~CNativeLayer() override { ReleaseObject(m_Image); }

    CNativeImage* const m_Image;
};
}
