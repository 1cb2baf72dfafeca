#include "Vela/Core/CCapture.h"

#include <gtest/gtest.h>

using namespace Vela::Core;

namespace
{
namespace VELA_TEST_FILE
{
struct CCounter : INotify
{
    void OnNotify() override { ++count; }
    int count = 0;
};

TEST(CCaptureTest, NestedBeginsAreNotCountedAndEachMoveIsAnnouncedOnce)
{
    CCapture capture;
    CCounter begins;
    CCounter ends;
    capture.GetBeginCaptureEventProvider().AddListener(&begins);
    capture.GetEndCaptureEventProvider().AddListener(&ends);
    EXPECT_FALSE(capture.IsCaptured());

    capture.EndCapture();
    EXPECT_EQ(0, ends.count);
    capture.BeginCapture();
    capture.BeginCapture();
    EXPECT_TRUE(capture.IsCaptured());
    capture.EndCapture();
    EXPECT_FALSE(capture.IsCaptured());
    capture.EndCapture();
    EXPECT_EQ(1, begins.count);
    EXPECT_EQ(1, ends.count);
}

TEST(CCaptureTest, AnnouncedGesturesReachTheListenersButLeaveTheStateAlone)
{
    CCapture capture;
    CCounter begins;
    CCounter ends;
    capture.GetBeginCaptureEventProvider().AddListener(&begins);
    capture.GetEndCaptureEventProvider().AddListener(&ends);

    capture.NotifyBeginCapture();
    EXPECT_FALSE(capture.IsCaptured());
    capture.BeginCapture();
    capture.NotifyEndCapture();
    EXPECT_TRUE(capture.IsCaptured());
    EXPECT_EQ(2, begins.count);
    EXPECT_EQ(1, ends.count);
}
}
}
