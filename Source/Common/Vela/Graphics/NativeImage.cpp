/*
 * Loads picture files as native images and gives back references to native objects. The file's
 * extension chooses between two decoders: one writes into a bitmap context made here as soon as
 * the size is known, the other returns a finished image, which is redrawn if it has 24 bits. Both
 * put the size to the caller's check first and pass the stop check on to the decoder.
 */
#include "Vela/Graphics/NativeImage.h"

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageFile.h"
#include "Platform/Graphics/Layer.h"
#include "Platform/Graphics/PNGDecoder.h"
#include "Platform/Graphics/Region.h"
#include "Platform/Graphics/TextLine.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/Graphics/BitmapContext.h"
#include "Vela/Graphics/NativeGeometry.h"
#include "Vela/System/CFilePath.h"

#include <cstdint>

namespace Vela::Graphics
{
namespace Native = Platform::Graphics;

namespace
{
// The depth of every picture loaded: 24-bit ones are redrawn at 32 bits.
constexpr int kLoadedBitsPerPixel = 32;
}

Core::C2DSize GetNativeImageSize(Native::CNativeImage const* image)
{
    return {RoundHalfUp(double(Native::GetImageWidth(image))), RoundHalfUp(double(Native::GetImageHeight(image)))};
}

int GetNativeImageBitsPerPixel(Native::CNativeImage const* image)
{
    return Native::GetImageBitsPerPixel(image);
}

Native::CNativeImage* LoadImageFile(char const* path, bool* hasAlpha, PictureSizeCheck const& mayDecode,
                                    PictureStopCheck const& shouldStop)
{
    // Cleared before the path is tested, so every way out except the 32-bit case reports false.
    if (hasAlpha != nullptr)
        *hasAlpha = false;
    if (path == nullptr || *path == '\0')
        return nullptr;
    // The third argument is ignored, since the check has to judge the loaded size: 1000 × 1000
    // pixels count as 4,000,000 bytes even if the file holds 24-bit pixels.
    auto const mayDecodeLoaded = [&mayDecode](int width, int height, int)
    { return !mayDecode || mayDecode(Core::C2DSize(width, height), kLoadedBitsPerPixel); };
    Native::CNativeImage* const decoded = Native::LoadImageFile(path, mayDecodeLoaded, shouldStop);
    // A failed decode has depth 0 and leaves through the default case as null.
    switch (GetNativeImageBitsPerPixel(decoded))
    {
    case 32:
        if (hasAlpha != nullptr)
            *hasAlpha = true;
        return decoded;
    case 24:
    {
        // Redrawn into the 32-bit format that everything else draws, opaque.
        Core::C2DSize const size = GetNativeImageSize(decoded);
        Native::CNativeContext* const context = AllocateBitmapContext(size, 24);
        // Without a context the 24-bit picture is still usable, so it is returned as it is and not
        // released.
        if (context == nullptr)
            return decoded;
        Native::DrawImage(context, {0.0, 0.0, double(size.GetWidth()), double(size.GetHeight())}, decoded);
        // Released only after it has been drawn. The caller gets the new image instead, which
        // takes over the context.
        Native::Release(decoded);
        return CreateImageAdoptingBitmapContext(context);
    }
    default:
        return decoded;
    }
}

Native::CNativeImage* LoadNativeImage(char const* path, bool* hasAlpha, PictureSizeCheck const& mayDecode,
                                      PictureStopCheck const& shouldStop)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    Core::CCharString extension(System::CFilePath(path).GetExtension(), true);
    // Lowered so that ".PNG" matches too. A PNG file under another extension still loads, as
    // LoadImageFile goes by content.
    extension.MakeLower();
    if (extension == ".png")
        return CreateImageAdoptingBitmapContext(LoadPNGImage(path, hasAlpha, mayDecode, shouldStop));
    return LoadImageFile(path, hasAlpha, mayDecode, shouldStop);
}

Native::CNativeContext* LoadPNGImage(char const* path, bool* hasAlpha, PictureSizeCheck const& mayDecode,
                                     PictureStopCheck const& shouldStop)
{
    // The context is made once the decoder knows the size and has checked it; the decoder
    // writes into its buffer. Null from the caps or the check fails the decode like a broken
    // file.
    Native::CNativeContext* context = nullptr;
    // The context is captured by reference because it is needed after the callback: as the result
    // on success, for the clean-up on failure.
    auto const supplyPixels = [&context, &mayDecode](int width, int height)
    {
        Core::C2DSize const size(width, height);
        // The cast gives both returns the one type that the lambda's deduced return type needs.
        if (mayDecode && !mayDecode(size, kLoadedBitsPerPixel))
            return static_cast<std::uint8_t*>(nullptr);
        // The decoder writes every row.
        context = CreateBitmapContext(size, kLoadedBitsPerPixel, EBufferStart::Unwritten);
        return static_cast<std::uint8_t*>(GetBitmapContextData(context));
    };
    bool translucent = false;
    bool const decoded = Native::DecodePNGFile(path, supplyPixels, translucent, shouldStop);
    if (hasAlpha != nullptr)
        *hasAlpha = translucent;
    if (decoded)
        return context;
    // Releasing the context does not free its buffer. The address must be read while the context
    // exists, and the buffer freed only once the context is gone. If the decode failed before a
    // context was made, context is still null here and these calls get null.
    void* const pixels = GetBitmapContextData(context);
    Native::Release(context);
    DeletePixelBuffer(nullptr, pixels, 0);
    return nullptr;
}

void SafeCFRelease(Native::CNativeContext* context)
{
    Native::Release(context);
}

void SafeCFRelease(Native::CNativeImage* image)
{
    Native::Release(image);
}

void SafeCFRelease(Native::CNativeLayer* layer)
{
    Native::Release(layer);
}

void SafeCFRelease(Platform::ObjC::Object* font)
{
    // Fonts are objects of the runtime, so their reference goes back through a "release" message,
    // not through the graphics library's Release as in the other overloads.
    Platform::ObjC::Send<void>(font, Platform::ObjC::RegisterSelector("release"));
}

void SafeCFRelease(Native::CRegion* region)
{
    Native::Release(region);
}

void SafeCFRelease(Native::CTextLine* line)
{
    Native::Release(line);
}
}
