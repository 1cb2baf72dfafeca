#include "Vela/Graphics/CPictureBudget.h"

#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/ISharedImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Core;
using namespace Graphics;

TEST(CPictureBudgetTest, EachPictureCountsOnceByItsPixelsUntilOnePassesTheBoundAndSpendsIt)
{
    // 100 × 100 pixels: 40,000 bytes at 32 bits, 10,000 at 8.
    CDIBBitmap const colour(C2DSize(100, 100), 32);
    CDIBBitmap const grey(C2DSize(100, 100), 8);
    CDIBBitmap const other(C2DSize(100, 100), 32);
    std::unique_ptr<ISharedImage> const image(colour.CreateImage());
    std::unique_ptr<ISharedImage> const share(image->Share());
    ASSERT_EQ(32, image->GetBitsPerPixel());
    ASSERT_EQ(8, grey.GetBitsPerPixel());

    CPictureBudget budget(50000);
    EXPECT_TRUE(budget.Take(*image));
    // The share is the same picture; the bitmap's own pixels are another.
    EXPECT_TRUE(budget.Take(*share));
    EXPECT_TRUE(budget.Take(grey));
    EXPECT_FALSE(budget.IsSpent());
    // 50,000 bytes exactly: one byte more would not fit.
    EXPECT_FALSE(budget.Take(other));
    EXPECT_TRUE(budget.IsSpent());
    // Spent: not even a picture counted before.
    EXPECT_FALSE(budget.Take(*image));

    budget.Clear();
    EXPECT_FALSE(budget.IsSpent());
    EXPECT_EQ(50000u, budget.GetMostBytes());
    EXPECT_TRUE(budget.Take(other));
}

TEST(CPictureBudgetTest, ASizeIsAdmittedWhenItWouldFitBesideThePicturesCountedAndCountsNothing)
{
    CDIBBitmap const colour(C2DSize(100, 100), 32);
    CPictureBudget budget(50000);
    ASSERT_TRUE(budget.Take(colour));
    struct Case
    {
        C2DSize size;
        int bitsPerPixel;
        bool admitted;
    };
    // 10,000 bytes are left, whatever was admitted before.
    Case const cases[] = {
        {{50, 50}, 32, true},
        {{100, 100}, 8, true},
        {{50, 50}, 32, true},
        {{0, 100}, 32, true},
        // One byte more spends the budget: then nothing is admitted.
        {{1, 10001}, 8, false},
        {{1, 1}, 8, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.GetWidth() << " x " << c.size.GetHeight() << " x " << c.bitsPerPixel);
        EXPECT_EQ(c.admitted, budget.Admit(c.size, c.bitsPerPixel));
        EXPECT_EQ(!c.admitted, budget.IsSpent());
    }

    // A bound lowered below what is counted admits nothing.
    budget.Clear();
    ASSERT_TRUE(budget.Take(colour));
    budget.SetMostBytes(30000);
    EXPECT_FALSE(budget.Admit(C2DSize(1, 1), 8));
    EXPECT_TRUE(budget.IsSpent());
}
}
}
}
