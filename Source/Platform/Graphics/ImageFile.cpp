/*
 * Turns a picture file into an image that owns its pixels. The file's first bytes choose a
 * decoder, which opens the file again and decodes into a buffer held by a smart pointer, so a
 * refusal, an error or a stop frees it on return. The size check runs between reading the header
 * and allocating that buffer, the stop check between rows. Both decoders end in MakeImage, where
 * the buffer passes to a data provider whose callback frees it with the last reference.
 */
#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageLimits.h"
#include "Platform/Graphics/PNGDecoder.h"
#include "Platform/Graphics/PixelFormats.h"
#include "Platform/System/FileContents.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <memory>
#include <new>

namespace Platform::Graphics
{
namespace
{
using CFile = Platform::System::CUniqueFile;
using CPixels = std::unique_ptr<std::uint8_t[]>;

// Pairs with the new[] in AllocatePixels, so a buffer allocated any other way must not reach it.
void ReleasePixels(void*, void const* pixels, std::size_t)
{
    delete[] static_cast<std::uint8_t const*>(pixels);
}

// The smart pointer keeps ownership; the returned pointer is only for writing. Null means a size
// beyond the limits or no memory: 8192 × 8192 × 4 bytes is exactly the 256 MiB allowed, while
// 16384 × 16384 × 4 gives size 0 and no allocation.
std::uint8_t* AllocatePixels(CPixels& pixels, int width, int height, int bytesPerPixel)
{
    std::size_t const size = GetImageBufferSize(width, height, bytesPerPixel);
    if (size != 0)
        pixels.reset(new (std::nothrow) std::uint8_t[size]);
    return pixels.get();
}

// An image over the pixels, which it takes over; null, the pixels freed, on failure.
CNativeImage* MakeImage(CPixels pixels, int width, int height, int bitsPerPixel, std::uint32_t bitmapInfo)
{
    // Rows carry no padding, just as the decoders write them: 100 pixels at 24 bits make 300
    // bytes.
    int const rowBytes = width * bitsPerPixel / 8;
    std::size_t const size = std::size_t(rowBytes) * height;
    CDataProvider* const provider = CreateDataProvider(nullptr, pixels.get(), size, ReleasePixels);
    if (provider == nullptr)
        return nullptr;
    // Given up only once the provider exists; before that, the early return still needs the smart
    // pointer to free the buffer.
    pixels.release();
    CColorSpace* const colorSpace = CreateRGBColorSpace();
    CNativeImage* const image = CreateImage(width, height, 8, bitsPerPixel, rowBytes, colorSpace, bitmapInfo, provider);
    Release(colorSpace);
    // The image holds its own reference to the provider. If no image was made, this is the last
    // one and the callback frees the pixels.
    Release(provider);
    return image;
}

CNativeImage* LoadPNG(char const* path, ImageSizeCheck const& mayDecode, DecodeStopCheck const& shouldStop)
{
    CPixels pixels;
    int width = 0;
    int height = 0;
    auto const supply = [&](int w, int h)
    {
        width = w;
        height = h;
        // A null buffer makes the decoder fail, so a refused picture costs no pixel memory.
        return mayDecode && !mayDecode(w, h, 32) ? nullptr : AllocatePixels(pixels, w, h, 4);
    };
    bool hasAlpha = false;
    if (!DecodePNGFile(path, supply, hasAlpha, shouldStop))
        return nullptr;
    return MakeImage(std::move(pixels), width, height, 32, kBitmapInfoPremultipliedARGB);
}

// libjpeg's error manager, extended with the point its errors jump back to: its default
// handler ends the process.
struct CJPEGErrors
{
    // Must stay the first member: libjpeg keeps only a pointer to it, which OnError casts back to
    // the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;

    static void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<CJPEGErrors*>(info->err)->jump, 1); }
    // Warnings are counted, never printed: libjpeg warns of a file that ends early, and then
    // makes up the missing rows.
    static void OnMessage(j_common_ptr info, int level)
    {
        // Warnings come with level -1; trace messages, at 0 and above, are dropped.
        if (level < 0)
            ++info->err->num_warnings;
    }
};

// libjpeg's decompressor, destroyed on every way out.
class CDecompressor
{
public:
    CDecompressor() = default;
    ~CDecompressor()
    {
        if (m_Created)
            jpeg_destroy_decompress(&info);
    }
    CDecompressor(CDecompressor const&) = delete;
    CDecompressor& operator=(CDecompressor const&) = delete;

    void SetCreated() { m_Created = true; }

    jpeg_decompress_struct info{};
    CJPEGErrors errors{};

private:
    bool m_Created = false;
};

// The part of the decode that libjpeg may jump out of: it holds nothing that needs a
// destructor, so the jump skips none. A stopped decode is left unfinished: destroying the
// decompressor ends it.
bool ReadJPEG(CDecompressor& jpeg, std::FILE* file, CPixels& pixels, ImageSizeCheck const& mayDecode,
              DecodeStopCheck const& shouldStop)
{
    jpeg_decompress_struct& info = jpeg.info;
    // Fills in every default handler, so the two replacements have to follow it.
    info.err = jpeg_std_error(&jpeg.errors.manager);
    jpeg.errors.manager.error_exit = CJPEGErrors::OnError;
    jpeg.errors.manager.emit_message = CJPEGErrors::OnMessage;
    // Set before the first libjpeg call that can fail: a later error lands here with the value 1.
    if (setjmp(jpeg.errors.jump) != 0)
        return false;
    jpeg_create_decompress(&info);
    jpeg.SetCreated();
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Bytes blue, green, red: the 24-bit image format as it is.
    info.out_color_space = JCS_EXT_BGR;
    // Works out the output size and component count without starting the decode, so that both can
    // be checked before anything is allocated.
    jpeg_calc_output_dimensions(&info);
    if (info.output_width > JDIMENSION(kMaxImageSide) || info.output_height > JDIMENSION(kMaxImageSide) ||
        info.output_components != 3)
        return false;
    int const width = static_cast<int>(info.output_width);
    int const height = static_cast<int>(info.output_height);
    if (GetImageBufferSize(width, height, 3) == 0 || (mayDecode && !mayDecode(width, height, 24)))
        return false;
    std::uint8_t* const buffer = AllocatePixels(pixels, width, height, 3);
    if (buffer == nullptr)
        return false;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height)
    {
        if (shouldStop && shouldStop())
            return false;
        // libjpeg advances output_scanline with each row read: at scanline 2 of a picture 100
        // pixels wide, the row starts at byte 600.
        JSAMPROW row = buffer + std::size_t(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // A damaged file can get this far with made-up rows; a single warning refuses it, and the
    // caller's smart pointer frees the pixels.
    return jpeg.errors.manager.num_warnings == 0;
}

CNativeImage* LoadJPEG(char const* path, ImageSizeCheck const& mayDecode, DecodeStopCheck const& shouldStop)
{
    CFile const file(Platform::System::OpenRegularFile(path));
    if (file == nullptr)
        return nullptr;
    CPixels pixels;
    CDecompressor jpeg;
    if (!ReadJPEG(jpeg, file.get(), pixels, mayDecode, shouldStop))
        return nullptr;
    return MakeImage(std::move(pixels), static_cast<int>(jpeg.info.output_width),
                     static_cast<int>(jpeg.info.output_height), 24, kBitmapInfoBGR);
}

enum class EFileKind
{
    PNG,
    JPEG,
    Other,
};

EFileKind Recognise(char const* path)
{
    CFile const file(Platform::System::OpenRegularFile(path));
    unsigned char start[8] = {};
    // A file shorter than 8 bytes counts as Other, even when it starts like a JPEG.
    if (file == nullptr || std::fread(start, 1, sizeof start, file.get()) != sizeof start)
        return EFileKind::Other;
    static unsigned char const kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(start, kPNGSignature, sizeof kPNGSignature) == 0)
        return EFileKind::PNG;
    // The start-of-image marker FF D8, then the FF that opens the next marker.
    if (start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF)
        return EFileKind::JPEG;
    return EFileKind::Other;
}
}

CNativeImage* LoadImageFile(char const* path, ImageSizeCheck const& mayDecode, DecodeStopCheck const& shouldStop)
{
    if (path == nullptr)
        return nullptr;
    switch (Recognise(path))
    {
    case EFileKind::PNG:
        return LoadPNG(path, mayDecode, shouldStop);
    case EFileKind::JPEG:
        return LoadJPEG(path, mayDecode, shouldStop);
    case EFileKind::Other:
        break;
    }
    return nullptr;
}
}
