/*
 * Checks which function a surface holds, who owns it and when its events fire. A writable surface
 * clones what SetValue receives, while a read-only one can refer to a function its caller keeps.
 * The tests tell the two apart by comparing addresses and by evaluating the held function.
 */
#include "Vela/DataModel/Objects/CCaptureSurface.h"

#include "Support/NotificationCounter.h"
#include "Vela/Math/CConstantBinaryFunction.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

TEST(CCaptureSurfaceTest, ANewSurfaceEvaluatesAsTheAverage)
{
    CCaptureSurface const surface;
    // The average of 1 and 3 is 2; below, that of -1 and 0 is -0.5.
    EXPECT_EQ(2.0, surface.GetValue().Evaluate(1.0, 3.0));
    EXPECT_EQ(-0.5, surface.GetValue().Evaluate(-1.0, 0.0));
}

TEST(CCaptureSurfaceTest, SetValueHoldsANewCloneNotifiesEveryCallAndAcceptsItsOwnValue)
{
    CCaptureSurface surface;
    CNotificationCounter changed(surface.GetValueChangedEventProvider());
    Vela::Math::CConstantBinaryFunction const half(0.5);

    surface.SetValue(half);
    surface.SetValue(half);
    EXPECT_NE(&half, &surface.GetValue());
    // The argument is the function the surface already holds, so it has to be cloned before the
    // old one is deleted.
    surface.SetValue(surface.GetValue());
    EXPECT_EQ(3, changed.GetCount());
    EXPECT_EQ(0.5, surface.GetValue().Evaluate(1.0, 2.0));
}

TEST(CCaptureSurfaceTest, AReadOnlySurfaceKeepsABorrowedFunctionAndCapturesOnce)
{
    Vela::Math::CConstantBinaryFunction const borrowed(1.0);
    {
        // Passing false leaves ownership with the caller: the function must outlive the surface
        // and is still usable after this block.
        CConstCaptureSurface const surface(&borrowed, false);
        EXPECT_EQ(&borrowed, &surface.GetValue());
    }
    EXPECT_EQ(1.0, borrowed.Evaluate(0.0, 0.0));

    CCaptureSurface surface;
    CNotificationCounter begins(surface.GetBeginCaptureEventProvider());
    CNotificationCounter ends(surface.GetEndCaptureEventProvider());
    // An end without a begin is silent, and so is a second begin while captured; one end then
    // closes the capture.
    surface.EndCapture();
    surface.BeginCapture();
    surface.BeginCapture();
    surface.EndCapture();
    EXPECT_EQ(1, begins.GetCount());
    EXPECT_EQ(1, ends.GetCount());
}
}
}
