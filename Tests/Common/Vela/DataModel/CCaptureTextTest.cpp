#include "Vela/DataModel/CCaptureText.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

using Vela::DataModel::CCaptureText;
using Vela::Testing::CNotificationCounter;

TEST(CCaptureTextTest, EverySetValueNotifiesEvenWithTheSameText)
{
    CCaptureText text("tip");
    CNotificationCounter changed(text.GetValueChangedEventProvider());
    text.SetValue("tip");
    text.SetValue(text.GetValue());
    EXPECT_STREQ("tip", text.GetValue());
    text.SetValue(nullptr);
    EXPECT_STREQ("", text.GetValue());
    EXPECT_EQ(3, changed.GetCount());
}

TEST(CCaptureTextTest, ACaptureIsOneFlagAnnouncedOncePerGesture)
{
    CCaptureText text;
    CNotificationCounter begins(text.GetBeginCaptureEventProvider());
    CNotificationCounter ends(text.GetEndCaptureEventProvider());
    text.EndCapture();
    text.BeginCapture();
    text.BeginCapture();
    EXPECT_TRUE(text.IsCaptured());
    text.EndCapture();
    EXPECT_EQ(1, begins.GetCount());
    EXPECT_EQ(1, ends.GetCount());
}
