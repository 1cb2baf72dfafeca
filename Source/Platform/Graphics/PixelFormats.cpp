/*
 * Makes colour spaces, which differ only in a grey flag, and maps a colour space with its bit
 * counts and bitmap info to a pixel format. Creation gives null when memory runs out, and the
 * lookup answers false for that null.
 */
#include "Platform/Graphics/PixelFormats.h"

#include "Platform/Graphics/Objects.h"

#include <new>

namespace Platform::Graphics
{
CColorSpace* CreateGreyColorSpace()
{
    return new (std::nothrow) CColorSpace(true);
}

CColorSpace* CreateRGBColorSpace()
{
    return new (std::nothrow) CColorSpace(false);
}

CColorSpace* Retain(CColorSpace* colorSpace)
{
    return RetainObject(colorSpace);
}

void Release(CColorSpace* colorSpace)
{
    ReleaseObject(colorSpace);
}

bool FindPixelFormat(CColorSpace const* colorSpace, int bitsPerComponent, int bitsPerPixel, std::uint32_t bitmapInfo,
                     EPixelFormat& format)
{
    struct CRow
    {
        bool grey = false;
        int bitsPerComponent = 0;
        int bitsPerPixel = 0;
        std::uint32_t bitmapInfo = 0;
        EPixelFormat format = EPixelFormat::PremultipliedARGB32;
    };
    // The complete list of supported combinations; a new format needs a row here.
    static CRow const kRows[] = {
        {true, 8, 8, kBitmapInfoGrey, EPixelFormat::Grey8},
        {false, 5, 16, kBitmapInfoRGB555, EPixelFormat::RGB555},
        {false, 8, 32, kBitmapInfoPremultipliedARGB, EPixelFormat::PremultipliedARGB32},
        {false, 8, 24, kBitmapInfoBGR, EPixelFormat::BGR24},
    };
    if (colorSpace == nullptr)
        return false;
    // All four values must match one row: grey with 8 bits per component and 24 per pixel finds
    // none, and format is then left untouched.
    for (CRow const& row : kRows)
        if (row.grey == colorSpace->IsGrey() && row.bitsPerComponent == bitsPerComponent &&
            row.bitsPerPixel == bitsPerPixel && row.bitmapInfo == bitmapInfo)
        {
            format = row.format;
            return true;
        }
    return false;
}
}
