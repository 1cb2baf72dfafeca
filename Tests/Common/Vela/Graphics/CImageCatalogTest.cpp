/*
 * Exercises a catalog of image slots together with the counted images it holds: who owns a share
 * and when it is given back, what empty slots and invalid indexes answer, when two slots count as
 * the same image, where a hit lands and where a part is drawn. Ownership is followed through
 * reference counts read before and after the calls. Pictures from MakeGradient carry their
 * coordinates as colours, so a drawn pixel tells which source pixel it came from.
 */
#include "Vela/Graphics/CImageCatalog.h"

#include "CSurfacePixels.h"
#include "DrawingNames.h"
#include "Support/CDrawerListeners.h"
#include "Vela/Graphics/BitmapContext.h"
#include "Vela/Graphics/BitmapPixel.h"
#include "Vela/Graphics/CImageHolder.h"
#include "Vela/Graphics/CSharedImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Three equal channels have this level as their grey, however a mean weighs them.
CRGBColor Grey(unsigned char level)
{
    return {level, level, level};
}

// A picture whose pixel (x, y) has the colour (10 × x, 10 × y, 200).
std::unique_ptr<Graphics::CDIBBitmap> MakeGradient(int width, int height)
{
    // Steps of 10 keep neighbouring pixels apart, and sides of up to 26 pixels stay within a byte:
    // 10 × 25 = 250.
    return MakePicture(width, height, [](int x, int y) { return CRGBColor(10 * x, 10 * y, 200); });
}

// The count goes from 1 for the new holder to 2 with the image and 3 with its share, then back to
// 1 when both leave the block. The listener joins at count 1, so it hears two rises and two falls,
// 4 changes, and a fifth at the last release.
TEST(CImageCatalogTest, SharedImagesCountTheirUsersAndTheHolderNotifiesEachChange)
{
    Platform::Graphics::CNativeImage* const native =
        Graphics::CreateImageAdoptingBitmapContext(Graphics::CreateBitmapContext(C2DSize(3, 2), 32));
    ASSERT_NE(nullptr, native);
    // A plain pointer: the new holder already counts one user, the test itself, and
    // ReleaseImageHolder ends that use below.
    auto* const holder = new Graphics::CImageHolder(native);
    EXPECT_EQ(1, holder->GetCount());
    // Has to outlive the holder, because releasing the last user notifies it once more.
    CCounter changes;
    holder->GetEvent().AddListener(&changes);
    {
        Graphics::CSharedImage const image(holder);
        EXPECT_EQ(2, image.GetReferenceCount());
        EXPECT_EQ(1, changes.m_Count);
        EXPECT_EQ(native, image.GetNativeImage());
        EXPECT_EQ(C2DSize(3, 2), image.GetSize());
        EXPECT_EQ(32, image.GetBitsPerPixel());
        // Share() gives the caller a new object to own, on the same native image. Declared after
        // image, it is destroyed first.
        std::unique_ptr<Graphics::ISharedImage> const share(image.Share());
        EXPECT_EQ(3, share->GetReferenceCount());
        EXPECT_EQ(native, share->GetNativeImage());
        EXPECT_EQ(2, changes.m_Count);
    }
    EXPECT_EQ(1, holder->GetCount());
    EXPECT_EQ(4, changes.m_Count);
    // The last user releases the native image (AddressSanitizer reports it otherwise), after
    // notifying.
    Graphics::ReleaseImageHolder(holder);
    EXPECT_EQ(5, changes.m_Count);

    // The cast chooses the constructor: a bare nullptr would fit both the holder and the native
    // image pointer. An image without a native image still counts one user.
    Graphics::CSharedImage const empty(static_cast<Platform::Graphics::CNativeImage*>(nullptr));
    EXPECT_EQ(1, empty.GetReferenceCount());
    EXPECT_EQ(C2DSize(0, 0), empty.GetSize());
    EXPECT_EQ(0, empty.GetBitsPerPixel());
}

TEST(CImageCatalogTest, InvalidIndexesAndEmptySlotsChangeNothingAndGiveTheDefaults)
{
    auto const picture = MakeGradient(4, 4);
    std::unique_ptr<Graphics::ISharedImage> const image(picture->CreateImage());
    Graphics::CImageCatalog catalog(2);
    // Read before the calls below: an invalid index has to be refused without a share being taken
    // and kept.
    int const userCount = image->GetReferenceCount();
    // The indexes just before the first slot and just past the last one of a catalog of 2.
    for (int const index : {-1, 2})
    {
        SCOPED_TRACE(index);
        catalog.SetImage(index, *image, picture.get());
        catalog.SetAlphaImage(index, *image, nullptr, 128);
        EXPECT_EQ(userCount, image->GetReferenceCount()) << "no share taken";
        EXPECT_EQ(nullptr, catalog.GetImage(index));
        EXPECT_EQ(C2DSize(0, 0), catalog.GetElementSize(index));
        EXPECT_TRUE(catalog.IsElementTransparent(index));
        EXPECT_FALSE(catalog.HitTestElement(index, C2DPoint(1, 1), C2DPoint(), 0.2f));
    }
    // Setting index 2 must not have grown the catalog.
    EXPECT_EQ(2, catalog.GetCount());
    for (int const index : {0, 1})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(nullptr, catalog.GetImage(index));
        EXPECT_TRUE(catalog.IsElementTransparent(index)) << "an empty slot is transparent";
        EXPECT_FALSE(catalog.HitTestElement(index, C2DPoint(1, 1), C2DPoint(), 0.2f));
    }
    CSurfacePixels target(4, 4);
    catalog.DrawElement(0, target.GetSurface(), C2DRectangle(0, 0, 4, 4), C2DPoint());
    EXPECT_EQ(C2DRectangle(), target.GetInkBounds());
}

// Two slots filled from one image raise its count by 2, and the single mask raises the picture's
// share count by 1. The counts then follow the slots: SetCount(1) drops slot 1 and gives one share
// back, and the end of the block gives back the rest.
TEST(CImageCatalogTest, ElementsHoldTheirOwnSharesAndGiveThemBackWhenReplacedOrDropped)
{
    auto const picture = MakeGradient(4, 4);
    std::unique_ptr<Graphics::ISharedImage> const image(picture->CreateImage());
    std::unique_ptr<Graphics::ISharedImage> const other(picture->CreateImage());
    int const users = image->GetReferenceCount();
    auto const mask = MakeGradient(2, 2);
    int const maskUsers = mask->GetShareCount();
    {
        Graphics::CImageCatalog catalog(2);
        catalog.SetImage(0, *image, mask.get());
        catalog.SetAlphaImage(1, *image, nullptr, 255);
        EXPECT_EQ(users + 2, image->GetReferenceCount());
        EXPECT_EQ(maskUsers + 1, mask->GetShareCount());
        EXPECT_NE(image.get(), catalog.GetImage(0)) << "a share of its own";
        // The slot's own share given back to it.
        catalog.SetImage(1, *catalog.GetImage(1), nullptr);
        // Unchanged, since one share is taken for the new content and one given back for the old.
        // The argument is the very share being replaced, so the new one has to be taken first;
        // dropping the old one first would leave the reference dangling.
        EXPECT_EQ(users + 2, image->GetReferenceCount());
        EXPECT_FALSE(catalog.IsElementTransparent(1));
        catalog.SetCount(1);
        EXPECT_EQ(users + 1, image->GetReferenceCount());
        // Growing after shrinking: slot 1 must come back empty, not with the image it held before.
        catalog.SetCount(3);
        EXPECT_EQ(nullptr, catalog.GetImage(1)) << "new slots are empty";
        EXPECT_EQ(nullptr, catalog.GetImage(2));
    }
    EXPECT_EQ(users, image->GetReferenceCount());
    EXPECT_EQ(maskUsers, mask->GetShareCount());
}

// Sameness rests on the native image, not on pixels. Slot 3 is never filled and equals nothing,
// itself included, while slots 4 and 5 hold images whose native pointers are both null and so
// compare equal.
TEST(CImageCatalogTest, IsSameImageComparesNativeImagesOfFilledSlots)
{
    // The two gradients are alike pixel for pixel, so slots 0 and 2 differ in their native images
    // alone.
    auto const first = MakeGradient(4, 4);
    auto const second = MakeGradient(4, 4);
    std::unique_ptr<Graphics::ISharedImage> const a(first->CreateImage());
    std::unique_ptr<Graphics::ISharedImage> const b(second->CreateImage());
    Graphics::CSharedImage const emptyA(static_cast<Platform::Graphics::CNativeImage*>(nullptr));
    Graphics::CSharedImage const emptyB(static_cast<Platform::Graphics::CNativeImage*>(nullptr));
    Graphics::CImageCatalog catalog(6);
    catalog.SetImage(0, *a, nullptr);
    catalog.SetAlphaImage(1, *a, nullptr, 100);
    catalog.SetImage(2, *b, nullptr);
    catalog.SetImage(4, emptyA, nullptr);
    catalog.SetImage(5, emptyB, nullptr);
    struct Case
    {
        int first;
        int second;
        bool same;
    };
    Case const cases[] = {
        {0, 1, true},   // two slots of one holder
        {0, 0, true},   // a slot with itself
        {0, 2, false},  // pictures alike, native images not
        {0, 3, false},  // an empty slot
        {3, 3, false},  // an empty slot with itself
        {4, 5, true},   // two images without a native image
        {0, -1, false}, // invalid indexes
        {6, 0, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
        EXPECT_EQ(c.same, catalog.IsSameImage(c.first, c.second));
    }
}

// Slot 0 has no mask and hits within the 10 × 10 image; slot 1 has a 4 × 1 mask that decides
// alone. The point counts from the origin: (14, 14) from (5, 5) is (9, 9), the image's last pixel,
// and (21, 30) from (20, 30) is mask pixel (1, 0).
TEST(CImageCatalogTest, HitsFollowTheMaskGreyAboveTheThresholdOrElseTheImageRectangle)
{
    // A transparent picture: without a mask its alpha is not consulted.
    auto const picture = std::make_unique<Graphics::CDIBBitmap>(C2DSize(10, 10), 32);
    std::unique_ptr<Graphics::ISharedImage> const image(picture->CreateImage());
    // Greys 50 and 51 around the threshold 0.2 × 255 = 51; green weighs double.
    auto const mask =
        MakePicture(4, 1,
                    [](int x, int)
                    {
                        // One colour for each mask column. With green weighing 2 of 4, (0, 102, 0)
                        // has the grey 204 / 4 = 51 and hits like Grey(51); (0, 101, 0) has 50.5
                        // and misses like Grey(50).
                        CRGBColor const colors[] = {Grey(50), Grey(51), CRGBColor(0, 102, 0), CRGBColor(0, 101, 0)};
                        return colors[x];
                    });
    Graphics::CImageCatalog catalog(2);
    catalog.SetImage(0, *image, nullptr);
    catalog.SetImage(1, *image, mask.get());
    struct Case
    {
        int index;
        C2DPoint point;
        C2DPoint origin;
        bool hit;
    };
    Case const cases[] = {
        {0, {9, 9}, {}, true},  {0, {10, 9}, {}, false},     {0, {9, 10}, {}, false},    {0, {-1, 0}, {}, false},
        {0, {0, 0}, {}, true},  {0, {14, 14}, {5, 5}, true}, {0, {4, 4}, {5, 5}, false}, {1, {0, 0}, {}, false},
        {1, {1, 0}, {}, true},  {1, {2, 0}, {}, true},       {1, {3, 0}, {}, false},     {1, {21, 30}, {20, 30}, true},
        {1, {4, 0}, {}, false}, {1, {1, 1}, {}, false}, // outside the mask, inside the image
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.index << ": (" << c.point.GetX() << ", " << c.point.GetY() << ")");
        EXPECT_EQ(c.hit, catalog.HitTestElement(c.index, c.point, c.origin, 0.2f));
    }
}

// Cutting the source must not move the destination. Source (-3, -2, 6, 5) covers columns -3 to 2
// and rows -2 to 2, which leaves (0, 0, 3, 3) of the picture, and that lands at (20, 20), not at
// (23, 22).
TEST(CImageCatalogTest, PartsLandOnTheDestinationEvenWhenTheImageCutsTheSource)
{
    auto const picture = MakeGradient(10, 10);
    std::unique_ptr<Graphics::ISharedImage> const image(picture->CreateImage());
    struct Case
    {
        C2DRectangle source;
        C2DRectangle ink;
        C2DPoint firstPixel; // of the picture, drawn at the ink's top left
    };
    Case const cases[] = {
        {{2, 3, 4, 5}, {20, 20, 4, 5}, {2, 3}},
        {{-3, -2, 6, 5}, {20, 20, 3, 3}, {0, 0}}, // cut on the left and top
        {{8, 7, 6, 6}, {20, 20, 2, 3}, {8, 7}},   // cut on the right and bottom
        {{10, 0, 4, 4}, {}, {}},                  // beside the picture
    };
    // Both ways of filling a slot have to cut alike. At alpha 255 the opaque pixels arrive
    // unchanged, so one expected colour serves both.
    for (bool const alpha : {false, true})
        for (Case const& c : cases)
        {
            SCOPED_TRACE(testing::Message()
                         << (alpha ? "alpha " : "normal ") << c.source.GetX() << ", " << c.source.GetY());
            Graphics::CImageCatalog catalog(1);
            if (alpha)
                catalog.SetAlphaImage(0, *image, nullptr, 255);
            else
                catalog.SetImage(0, *image, nullptr);
            CSurfacePixels target(40, 40);
            catalog.DrawElement(0, target.GetSurface(), c.source, C2DPoint(20, 20));
            EXPECT_EQ(c.ink, target.GetInkBounds());
            // A source beside the picture leaves no ink, so there is no first pixel to compare.
            if (c.ink.GetWidth() > 0)
            {
                EXPECT_EQ(OpaqueWord(CRGBColor(10 * c.firstPixel.GetX(), 10 * c.firstPixel.GetY(), 200)),
                          target.At(20, 20));
            }
        }
}

// Red sits in the lowest byte: pixel (1, 1) is (2, 3, 3) and reads 0x030302. A point outside gives
// 0, which a black pixel would give too.
TEST(CImageCatalogTest, BitmapPixelsAreRedGreenBlueFromTheLowByteAndBlackOutside)
{
    auto const picture = MakePicture(2, 2, [](int x, int y) { return CRGBColor(1 + x, 2 + y, 3); });
    struct Case
    {
        C2DPoint point;
        int color;
    };
    Case const cases[] = {
        {{0, 0}, 0x030201}, {{1, 1}, 0x030302}, {{2, 0}, 0}, {{0, 2}, 0}, {{-1, 0}, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.GetX() << ", " << c.point.GetY());
        EXPECT_EQ(c.color, Graphics::GetBitmapPixel(*picture, c.point));
    }
}
}
}
}
