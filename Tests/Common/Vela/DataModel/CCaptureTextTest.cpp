/*
 * Checks that a capture text notifies on every set, changed or not, and that null is stored as the
 * empty text. The rules for capture gestures are checked by a shared helper that takes the text
 * object.
 */
#include "Vela/DataModel/CCaptureText.h"

#include "Support/CaptureGesture.h"
#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::CCaptureText;
using Vela::Testing::CNotificationCounter;

TEST(CCaptureTextTest, EverySetValueNotifiesEvenWithTheSameText)
{
    CCaptureText text("tip");
    CNotificationCounter changed(text.GetValueChangedEventProvider());
    text.SetValue("tip");
    // Passes in the text's own pointer, so the content must survive being set from itself.
    text.SetValue(text.GetValue());
    EXPECT_STREQ("tip", text.GetValue());
    text.SetValue(nullptr);
    EXPECT_STREQ("", text.GetValue());
    EXPECT_EQ(3, changed.GetCount());
}

TEST(CCaptureTextTest, ACaptureIsOneFlagAnnouncedOncePerGesture)
{
    CCaptureText text;
    Vela::Testing::ExpectACaptureIsOneFlagAnnouncedOncePerGesture(text);
}
}
}
