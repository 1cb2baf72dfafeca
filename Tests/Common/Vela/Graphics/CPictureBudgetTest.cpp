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
}
}
}
