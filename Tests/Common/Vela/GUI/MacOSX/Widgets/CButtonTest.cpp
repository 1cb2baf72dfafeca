/*
 * Checks the push button widget through its native view, its click event and the window's default
 * button cell. The fixture subscribes two recording commands that append to one log, so the log
 * shows both how often and in which order listeners run. Clicks arrive as mouse input, key presses
 * or direct calls, and must all end in the same notifications. Further tests cover the default
 * role and what happens to calls made before a view exists.
 */
#include "Vela/GUI/MacOSX/Widgets/CButton.h"

#include "../TestCommands.h"
#include "Platform/Cocoa/Button.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/OSXActionTarget.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "WidgetsTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::SpecialKey;
using Vela::GUI::Widgets::CButton;

std::string ReadTitle(Object* view)
{
    // The characters belong to the Cocoa string, so they are copied into a std::string before
    // returning.
    return SendTo<char const*>(SendTo<Object*>(view, "title"), "UTF8String");
}

// A button titled "Ok" at (10, 20) in the parent widget, 80 by 25, with two listeners on its
// click event writing "first" and "second".
class CButtonTest : public CWidgetsTest
{
protected:
    // The base fixture must run first, as the button is created in its parent widget. The title
    // follows creation because one given earlier would not be shown.
    void SetUp() override
    {
        CWidgetsTest::SetUp();
        m_Button.SetPosition({10, 20});
        ASSERT_TRUE(m_Button.CreateInWidget(m_Parent));
        m_Button.SetText("Ok");
        m_Button.GetClickEvent().AddCommand(&m_First);
        m_Button.GetClickEvent().AddCommand(&m_Second);
    }

    Object* GetDefaultCell() const { return SendTo<Object*>(m_Window.Get(), "defaultButtonCell"); }
    Object* GetCell(CButton const& button) const { return SendTo<Object*>(button.GetNativeView(), "cell"); }

    // Declared ahead of the commands that keep its address, with the button last: destruction runs
    // backwards, so the button goes while its listeners still exist.
    std::vector<std::string> m_Log;
    CRecordingCommand m_First{&m_Log, "first"};
    CRecordingCommand m_Second{&m_Log, "second"};
    CButton m_Button;
};

TEST_F(CButtonTest, ANewButtonIsAnEightyByTwentyFiveMomentaryRoundedPushButtonOfItsPrefixedClass)
{
    CButton button;
    EXPECT_EQ(Vela::Core::C2DSize(80, 25), button.GetSize());
    ASSERT_TRUE(button.CreateInWidget(m_Parent));
    EXPECT_TRUE(button.AcceptsFocus());
    Object* const view = button.GetNativeView();
    Vela::Core::CCharString expected;
    expected.Attach(OSXGUIUtils::GetUniqueClassName("CButton_NSButton"));
    EXPECT_EQ(std::string(expected.GetString()),
              OSXGUIUtils::GetRuntimeClassName(Platform::ObjC::GetObjectClass(view)));
    EXPECT_EQ(Platform::Cocoa::NSBezelStyleRounded, SendTo<std::int64_t>(view, "bezelStyle"));
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(view, "allowsMixedState"));
    EXPECT_EQ(OSXGUIUtils::GetActionTargetClass(), Platform::ObjC::GetObjectClass(SendTo<Object*>(view, "target")));
    EXPECT_EQ(OSXGUIUtils::GetActionSelector(), SendTo<Selector>(view, "action"));
    // Momentary: a click leaves it off.
    button.Click();
    EXPECT_EQ(0, SendTo<std::int64_t>(view, "state"));
}

TEST_F(CButtonTest, EveryWayOfClickingNotifiesEachListenerOnceInSubscriptionOrder)
{
    struct Case
    {
        char const* name;
        std::function<void()> click;
    };
    // The mouse point (50, 32) lies inside the button, which spans 10 to 90 across and 20 to 45
    // down.
    Case const cases[] = {
        {"mouse", [&] { Click(50, 32); }},
        {"Click", [&] { m_Button.Click(); }},
        {"Space on the focused button",
         [&]
         {
             // Space goes to the focused view, so focus has to be set before the key is pressed.
             m_Button.SetFocus(true);
             PressKey(SpecialKey::Space);
         }},
        {"Return on the default button",
         [&]
         {
             m_Button.SetDefault(true);
             PressKey(SpecialKey::Return);
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a listener called twice would show as extra entries and not
        // blend with earlier ones.
        m_Log.clear();
        c.click();
        EXPECT_EQ((std::vector<std::string>{"first", "second"}), m_Log);
    }
}

TEST_F(CButtonTest, GivingUpTheDefaultRoleClearsTheWindowsDefaultOnlyWhenThisButtonHoldsIt)
{
    CButton other;
    other.SetPosition({100, 20});
    ASSERT_TRUE(other.CreateInWidget(m_Parent));
    other.SetDefault(true);
    ASSERT_EQ(GetCell(other), GetDefaultCell());
    // This button never held the role, so giving it up must leave the other button's cell in
    // place.
    m_Button.SetDefault(false);
    EXPECT_EQ(GetCell(other), GetDefaultCell());
    // Without a view there is no window to change.
    CButton unmade;
    unmade.SetDefault(true);
    unmade.Click();
    EXPECT_EQ(GetCell(other), GetDefaultCell());
    other.SetDefault(false);
    EXPECT_EQ(nullptr, GetDefaultCell());
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(CButtonTest, ATitleGivenBeforeTheViewExistsShowsOnlyOnceGivenAgain)
{
    CButton button;
    // The title is not kept for the later view, hence the empty title after creation.
    button.SetText("Later");
    ASSERT_TRUE(button.CreateInWidget(m_Parent));
    EXPECT_EQ("", ReadTitle(button.GetNativeView()));
    button.SetText("Later");
    EXPECT_EQ("Later", ReadTitle(button.GetNativeView()));
    button.SetText(nullptr);
    EXPECT_EQ("", ReadTitle(button.GetNativeView()));
}
}
}
}
