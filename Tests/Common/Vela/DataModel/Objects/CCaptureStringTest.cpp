/*
 * Checks how a captured text stores its value and when it announces a change. CNotificationCounter
 * listens to one event of a string, and the tests compare its count with the text that GetValue
 * returns. The derived class that stores nothing shows that SetValue compares a new text with the
 * stored one, not with the one last passed in.
 */
#include "Vela/DataModel/Objects/CCaptureString.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

// Keeps nothing, as a derived string that stores its text elsewhere may.
class CForgetfulString : public CCaptureString
{
public:
    void StoreValue(char const*) override {}
};

TEST(CCaptureStringTest, SetValueNotifiesOnlyWhenTheTextDiffersWithNullAsEmpty)
{
    CCaptureString text;
    CNotificationCounter changed(text.GetValueChangedEventProvider());
    EXPECT_STREQ("", text.GetValue());

    struct Case
    {
        char const* text;
        char const* stored;
        int notifications;
    };
    // The rows run in order on one string, so a row's count depends on the row before it: the
    // second "a" adds nothing, and the last null clears "ab" and counts once.
    Case const cases[] = {
        {"", "", 0}, {nullptr, "", 0}, {"a", "a", 1}, {"a", "a", 0}, {"ab", "ab", 1}, {nullptr, "", 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "null");
        text.SetValue(c.text);
        EXPECT_STREQ(c.stored, text.GetValue());
        EXPECT_EQ(c.notifications, changed.Take());
    }
}

TEST(CCaptureStringTest, AStoreValueThatKeepsNothingIsToldEveryDifferingText)
{
    CForgetfulString text;
    CNotificationCounter changed(text.GetValueChangedEventProvider());
    text.SetValue("x");
    text.SetValue("x");
    EXPECT_STREQ("", text.GetValue());
    EXPECT_EQ(2, changed.GetCount());
}

TEST(CCaptureStringTest, ATextInsideItsOwnValueIsCopiedSafely)
{
    CCaptureString text;
    text.SetValue("chorus");
    // The argument points into the string's own buffer, so the new text has to be copied before
    // the old one is released.
    text.SetValue(text.GetValue() + 2);
    EXPECT_STREQ("orus", text.GetValue());
}

TEST(CCaptureStringTest, AReadOnlyStringCopiesItsTextAndStartsWithEmptyDescriptionAndNoCapture)
{
    char buffer[] = "label";
    CConstCaptureString const text(buffer);
    buffer[0] = 'L';
    EXPECT_STREQ("label", text.GetValue());
    EXPECT_STREQ("", text.GetInfo().GetDefault());
    EXPECT_FALSE(text.IsCaptured());

    CCaptureString writable;
    CNotificationCounter ends(writable.GetEndCaptureEventProvider());
    // No capture is open yet, so this end raises no event; the single count comes from the pair
    // below.
    writable.EndCapture();
    writable.BeginCapture();
    writable.EndCapture();
    EXPECT_EQ(1, ends.GetCount());
}
}
}
