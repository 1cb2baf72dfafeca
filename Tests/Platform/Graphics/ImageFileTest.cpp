/*
 * Writes small picture files into a temporary folder and checks what the image loader and the PNG
 * decoder beneath it make of them. Complete pictures come from the PNG and JPEG libraries, while
 * hand-built or altered headers claim sizes without the pixels to match. The tests follow a load
 * through its stages: the format is told from the content, the limits and the caller's size check
 * come next, then the buffer, the rows with their stop check, and the premultiplying. A failure at
 * one of these stages must give no image.
 */
#include "Platform/Graphics/ImageFile.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/PNGDecoder.h"
#include "Support/CTemporaryFolder.h"
#include "Support/JPEG/JPEGFiles.h"
#include "Support/PNG/PNGFiles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace Platform::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A 3 × 2 RGBA picture: opaque red, half-transparent green, transparent blue; then opaque
// white, black and grey.
std::vector<std::uint8_t> const kRGBA = {
    255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 255,
};

// Takes straight, not premultiplied, alpha. The row stride of 0 tells libpng that the rows are
// tightly packed, so rgba must hold width * height * 4 bytes.
bool WritePNG(std::string const& path, int width, int height, std::vector<std::uint8_t> const& rgba)
{
    png_image image{};
    // libpng refuses the structure unless its version is set.
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// The multiplier scatters neighbouring sums and the cast keeps bits 24 to 31 of the product: in
// row 0, samples 0, 1 and 2 become 0, 222 and 188.
bool WriteJPEG(std::string const& path, int width, int height)
{
    // A busy picture, so that most of the file is picture data.
    return Vela::Testing::WriteJPEG(path, width, height,
                                    [](JDIMENSION row, std::size_t i)
                                    { return static_cast<JSAMPLE>((i * 37 + row * 101) * 2654435761u >> 24); });
}

// Keeps the first half, so the headers survive and the cut falls in the picture data, provided
// that data makes up most of the file.
void Truncate(std::string const& path)
{
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

// Replaces whatever the path held. The stream is a temporary, so the file is flushed and closed
// before the function returns.
void WriteBytes(std::string const& path, std::vector<std::uint8_t> const& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), bytes.size());
}

// Appends the most significant byte first, as PNG stores its numbers: 16385, or 0x4001, becomes 00
// 00 40 01.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The signature and a well-formed header chunk for a picture of the size, with nothing after.
std::vector<std::uint8_t> MakePNGHeader(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length counts the chunk's data alone: two sizes of 4 bytes and the 5 bytes after them
    // make 13.
    PutBigEndian(bytes, 13);
    // Marks where the chunk's type begins, because the checksum covers type and data but not the
    // length before them.
    std::size_t const chunk = bytes.size();
    for (char const c : {'I', 'H', 'D', 'R'})
        bytes.push_back(static_cast<std::uint8_t>(c));
    PutBigEndian(bytes, width);
    PutBigEndian(bytes, height);
    for (std::uint8_t const b : {8, 6, 0, 0, 0}) // 8-bit RGBA, not interlaced
        bytes.push_back(b);
    // The checksum runs over 17 bytes, 4 of type and 13 of data, and is computed before its own
    // bytes are appended.
    PutBigEndian(bytes, static_cast<std::uint32_t>(crc32(0, bytes.data() + chunk, bytes.size() - chunk)));
    return bytes;
}

// A baseline JPEG's frame header: the marker, then its length, precision, height and width.
std::array<std::uint8_t, 2> const kJPEGFrameMarker = {0xFF, 0xC0};

// A well-formed header for a picture of the size, then pixel data that cannot be decoded.
std::vector<std::uint8_t> MakePNGWithBrokenPixels(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> bytes = MakePNGHeader(width, height);
    // The chunk is framed correctly with a length of 4, but its data is no zlib stream: the low
    // half of 0xDE is 14, where deflate needs 8. The size can thus be read while the pixels
    // cannot.
    bytes.insert(bytes.end(), {0, 0, 0, 4, 'I', 'D', 'A', 'T', 0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0, 0});
    return bytes;
}

// The index counts pixels, not bytes. Copying avoids an unaligned or wrongly typed read, and the
// word is in the machine's byte order.
std::uint32_t GetWord(std::uint8_t const* pixels, int index)
{
    std::uint32_t word = 0;
    std::memcpy(&word, pixels + 4 * index, 4);
    return word;
}

TEST(ImageFileTest, FilesAreRecognisedByTheirContentNotTheirName)
{
    Vela::Testing::CTemporaryFolder const folder;
    // The names mislead on purpose: a PNG is called .jpg, a JPEG has no extension and plain text
    // is called .png.
    std::string const png = folder / "picture.jpg";
    std::string const jpeg = folder / "photo";
    std::string const text = folder / "notes.png";
    ASSERT_TRUE(WritePNG(png, 3, 2, kRGBA));
    ASSERT_TRUE(WriteJPEG(jpeg, 17, 9));
    std::ofstream(text) << "not a picture at all\n";

    struct Case
    {
        std::string path;
        int width;
        int height;
        int bitsPerPixel; // 0: no image
    };
    Case const cases[] = {
        {png, 3, 2, 32},
        {jpeg, 17, 9, 24},
        {text, 0, 0, 0},
        {folder / "missing.png", 0, 0, 0},
        {folder.GetPath(), 0, 0, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        // The empty size check refuses nothing, so the outcome depends on the file alone.
        CNativeImage* const image = LoadImageFile(c.path.c_str(), {});
        // Where no image is expected, the getters must read 0 from null and Release must accept
        // it.
        EXPECT_EQ(c.bitsPerPixel, GetImageBitsPerPixel(image));
        EXPECT_EQ(c.width, GetImageWidth(image));
        EXPECT_EQ(c.height, GetImageHeight(image));
        Release(image);
    }
    EXPECT_EQ(nullptr, LoadImageFile(nullptr, {}));
}

TEST(ImageFileTest, TheSizeCheckHearsTheHeaderBeforeTheDecodeAndItsRefusalGivesNoImage)
{
    Vela::Testing::CTemporaryFolder const folder;
    std::string const png = folder / "picture.png";
    std::string const jpeg = folder / "photo.jpg";
    std::string const broken = folder / "broken.png";
    std::string const huge = folder / "huge.png";
    std::string const hugePhoto = folder / "huge.jpg";
    ASSERT_TRUE(WritePNG(png, 3, 2, kRGBA));
    ASSERT_TRUE(WriteJPEG(jpeg, 17, 9));
    WriteBytes(broken, MakePNGWithBrokenPixels(2048, 1024));
    // 16385 is one past the longest side allowed.
    WriteBytes(huge, MakePNGHeader(16385, 1));
    // The photo's frame header made to say 16384 × 16384: each side within the limit, its
    // 768 MB of pixels past it.
    ASSERT_TRUE(WriteJPEG(hugePhoto, 8, 8));
    std::vector<std::uint8_t> photo(std::filesystem::file_size(hugePhoto));
    std::ifstream(hugePhoto, std::ios::binary)
        .read(reinterpret_cast<char*>(photo.data()), std::streamsize(photo.size()));
    // Finds the first frame marker. Counted from it, bytes 2 and 3 are the length, byte 4 the
    // precision, 5 and 6 the height, 7 and 8 the width.
    auto const frame = std::search(photo.begin(), photo.end(), kJPEGFrameMarker.begin(), kJPEGFrameMarker.end());
    ASSERT_LT(frame + 9, photo.end());
    // The odd offsets are the high bytes, so height and width both become 0x4000, which is 16384.
    // The rest of the photo keeps its 8 x 8 data.
    for (int i : {5, 6, 7, 8})
        frame[i] = i % 2 == 1 ? 0x40 : 0x00;
    WriteBytes(hugePhoto, photo);
    using CAsked = std::vector<std::array<int, 3>>;
    struct Case
    {
        std::string path;
        CAsked asked;
        bool decodes;
    };
    Case const cases[] = {
        {png, {{3, 2, 32}}, true},
        {jpeg, {{17, 9, 24}}, true},
        {broken, {{2048, 1024, 32}}, false},
        // Past the limits, the check is never asked.
        {huge, {}, false},
        {hugePhoto, {}, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Both answers are tried: a refusal must stop even a good file, and consent must not
        // rescue a broken one.
        for (bool const answer : {false, true})
        {
            CAsked asked;
            CNativeImage* const image = LoadImageFile(c.path.c_str(),
                                                      [&asked, answer](int width, int height, int bitsPerPixel)
                                                      {
                                                          asked.push_back({width, height, bitsPerPixel});
                                                          return answer;
                                                      });
            // The whole list is compared, so a second question would fail too. For the broken PNG,
            // hearing 2048 x 1024 shows that the check comes before the pixels are decoded.
            EXPECT_EQ(c.asked, asked);
            EXPECT_EQ(answer && c.decodes, image != nullptr);
            Release(image);
        }
    }
}

TEST(ImageFileTest, TruncatedFilesGiveNoImage)
{
    Vela::Testing::CTemporaryFolder const folder;
    std::string const png = folder / "a";
    std::string const jpeg = folder / "b";
    // Samples that change from byte to byte, starting 0, 221, 187, give the compressed file enough
    // picture data for the cut to remove some.
    std::vector<std::uint8_t> large(64 * 64 * 4);
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
    ASSERT_TRUE(WritePNG(png, 64, 64, large));
    ASSERT_TRUE(WriteJPEG(jpeg, 64, 64));
    Truncate(png);
    Truncate(jpeg);
    for (std::string const& path : {png, jpeg})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(nullptr, LoadImageFile(path.c_str(), {}));
    }
    // A bare header with no picture data after it.
    WriteBytes(png, MakePNGHeader(4, 4));
    EXPECT_EQ(nullptr, LoadImageFile(png.c_str(), {}));
}

// A skin's build, inside a host call, must end by its time limit however large its pictures:
// the stop check is asked before each row of each pass, then before each row of a PNG's
// premultiplying (a picture of 256 MB took a good part of a second there), and a stopped decode
// leaves nothing.
TEST(ImageFileTest, ADecodeStopsBeforeTheRowWhereItsCheckSaysSoAndGivesNoImage)
{
    Vela::Testing::CTemporaryFolder const folder;
    std::string const png = folder / "plain.png";
    std::string const interlaced = folder / "interlaced.png";
    std::string const jpeg = folder / "photo.jpg";
    int constexpr kWidth = 6;
    int constexpr kHeight = 40;
    Vela::Testing::CPNGPicture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.colorType = PNG_COLOR_TYPE_RGBA;
    for (std::size_t i = 0; i < std::size_t(kWidth) * kHeight * 4; ++i)
        picture.samples.push_back(static_cast<std::uint8_t>(i * 7919 >> 3));
    ASSERT_TRUE(Vela::Testing::WritePNG(png, picture));
    // The samples stay the same, so the two PNG files differ in their row order alone.
    picture.interlaced = true;
    ASSERT_TRUE(Vela::Testing::WritePNG(interlaced, picture));
    ASSERT_TRUE(WriteJPEG(jpeg, kWidth, kHeight));
    struct Case
    {
        char const* name;
        std::string path;
        int stopAt; // the call that stops the decode; 0: none
        int calls;
    };
    // A plain PNG asks 40 times while reading and 40 times while premultiplying, 80 in all, so
    // call 41 is the first of the second stage. Interlaced, it asks 7 * 40 + 40 = 320 times; two
    // passes take 80 calls, which puts call 100 before the 20th row of the third. A JPEG has no
    // premultiplying and asks 40 times.
    Case const cases[] = {
        {"a PNG, before its first row", png, 1, 1},
        {"a PNG, after 16 rows", png, 17, 17},
        {"a PNG, in its premultiplying after the last row read", png, kHeight + 1, kHeight + 1},
        {"a PNG, never", png, 0, 2 * kHeight},
        // Each of the seven passes reads every row.
        {"an interlaced PNG, in its third pass", interlaced, 100, 100},
        {"an interlaced PNG, never", interlaced, 0, 8 * kHeight},
        {"a JPEG, after 16 rows", jpeg, 17, 17},
        {"a JPEG, never", jpeg, 0, kHeight},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        int calls = 0;
        // The count starts at 1 on the first call, so a stopAt of 0 never matches and the decode
        // runs to its end.
        CNativeImage* const image = LoadImageFile(c.path.c_str(), {}, [&calls, &c] { return ++calls == c.stopAt; });
        // Equality also proves that a stopped decode does not ask again.
        EXPECT_EQ(c.calls, calls);
        EXPECT_EQ(c.stopAt == 0, image != nullptr);
        EXPECT_EQ(c.stopAt == 0 ? kWidth : 0, GetImageWidth(image));
        Release(image);
    }

    // Starts as true so that the false expected below must come from the decoder.
    bool hasAlpha = true;
    std::vector<std::uint8_t> pixels;
    // Stopping at the first question makes the decode fail even though a buffer was supplied, and
    // the alpha flag must not keep its earlier value.
    EXPECT_FALSE(DecodePNGFile(
        png.c_str(),
        [&pixels](int width, int height)
        {
            pixels.resize(std::size_t(width) * height * 4);
            return pixels.data();
        },
        hasAlpha, [] { return true; }));
    EXPECT_FALSE(hasAlpha);
}

TEST(PNGDecoderTest, PixelsArePremultipliedAndTranslucencyReported)
{
    Vela::Testing::CTemporaryFolder const folder;
    std::string const path = folder / "p";
    ASSERT_TRUE(WritePNG(path, 3, 2, kRGBA));
    std::vector<std::uint8_t> pixels;
    bool hasAlpha = false;
    ASSERT_TRUE(DecodePNGFile(
        path.c_str(),
        [&](int width, int height)
        {
            pixels.resize(static_cast<std::size_t>(width) * height * 4);
            return pixels.data();
        },
        hasAlpha));
    EXPECT_TRUE(hasAlpha);
    // Words read as alpha, red, green, blue. Half-transparent green becomes 255 * 128 / 255 = 128,
    // or 0x80, in both alpha and green; transparent blue loses its colour altogether; opaque
    // pixels keep theirs.
    std::uint32_t const expected[] = {0xFFFF0000u, 0x80008000u, 0x00000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], GetWord(pixels.data(), i));
    }

    // With each fourth byte set to 255 the picture has no translucent pixel left.
    std::vector<std::uint8_t> opaque = kRGBA;
    for (std::size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    ASSERT_TRUE(WritePNG(path, 3, 2, opaque));
    // The buffer from the first decode is reused, as the size is still 3 x 2. The flag is still
    // true from that decode, so false is a fresh result.
    ASSERT_TRUE(DecodePNGFile(
        path.c_str(), [&](int, int) { return pixels.data(); }, hasAlpha));
    EXPECT_FALSE(hasAlpha);
}

TEST(PNGDecoderTest, SizesBeyondTheLimitsOrNoBufferEndTheDecode)
{
    Vela::Testing::CTemporaryFolder const folder;
    std::string const path = folder / "p";
    struct Case
    {
        std::uint32_t width;
        std::uint32_t height;
    };
    // Each side of the first fits the limit, but not their buffer.
    Case const cases[] = {{16384, 16384}, {16385, 1}, {100000, 100000}, {0x7FFFFFFF, 1}};
    // 16384 * 16384 * 4 bytes is 1 GB, too much although both sides are allowed. 0x7FFFFFFF is the
    // largest width the PNG format permits, so that header is refused for its size and not as
    // malformed.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        WriteBytes(path, MakePNGHeader(c.width, c.height));
        // Counts the requests for a buffer. It must stay 0, since the size has to be refused
        // before memory is asked for.
        int calls = 0;
        bool hasAlpha = true;
        EXPECT_FALSE(DecodePNGFile(
            path.c_str(),
            [&](int, int)
            {
                ++calls;
                return nullptr;
            },
            hasAlpha));
        EXPECT_EQ(0, calls);
        EXPECT_FALSE(hasAlpha);
        EXPECT_EQ(nullptr, LoadImageFile(path.c_str(), {}));
    }

    // The file is good this time, so the null buffer alone ends the decode.
    ASSERT_TRUE(WritePNG(path, 3, 2, kRGBA));
    bool hasAlpha = true;
    EXPECT_FALSE(DecodePNGFile(
        path.c_str(), [](int, int) { return static_cast<std::uint8_t*>(nullptr); }, hasAlpha));
    EXPECT_FALSE(hasAlpha);
}
}
}
}
