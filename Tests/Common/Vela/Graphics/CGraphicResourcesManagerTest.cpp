/*
 * Writes small PNG and JPEG files into a temporary folder, loads them through a
 * CGraphicResourcesManager and checks the pixels, the alpha flag and what the cache keeps.
 * Pictures are compared by drawing them onto a transparent surface, grey bitmaps by reading their
 * bytes. Sharing is tested by comparing native images or bit pointers, and caching often by
 * replacing a file after its first load: an unchanged result came from the cache. Order matters in
 * these tests, since a load, a failure or a Clear decides what the next request finds.
 */
#include "Vela/Graphics/CGraphicResourcesManager.h"

#include "CSurfacePixels.h"
#include "Support/CTemporaryFolder.h"
#include "Support/JPEG/JPEGFiles.h"
#include "Support/PNG/PNGFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Graphics;

// Opaque words read the same straight and premultiplied, so these serve both as input to MakePNG
// and as expected pixels.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// A PNG of straight (not premultiplied) 0xAARRGGBB words, pixels(x, y) each; RGB when every
// pixel is opaque.
template <class Pixels>
CPNGPicture MakePNG(int width, int height, Pixels pixels)
{
    CPNGPicture picture;
    picture.width = width;
    picture.height = height;
    // The first pass settles the colour type before any sample is written, so pixels is called
    // twice for each point and must give the same word both times.
    bool opaque = true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            opaque = opaque && (pixels(x, y) >> 24) == 0xFF;
    picture.colorType = opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Samples go in the order red, green, blue and then alpha: 0x80FF0000 becomes FF, 00,
            // 00, 80. The alpha byte is left out for RGB, which has three samples per pixel.
            std::uint32_t const word = pixels(x, y);
            for (int shift : {16, 8, 0})
                picture.samples.push_back(std::uint8_t(word >> shift));
            if (!opaque)
                picture.samples.push_back(std::uint8_t(word >> 24));
        }
    return picture;
}

CPNGPicture MakePlainPNG(int width, int height, std::uint32_t word)
{
    return MakePNG(width, height, [word](int, int) { return word; });
}

// The image's premultiplied words, drawn onto transparent black.
std::vector<std::uint32_t> PixelsOf(ISharedImage const& image)
{
    // The target has exactly the image's size, so the word for (x, y) ends up at index y × width +
    // x.
    Core::C2DSize const size = image.GetSize();
    CSurfacePixels pixels(size.GetWidth(), size.GetHeight());
    pixels.GetSurface().DrawImage(image, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size);
    std::vector<std::uint32_t> words;
    for (int y = 0; y < size.GetHeight(); ++y)
        for (int x = 0; x < size.GetWidth(); ++x)
            words.push_back(pixels.At(x, y));
    return words;
}

// The grey levels of an 8-bit grey bitmap, row by row.
std::vector<int> GreyLevelsOf(ISharedBitmap const& bitmap)
{
    Core::C2DSize const size = bitmap.GetSize();
    // Rows are padded to a multiple of four bytes: widths 3 and 4 take 4 bytes, width 5 takes 8.
    // Reading without the padding would shift each row after the first.
    int const stride = (size.GetWidth() + 3) & ~3;
    auto const* const bits = static_cast<std::uint8_t const*>(bitmap.GetBits());
    std::vector<int> levels;
    for (int y = 0; y < size.GetHeight(); ++y)
        for (int x = 0; x < size.GetWidth(); ++x)
            levels.push_back(bits[y * stride + x]);
    return levels;
}

class CGraphicResourcesManagerTest : public ::testing::Test
{
protected:
    // Writing the same name again replaces the file, which tests use to tell a cached picture from
    // a fresh decode. A failed write is reported with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::string Write(std::string const& name, CPNGPicture const& picture)
    {
        std::string const path = m_Folder / name;
        EXPECT_TRUE(WritePNG(path, picture));
        return path;
    }

    // gtest makes a new fixture for each test, so each begins with its own folder and a new cache.
    // Declared first, the folder outlives the cache.
    Vela::Testing::CTemporaryFolder const m_Folder;
    CGraphicResourcesManager m_Cache;
};

// A size check that writes down what it is asked and gives the answer set.
struct CSizeQuestions
{
    // The returned function keeps a pointer to this object, so the object must outlive each call
    // made through it.
    PictureSizeCheck Check()
    {
        return [this](Core::C2DSize const& size, int bitsPerPixel)
        {
            asked.push_back({size.GetWidth(), size.GetHeight(), bitsPerPixel});
            return answer;
        };
    }
    // Hands over the questions and empties the list, so the next call shows only what was asked in
    // between.
    std::vector<std::vector<int>> Take() { return std::exchange(asked, {}); }

    bool answer = true;
    // One entry of width, height and bits per pixel for each question, in the order asked.
    std::vector<std::vector<int>> asked;
};

// The depth asked about is that of the picture as the cache keeps it, not that of the file: the
// JPEG is asked at 32 bits and the mask at 8.
TEST_F(CGraphicResourcesManagerTest, AFileIsAskedOfTheCheckOnceAtTheDepthItIsHeldAt)
{
    std::string const png = Write("a.png", MakePlainPNG(3, 2, kRed));
    std::string const jpeg = m_Folder / "b.jpg";
    ASSERT_TRUE(WriteJPEG(jpeg, 5, 4, [](JDIMENSION, std::size_t) { return JSAMPLE(200); }));
    std::string const mouse = Write("c.png", MakePlainPNG(7, 6, kWhite));
    CSizeQuestions questions;
    struct Case
    {
        char const* name;
        std::function<bool()> load;
        std::vector<int> asked;
    };
    // The three files differ in size, so a question about the wrong file cannot pass for the right
    // one.
    Case const cases[] = {
        {"a PNG",
         [&] {
             return std::unique_ptr<ISharedImage>(m_Cache.GetImage(png.c_str(), nullptr, questions.Check())) != nullptr;
         },
         {3, 2, 32}},
        // Redrawn at 32 bits once decoded.
        {"a JPEG",
         [&] {
             return std::unique_ptr<ISharedImage>(m_Cache.GetImage(jpeg.c_str(), nullptr, questions.Check())) !=
                    nullptr;
         },
         {5, 4, 32}},
        // Held as the 8-bit grey bitmap.
        {"a mouse mask",
         [&]
         { return std::unique_ptr<ISharedBitmap>(m_Cache.GetMaskBitmap(mouse.c_str(), questions.Check())) != nullptr; },
         {7, 6, 8}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.load());
        // Exactly one question, with these numbers; a second one, even an identical one, would
        // fail.
        EXPECT_EQ(std::vector<std::vector<int>>{c.asked}, questions.Take());
        // Cached: neither decoded nor asked again.
        EXPECT_TRUE(c.load());
        EXPECT_EQ(std::vector<std::vector<int>>(), questions.Take());
    }
}

// A refusal is the check's answer at that moment, not a property of the file, so a later request
// must ask again instead of finding a recorded failure.
TEST_F(CGraphicResourcesManagerTest, ARefusedFileIsNotDecodedAndNotRememberedAsAFailedLoad)
{
    std::string const path = Write("a.png", MakePlainPNG(2, 2, kRed));
    std::string const mask = Write("a_mask.png", MakePlainPNG(2, 2, kBlack));
    CSizeQuestions questions;
    questions.answer = false;
    // Starts as true so that the false expected below must have been written by the refused call.
    bool hasAlpha = true;
    EXPECT_EQ(nullptr, m_Cache.GetImage(path.c_str(), &hasAlpha, questions.Check()));
    EXPECT_FALSE(hasAlpha);
    EXPECT_EQ(nullptr, m_Cache.GetImage(path.c_str(), mask.c_str(), nullptr, questions.Check()));
    EXPECT_EQ(nullptr, m_Cache.GetMaskBitmap(path.c_str(), questions.Check()));
    // One question for each of the three calls. The call with a mask asks about the picture only:
    // once that is refused, the mask is not looked at.
    EXPECT_EQ(3u, questions.Take().size());

    // Asked again, and given.
    questions.answer = true;
    std::unique_ptr<ISharedImage> const masked(
        m_Cache.GetImage(path.c_str(), mask.c_str(), &hasAlpha, questions.Check()));
    ASSERT_NE(nullptr, masked);
    EXPECT_TRUE(hasAlpha);
    // Now two questions, one for the picture and one for its mask, both at 32 bits.
    EXPECT_EQ((std::vector<std::vector<int>>{{2, 2, 32}, {2, 2, 32}}), questions.Take());
    std::unique_ptr<ISharedBitmap> const grey(m_Cache.GetMaskBitmap(path.c_str(), questions.Check()));
    EXPECT_NE(nullptr, grey);
    std::unique_ptr<ISharedImage> const plain(m_Cache.GetImage(path.c_str(), nullptr, questions.Check()));
    EXPECT_NE(nullptr, plain);
    // The grey bitmap and the plain image both come from the picture that the masked request
    // already decoded, so neither asks again.
    EXPECT_EQ(std::vector<std::vector<int>>(), questions.Take());
}

// A skin's build stops its decodes at its time limit: what they leave is neither shown nor kept,
// and the next build decodes the files afresh.
TEST_F(CGraphicResourcesManagerTest, ADecodeCutShortGivesNoPictureAndIsNotRememberedAsAFailedLoad)
{
    // Three rows in each file; the row counts in the cases below depend on this height.
    std::string const path = Write("a.png", MakePlainPNG(2, 3, kRed));
    std::string const mask = Write("a_mask.png", MakePlainPNG(2, 3, kBlack));
    // Lets the given number of rows decode, whichever pictures they belong to, and stops before the next.
    struct CStop
    {
        int rows = 0;
        PictureStopCheck Check()
        {
            // With rows at 1, the first call counts down to 0 and lets the row through, the second
            // reaches -1 and stops. The count stays negative, so later calls keep stopping.
            return [this] { return --rows < 0; };
        }
    };
    struct Case
    {
        char const* name;
        int rows;
        std::function<bool(PictureStopCheck const&)> load;
    };
    // Four rows are the picture's three and one of the mask's, which stops the mask after its
    // first row. Zero stops before anything is decoded.
    Case const cases[] = {
        {"a picture", 1,
         [&](PictureStopCheck const& stop)
         {
             bool hasAlpha = true;
             std::unique_ptr<ISharedImage> const image(m_Cache.GetImage(path.c_str(), &hasAlpha, {}, stop));
             EXPECT_FALSE(hasAlpha);
             return image != nullptr;
         }},
        // The picture decodes whole; its mask does not, and the plain picture is not what was asked for.
        {"a picture with its mask", 4,
         [&](PictureStopCheck const& stop)
         {
             bool hasAlpha = true;
             std::unique_ptr<ISharedImage> const image(
                 m_Cache.GetImage(path.c_str(), mask.c_str(), &hasAlpha, {}, stop));
             // Holds for both loads: cut short there is neither picture nor alpha, and the
             // complete load gives a combined picture, which has alpha.
             EXPECT_EQ(image != nullptr, hasAlpha);
             return image != nullptr;
         }},
        {"a mouse mask", 0,
         [&](PictureStopCheck const& stop)
         { return std::unique_ptr<ISharedBitmap>(m_Cache.GetMaskBitmap(mask.c_str(), {}, stop)) != nullptr; }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must stay alive during the load, as the check points back to it.
        CStop stop{c.rows};
        EXPECT_FALSE(c.load(stop.Check()));
        // The same files again with no stop check and no Clear in between: a remembered failure or
        // a kept half picture would show here.
        EXPECT_TRUE(c.load({}));
        // Empties the cache so that the next case decodes the shared files itself; a cached
        // picture would never reach its stop check.
        m_Cache.Clear(true);
    }
}

TEST_F(CGraphicResourcesManagerTest, TwoRequestsShareOneNativeImageThatAReplacedFileDoesNotChange)
{
    std::string const path = Write("a.png", MakePlainPNG(2, 2, kRed));
    bool hasAlpha = true;
    std::unique_ptr<ISharedImage> const first(m_Cache.GetImage(path.c_str(), &hasAlpha));
    ASSERT_NE(nullptr, first);
    EXPECT_FALSE(hasAlpha);
    // The replacement differs in size and colour, so a second decode could not be mistaken for the
    // cached picture.
    Write("a.png", MakePlainPNG(3, 3, kGreen));
    std::unique_ptr<ISharedImage> const second(m_Cache.GetImage(path.c_str(), nullptr));
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetNativeImage(), second->GetNativeImage());
    // Three references: the two images held here and the cache's own.
    EXPECT_EQ(3, first->GetReferenceCount());
    EXPECT_EQ(3, second->GetReferenceCount());
    EXPECT_EQ(std::vector<std::uint32_t>(4, kRed), PixelsOf(*second));
}

// A failed load is recorded like a successful one, which saves repeated tries at a missing file.
// The price is that a file which appears later is seen only after Clear(true).
TEST_F(CGraphicResourcesManagerTest, AMissingFileStaysNullUntilEverythingIsCleared)
{
    std::string const path = m_Folder / "late.png";
    EXPECT_EQ(nullptr, m_Cache.GetImage(path.c_str(), nullptr));
    Write("late.png", MakePlainPNG(1, 1, kRed));
    EXPECT_EQ(nullptr, m_Cache.GetImage(path.c_str(), nullptr));
    m_Cache.Clear(false);
    EXPECT_EQ(nullptr, m_Cache.GetImage(path.c_str(), nullptr)) << "a failed load survives a partial clear";
    m_Cache.Clear(true);
    std::unique_ptr<ISharedImage> const image(m_Cache.GetImage(path.c_str(), nullptr));
    EXPECT_NE(nullptr, image);
}

// The path is compared as it is written, so the two names must not share an entry. The files
// themselves are separate only on a file system that tells letter case apart.
TEST_F(CGraphicResourcesManagerTest, PathsDifferingInLetterCaseAreTwoEntries)
{
    std::string const lower = Write("a.png", MakePlainPNG(1, 1, kRed));
    std::string const upper = Write("A.png", MakePlainPNG(1, 1, kGreen));
    std::unique_ptr<ISharedImage> const first(m_Cache.GetImage(lower.c_str(), nullptr));
    std::unique_ptr<ISharedImage> const second(m_Cache.GetImage(upper.c_str(), nullptr));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first->GetNativeImage(), second->GetNativeImage());
    EXPECT_EQ(std::vector<std::uint32_t>{kGreen}, PixelsOf(*second));
}

TEST_F(CGraphicResourcesManagerTest, EmptyPathsGiveNullAndAnEmptyMaskPathIsThePlainForm)
{
    std::string const path = Write("a.png", MakePlainPNG(1, 1, kRed));
    EXPECT_EQ(nullptr, m_Cache.GetImage(nullptr, nullptr));
    // An empty picture path gives null even though the mask path names a good file; the mask never
    // stands in for the picture.
    EXPECT_EQ(nullptr, m_Cache.GetImage("", path.c_str(), nullptr));
    EXPECT_EQ(nullptr, m_Cache.GetAlphaBitmap(nullptr));
    EXPECT_EQ(nullptr, m_Cache.GetMaskBitmap(""));
    std::unique_ptr<ISharedImage> const plain(m_Cache.GetImage(path.c_str(), nullptr));
    // The cast gives both list elements the same type; a bare nullptr beside a string would not
    // compile here.
    for (char const* mask : {static_cast<char const*>(nullptr), ""})
    {
        SCOPED_TRACE(mask == nullptr ? "null mask" : "empty mask");
        std::unique_ptr<ISharedImage> const image(m_Cache.GetImage(path.c_str(), mask, nullptr));
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(plain->GetNativeImage(), image->GetNativeImage());
    }
}

TEST_F(CGraphicResourcesManagerTest, AMissingMaskGivesThePlainImageUntilItsFailureIsCleared)
{
    // The second pixel is half transparent, so the plain image has alpha by itself and the flag
    // can be checked without a mask.
    std::string const path = Write("a.png", MakePNG(2, 1, [](int x, int) { return x == 0 ? kRed : 0x80FF0000u; }));
    std::string const mask = m_Folder / "mask.png";
    std::unique_ptr<ISharedImage> const plain(m_Cache.GetImage(path.c_str(), nullptr));
    // The mask file is written at the end of each pass. The first request finds no file, and the
    // second finds the recorded failure although the file now exists; both must give the plain
    // image.
    for (int request = 0; request < 2; ++request)
    {
        SCOPED_TRACE(request);
        bool hasAlpha = false;
        std::unique_ptr<ISharedImage> const image(m_Cache.GetImage(path.c_str(), mask.c_str(), &hasAlpha));
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(plain->GetNativeImage(), image->GetNativeImage());
        EXPECT_TRUE(hasAlpha) << "the plain image's own flag";
        Write("mask.png", MakePlainPNG(2, 1, kWhite));
    }
    m_Cache.Clear(true);
    bool hasAlpha = false;
    std::unique_ptr<ISharedImage> const combined(m_Cache.GetImage(path.c_str(), mask.c_str(), &hasAlpha));
    ASSERT_NE(nullptr, combined);
    EXPECT_TRUE(hasAlpha);
    // The plain image is still held, so its native image cannot have been freed and its address
    // used again for the combined one.
    EXPECT_NE(plain->GetNativeImage(), combined->GetNativeImage());
    // The white mask makes every pixel opaque; the half-transparent one keeps its premultiplied red.
    EXPECT_EQ((std::vector<std::uint32_t>{kRed, 0xFF800000u}), PixelsOf(*combined));
}

TEST_F(CGraphicResourcesManagerTest, TheMaskGreyBecomesTheAlphaAndScalesTheColours)
{
    struct CCase
    {
        char const* name;
        CPNGPicture mask;
        std::vector<std::uint32_t> expected;
    };
    // A mask is laid over the picture from the top left without scaling: the 1 × 1 mask keeps only
    // the first pixel and the rest become transparent, while the 8 × 2 mask is cut to 4 × 1. Grey
    // 128 gives alpha 0x80 and scales red from 255 to 128, hence 0x80800000.
    CCase const cases[] = {
        {"white left, black right",
         MakePNG(4, 1, [](int x, int) { return x < 2 ? kWhite : kBlack; }),
         {kRed, kRed, 0, 0}},
        {"grey 128", MakePlainPNG(4, 1, 0xFF808080u), std::vector<std::uint32_t>(4, 0x80800000u)},
        {"smaller mask", MakePlainPNG(1, 1, kWhite), {kRed, 0, 0, 0}},
        {"larger mask", MakePlainPNG(8, 2, kWhite), std::vector<std::uint32_t>(4, kRed)},
    };
    std::string const path = Write("red.png", MakePlainPNG(4, 1, kRed));
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has a mask file of its own, named after it, so no case is answered with the
        // combination cached for another.
        std::string const mask = Write(std::string(c.name) + ".png", c.mask);
        bool hasAlpha = false;
        std::unique_ptr<ISharedImage> const image(m_Cache.GetImage(path.c_str(), mask.c_str(), &hasAlpha));
        ASSERT_NE(nullptr, image);
        EXPECT_TRUE(hasAlpha);
        EXPECT_EQ(c.expected, PixelsOf(*image));
        std::unique_ptr<ISharedImage> const again(m_Cache.GetImage(path.c_str(), mask.c_str(), nullptr));
        ASSERT_NE(nullptr, again);
        EXPECT_EQ(image->GetNativeImage(), again->GetNativeImage()) << "built once";
    }
}

TEST_F(CGraphicResourcesManagerTest, TheAlphaBitmapHoldsTheAlphaLevelsAndOnlyPicturesWithAlphaHaveOne)
{
    std::string const opaque = Write("opaque.png", MakePlainPNG(3, 1, kRed));
    // An opaque picture has no alpha levels to give, so the answer is null, the same as for a
    // missing file.
    EXPECT_EQ(nullptr, m_Cache.GetAlphaBitmap(opaque.c_str()));
    std::string const missing = m_Folder / "missing.png";
    EXPECT_EQ(nullptr, m_Cache.GetAlphaBitmap(missing.c_str()));

    // Alphas 0, 128 and 255. One pixel below 255 is enough for MakePNG to write the whole picture
    // with an alpha channel.
    std::uint32_t const words[] = {0x00000000u, 0x80FF0000u, kGreen};
    std::string const path = Write("alpha.png", MakePNG(3, 1, [&words](int x, int) { return words[x]; }));
    std::unique_ptr<ISharedBitmap> const first(m_Cache.GetAlphaBitmap(path.c_str()));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ((std::vector<int>{0, 128, 255}), GreyLevelsOf(*first));
    std::unique_ptr<ISharedBitmap> const second(m_Cache.GetAlphaBitmap(path.c_str()));
    ASSERT_NE(nullptr, second);
    // Two separate objects over the same bits; with the cache's own share that makes three.
    EXPECT_EQ(first->GetBits(), second->GetBits());
    EXPECT_EQ(3, second->GetShareCount());
}

TEST_F(CGraphicResourcesManagerTest, TheMaskBitmapIsThePictureInGreyOverBlack)
{
    std::uint32_t const words[] = {kWhite, kBlack, kRed, 0x80FFFFFFu};
    std::string const path = Write("mask.png", MakePNG(4, 1, [&words](int x, int) { return words[x]; }));
    std::unique_ptr<ISharedBitmap> const bitmap(m_Cache.GetMaskBitmap(path.c_str()));
    ASSERT_NE(nullptr, bitmap);
    // Grey is (red + 2 × green + blue) / 4, rounded down: red gives 255 / 4 = 63. Half-transparent
    // white over black is 128 in each colour, so (128 + 256 + 128) / 4 = 128.
    EXPECT_EQ((std::vector<int>{255, 0, 63, 128}), GreyLevelsOf(*bitmap));
    std::unique_ptr<ISharedBitmap> const again(m_Cache.GetMaskBitmap(path.c_str()));
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(bitmap->GetBits(), again->GetBits());
    std::string const missing = m_Folder / "missing.png";
    EXPECT_EQ(nullptr, m_Cache.GetMaskBitmap(missing.c_str()));
}

TEST_F(CGraphicResourcesManagerTest, APartialClearKeepsWhatCallersHoldAndDropsTheRest)
{
    // Clearing an empty cache, even twice, must leave it able to load.
    m_Cache.Clear(false);
    m_Cache.Clear(false);
    std::string const path = Write("a.png", MakePlainPNG(1, 1, kRed));
    std::unique_ptr<ISharedImage> held(m_Cache.GetImage(path.c_str(), nullptr));
    std::unique_ptr<ISharedBitmap> heldMask(m_Cache.GetMaskBitmap(path.c_str()));
    // From here on the colour tells the source: red is the cached picture, green a new decode.
    Write("a.png", MakePlainPNG(1, 1, kGreen));
    // Both entries are still held by the test, so this clear must keep them.
    m_Cache.Clear(false);
    {
        // Local to this block, so these references are gone before the clear below; if they lived
        // on, they would keep the entries in the cache.
        std::unique_ptr<ISharedImage> const image(m_Cache.GetImage(path.c_str(), nullptr));
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(held->GetNativeImage(), image->GetNativeImage());
        std::unique_ptr<ISharedBitmap> const mask(m_Cache.GetMaskBitmap(path.c_str()));
        EXPECT_EQ(heldMask->GetBits(), mask->GetBits());
    }
    // With these two released, only the cache refers to the entries and a partial clear may drop
    // them.
    held.reset();
    heldMask.reset();
    m_Cache.Clear(false);
    std::unique_ptr<ISharedImage> const image(m_Cache.GetImage(path.c_str(), nullptr));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(std::vector<std::uint32_t>{kGreen}, PixelsOf(*image));
    std::unique_ptr<ISharedBitmap> const mask(m_Cache.GetMaskBitmap(path.c_str()));
    ASSERT_NE(nullptr, mask);
    // Green gives 510 / 4 = 127; the old red picture would have given 63.
    EXPECT_EQ(std::vector<int>{(0 + 2 * 255 + 0) / 4}, GreyLevelsOf(*mask));
}
}
}
}
