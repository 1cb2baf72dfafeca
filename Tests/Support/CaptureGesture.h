#pragma once

#include "NotificationCounter.h"
#include "Vela/Core/ICapture.h"

#include <gtest/gtest.h>

namespace Vela::Testing
{
// Every capturing object keeps an edit gesture as one flag: a nested begin is not counted, an
// end without a begin is ignored, and each real change is announced once.
inline void ExpectACaptureIsOneFlagAnnouncedOncePerGesture(Vela::Core::ICapture& capture)
{
    CNotificationCounter begins(capture.GetBeginCaptureEventProvider());
    CNotificationCounter ends(capture.GetEndCaptureEventProvider());
    EXPECT_FALSE(capture.IsCaptured());

    capture.EndCapture();
    EXPECT_EQ(0, ends.GetCount());
    capture.BeginCapture();
    capture.BeginCapture();
    EXPECT_TRUE(capture.IsCaptured());
    EXPECT_EQ(1, begins.GetCount());

    capture.EndCapture();
    EXPECT_FALSE(capture.IsCaptured());
    capture.EndCapture();
    EXPECT_EQ(1, begins.GetCount());
    EXPECT_EQ(1, ends.GetCount());
}
}
