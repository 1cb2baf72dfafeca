/*
 * Makes one event per case over a fresh window, closes that window, and then reads the event back
 * by sending it messages. The cases pair an event type with a text, so the same loop checks key
 * events, which answer their characters, and other events, which answer nil although a text was
 * given to them.
 */
#include "AppKitTestViews.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
TEST(EventTest, AnEventKeepsItsWindowAliveAndOnlyKeyEventsHaveCharacters)
{
    GetTestWindowSystem();
    struct Case
    {
        std::int64_t m_Type;
        char const* m_Text;
        bool m_HasCharacters;
        char const* m_Characters;
    };
    Case const cases[] = {
        {Platform::Cocoa::NSEventTypeKeyDown, "\xEF\x9C\xB6", true, "\xEF\x9C\xB6"},
        {Platform::Cocoa::NSEventTypeKeyUp, "ab", true, "ab"},
        // Text that is no UTF-8 types nothing.
        {Platform::Cocoa::NSEventTypeKeyDown, "\xC3", true, ""},
        {Platform::Cocoa::NSEventTypeScrollWheel, "a", false, ""},
        {Platform::Cocoa::NSEventTypeFlagsChanged, "a", false, ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Type);
        // A new window for each case, since the case closes it.
        Object* const window = CreateWindow(MakeRect(0, 0, 10, 10));
        Platform::Cocoa::EventFields fields;
        fields.m_Type = c.m_Type;
        fields.m_Window = window;
        // Set for key events too: the value is read back for each type, not just for the scroll
        // wheel.
        fields.m_DeltaY = 0.6;
        fields.m_Characters = c.m_Text;
        Object* const event = Platform::Cocoa::CreateEvent(fields);
        Send<void>(window, Sel("close"));
        EXPECT_EQ(window, Send<Object*>(event, Sel("window")));
        // The closed window still answers: the event holds a reference.
        EXPECT_EQ(Platform::Cocoa::NSNormalWindowLevel, Send<std::int64_t>(window, Sel("level")));
        EXPECT_EQ(c.m_Type, Send<std::int64_t>(event, Sel("type")));
        EXPECT_EQ(0.6, Send<double>(event, Sel("deltaY")));
        Object* const characters = Send<Object*>(event, Sel("characters"));
        Object* const ignoring = Send<Object*>(event, Sel("charactersIgnoringModifiers"));
        EXPECT_EQ(characters, ignoring);
        // A mismatch ends the test here, so the text below is read just where an object was
        // expected.
        ASSERT_EQ(c.m_HasCharacters, characters != nullptr);
        if (characters != nullptr)
        {
            EXPECT_STREQ(c.m_Characters, Send<char const*>(characters, Sel("UTF8String")));
        }
        ReleaseObject(event);
    }
}
}
}
}
