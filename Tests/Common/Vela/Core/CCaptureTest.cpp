/*
 * Checks that a capture's begin and end events reach listeners, and that the Notify calls raise
 * those events without touching the captured flag.
 */
#include "Vela/Core/CCapture.h"

#include "Support/CaptureGesture.h"
#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;
using Vela::Testing::CNotificationCounter;

TEST(CCaptureTest, NestedBeginsAreNotCountedAndEachMoveIsAnnouncedOnce)
{
    CCapture capture;
    Vela::Testing::ExpectACaptureIsOneFlagAnnouncedOncePerGesture(capture);
}

TEST(CCaptureTest, AnnouncedGesturesReachTheListenersButLeaveTheStateAlone)
{
    CCapture capture;
    CNotificationCounter begins(capture.GetBeginCaptureEventProvider());
    CNotificationCounter ends(capture.GetEndCaptureEventProvider());

    capture.NotifyBeginCapture();
    EXPECT_FALSE(capture.IsCaptured());
    capture.BeginCapture();
    capture.NotifyEndCapture();
    EXPECT_TRUE(capture.IsCaptured());
    // Two begins are counted, one from NotifyBeginCapture and one from BeginCapture; the single
    // end comes from NotifyEndCapture, which leaves the capture held.
    EXPECT_EQ(2, begins.GetCount());
    EXPECT_EQ(1, ends.GetCount());
}
}
}
