/*
 * Exercises bitmaps that own, share or borrow pixels, and the pixel access made for each format.
 * Paint writes through the access object while WordAt reads the raw memory, so a test compares two
 * separate routes to the same pixel. Shares and images keep one pixel buffer alive by a count,
 * whereas an adapter can let go of the context it wraps. The later tests cover resizing, depths
 * and byte layouts, including a bitmap without pixels.
 */
#include "Vela/Graphics/CBitmap.h"

#include "Vela/Graphics/CBitmapAdapter.h"
#include "Vela/Graphics/CBitmapContextHolder.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/ISharedImage.h"
#include "Vela/Graphics/TDIBPixelAccess.h"

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Core;
using namespace Graphics;

// Reads one raw pixel of a 32-bit bitmap. Rows are taken to be exactly width × 4 bytes, which
// needs no padding at this depth: pixel (3, 2) of a bitmap 4 wide lies at byte (2 × 4 + 3) × 4 =
// 44. The bitmap must have pixels and the point must lie inside it, as neither is checked.
std::uint32_t WordAt(Graphics::IBitmap const& bitmap, int x, int y)
{
    std::uint32_t word = 0;
    std::memcpy(&word, static_cast<std::uint8_t const*>(bitmap.GetBits()) + (y * bitmap.GetSize().GetWidth() + x) * 4,
                4);
    return word;
}

// Sets every pixel through the bitmap's own access object. The bitmap must have pixels, since
// CreatePixelAccess gives null for one without.
void Paint(Graphics::IBitmap& bitmap, CRGBColor const& color)
{
    std::unique_ptr<IRGBPixelAccess> const access(bitmap.CreatePixelAccess());
    C2DSize const size = bitmap.GetSize();
    for (int y = 0; y < size.GetHeight(); ++y)
        for (int x = 0; x < size.GetWidth(); ++x)
            access->SetPixel(C2DPoint(x, y), color);
}

// Each owner of shared pixels may go first; the pixels live until the last one goes, which
// AddressSanitizer checks both ways (a use after free, or a leak).
TEST(CBitmapTest, SharedPixelsLiveUntilTheirLastOwnerGoes)
{
    struct Case
    {
        char const* what;
        bool imageFirst;
    };
    Case const cases[] = {{"image released first", true}, {"bitmap deleted first", false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto bitmap = std::make_unique<CDIBBitmap>(C2DSize(4, 3), 32);
        Paint(*bitmap, CRGBColor(10, 20, 30));
        std::unique_ptr<ISharedImage> image(bitmap->CreateImage());
        ASSERT_NE(nullptr, image->GetNativeImage());
        // One share for the bitmap and one for the image.
        EXPECT_EQ(2, bitmap->GetShareCount());
        if (c.imageFirst)
        {
            image.reset();
            EXPECT_EQ(1, bitmap->GetShareCount());
            // 10, 20 and 30 are 0x0A, 0x14 and 0x1E, below an opaque alpha of 0xFF.
            EXPECT_EQ(0xFF0A141EU, WordAt(*bitmap, 3, 2));
        }
        else
        {
            bitmap.reset();
            // The image still draws from the pixels: its size and depth come from them.
            EXPECT_EQ(C2DSize(4, 3), image->GetSize());
            EXPECT_EQ(32, image->GetBitsPerPixel());
        }
    }
}

TEST(CBitmapTest, AnyTwoOfThreeSharesCanGoFirst)
{
    // The six possible orders. In {2, 0, 1} the original bitmap, share 0, goes second and share 1
    // is left to be painted.
    int const orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (auto const& order : orders)
    {
        SCOPED_TRACE(::testing::Message() << order[0] << order[1] << order[2]);
        std::unique_ptr<ISharedBitmap> shares[3];
        shares[0] = std::make_unique<CDIBBitmap>(C2DSize(2, 2), 32);
        shares[1].reset(shares[0]->CreateShared());
        shares[2].reset(shares[0]->CreateShared());
        EXPECT_EQ(3, shares[2]->GetShareCount());
        EXPECT_EQ(shares[0]->GetBits(), shares[2]->GetBits());
        shares[order[0]].reset();
        shares[order[1]].reset();
        ISharedBitmap& last = *shares[order[2]];
        EXPECT_EQ(1, last.GetShareCount());
        // Painting writes to the pixels, so it would touch freed memory if an earlier owner had
        // taken them along.
        Paint(last, CRGBColor(1, 2, 3));
        EXPECT_EQ(0xFF010203U, WordAt(last, 1, 1));
    }
}

TEST(CBitmapTest, ADetachedAdapterFreesNeitherPixelsNorContext)
{
    CDIBBitmap owner(C2DSize(3, 3), 32);
    Platform::Graphics::CNativeContext* const context = owner.GetNativeContext();
    {
        CBitmapAdapter adapter(context);
        EXPECT_EQ(owner.GetBits(), adapter.GetBits());
        // After Detach the adapter holds no context, so its destructor at the end of this block
        // has nothing of the owner's to release.
        EXPECT_EQ(context, adapter.Detach());
        EXPECT_EQ(nullptr, adapter.GetNativeContext());
    }
    // Still the owner's: drawing into it is no use after free.
    Paint(owner, CRGBColor(9, 9, 9));
    EXPECT_EQ(C2DSize(3, 3), owner.GetSize());
}

TEST(CBitmapTest, ResizeKeepsThePixelsOnlyForTheSameSize)
{
    CDIBBitmap bitmap(C2DSize(3, 2), 32);
    Paint(bitmap, CRGBColor(255, 255, 255));
    // The same size again, so the white must stay; the next call changes the size and must leave
    // zeroed pixels.
    bitmap.Resize(C2DSize(3, 2));
    EXPECT_EQ(0xFFFFFFFFU, WordAt(bitmap, 2, 1));
    bitmap.Resize(C2DSize(5, 4));
    ASSERT_EQ(C2DSize(5, 4), bitmap.GetSize());
    // Walks the 5 × 4 pixels row by row: i = 7 is column 2 of row 1.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(0U, WordAt(bitmap, i % 5, i / 5));
    // One empty side empties the whole bitmap: the height of 4 is not kept and the size reads 0 ×
    // 0.
    bitmap.Resize(C2DSize(0, 4));
    EXPECT_EQ(nullptr, bitmap.GetBits());
    EXPECT_EQ(C2DSize(0, 0), bitmap.GetSize());
}

TEST(CBitmapTest, RequestedDepthsGiveTheirFormats)
{
    struct Case
    {
        int width;
        int height;
        int depth;
        int reported;
        // Row length padded to 4 bytes, times the height: 10 grey pixels take 12 bytes, so 3 rows
        // take 36; 5 pixels of 16 bits take 10 bytes, padded to 12.
        std::size_t clearedBytes;
        std::type_info const* access;
    };
    Case const cases[] = {
        {10, 3, 8, 8, 36, &typeid(Graphics::TDIBPixelAccess<Graphics::CDIB8MonoIterator>)},
        {5, 1, 16, 16, 12, &typeid(Graphics::TDIBPixelAccess<Graphics::CDIB16BGRIterator>)},
        {10, 3, 32, 32, 120, &typeid(Graphics::TDIBPixelAccess<Graphics::CDIB32BGRIterator>)},
        // 24 bits get the 32-bit format with alpha, 1 bit the grey one.
        {3, 2, 24, 32, 24, &typeid(Graphics::TDIBPixelAccess<Graphics::CDIB32BGRIterator>)},
        {3, 2, 1, 8, 8, &typeid(Graphics::TDIBPixelAccess<Graphics::CDIB8MonoIterator>)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " at " << c.depth);
        CDIBBitmap bitmap(C2DSize(c.width, c.height), c.depth);
        EXPECT_EQ(c.reported, bitmap.GetBitsPerPixel());
        auto* const bytes = static_cast<std::uint8_t*>(bitmap.GetBits());
        ASSERT_NE(nullptr, bytes);
        // A fresh bitmap is all zero (transparent where it has alpha); Clear zeroes exactly
        // the rows, padding included.
        EXPECT_EQ(0, bytes[c.clearedBytes - 1]);
        // Puts non-zero bytes everywhere, so that the comparison after Clear cannot pass on the
        // zeros of a fresh bitmap.
        std::memset(bytes, 0xAB, c.clearedBytes);
        bitmap.Clear();
        EXPECT_EQ(std::vector<std::uint8_t>(c.clearedBytes, 0),
                  std::vector<std::uint8_t>(bytes, bytes + c.clearedBytes));
        std::unique_ptr<IRGBPixelAccess> const access(bitmap.CreatePixelAccess());
        ASSERT_NE(nullptr, access);
        // Through a plain reference typeid sees the object's dynamic type, without a smart pointer
        // call in its operand that compilers may warn about.
        IRGBPixelAccess const& made = *access;
        EXPECT_EQ(*c.access, typeid(made));
    }
}

TEST(CBitmapTest, ABitmapWithoutPixelsKeepsItsDepthForResize)
{
    CDIBBitmap bitmap(C2DSize(0, 10), 32);
    EXPECT_EQ(nullptr, bitmap.GetNativeContext());
    // There is no context to ask, so the bitmap itself has to remember the depth; the Resize below
    // makes its context from it.
    EXPECT_EQ(32, bitmap.GetBitsPerPixel());
    EXPECT_EQ(nullptr, bitmap.CreatePixelAccess());
    EXPECT_EQ(nullptr, bitmap.GetDrawSurface());
    bitmap.Clear();
    // An image object is made even without pixels, so it is the native image that has to be tested
    // for null.
    std::unique_ptr<ISharedImage> const image(bitmap.CreateImage());
    EXPECT_EQ(nullptr, image->GetNativeImage());
    bitmap.Resize(C2DSize(4, 4));
    EXPECT_EQ(C2DSize(4, 4), bitmap.GetSize());
    EXPECT_EQ(32, Platform::Graphics::GetContextBitsPerPixel(bitmap.GetNativeContext()));
}

TEST(CBitmapTest, PixelAccessConvertsColoursByLayout)
{
    struct Case
    {
        int depth;
        CRGBColor written;
        std::vector<std::uint8_t> stored;
        CRGBColor read;
    };
    // Grey stores 127 for (255, 0, 255), not the mean of 170. At 16 bits a channel keeps 5 bits:
    // 255 becomes 31, three of them make 0x7FFF, stored low byte first, and 31 × 8 reads back as
    // 248. At 32 bits blue comes first and alpha, 255, last.
    Case const cases[] = {
        {8, {255, 0, 255}, {127}, {127, 127, 127}},
        {16, {255, 255, 255}, {0xFF, 0x7F}, {248, 248, 248}},
        {32, {1, 2, 3}, {3, 2, 1, 255}, {1, 2, 3}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.depth);
        CDIBBitmap bitmap(C2DSize(3, 2), c.depth);
        std::unique_ptr<IRGBPixelAccess> const access(bitmap.CreatePixelAccess());
        access->SetPixel(C2DPoint(1, 1), c.written);
        EXPECT_EQ(c.read, access->GetPixel(C2DPoint(1, 1)));
        // Three pixels take 3, 6 or 12 bytes, padded to a multiple of 4.
        std::size_t const rowLength = c.depth == 8 ? 4 : c.depth == 16 ? 8 : 12;
        // One row down and one pixel along; the number of stored bytes is also the size of a
        // pixel.
        auto const* const pixel = static_cast<std::uint8_t const*>(bitmap.GetBits()) + rowLength + c.stored.size();
        EXPECT_EQ(c.stored, std::vector<std::uint8_t>(pixel, pixel + c.stored.size()));
    }
}

TEST(CBitmapTest, TheTwentyFourBitLayoutReadsAndWritesBlueGreenRed)
{
    // Bitmaps never make this layout; surfaces of other origins may report it.
    std::vector<std::uint8_t> bytes(2 * 12, 0);
    // A row of three pixels has 9 bytes, padded to 12, so two rows fill the 24 bytes of the
    // buffer.
    Graphics::TDIBPixelAccess<Graphics::CDIB24BGRIterator> access(bytes.data(), 3, 2,
                                                                  Graphics::CDIB24BGRIterator::Stride(3));
    access.SetPixel(C2DPoint(2, 1), CRGBColor(1, 2, 3));
    // Offset 18 is one row of 12 bytes plus two pixels of 3.
    EXPECT_EQ((std::vector<std::uint8_t>{3, 2, 1}), std::vector<std::uint8_t>(bytes.begin() + 18, bytes.begin() + 21));
    EXPECT_EQ(CRGBColor(1, 2, 3), access.GetPixel(C2DPoint(2, 1)));
}
}
}
}
