/*
 * Checks how custom and isolation widgets create their native views. Both are expected to use the
 * plain widget view class and to sit directly inside the parent's view, whether that belongs to
 * another widget or is a foreign view. Position, size, visibility and enabled state are set before
 * creation and must be carried over to the new view. Creation in a parent that has no view must
 * fail and leave the widget uncreated.
 */
#include "MacOSX/CocoaTestObjects.h"
#include "Vela/GUI/CCustomWidget.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// The name every plain widget view's class has: the image's prefix, the base name and the
// Cocoa superclass.
std::string PlainViewClassName()
{
    Vela::Core::CCharString name;
    name.Attach(OSXGUIUtils::GetUniqueClassName("CWidget_NSView"));
    // The characters are copied into the returned std::string before the local name goes away.
    return name.GetString();
}

std::string ClassNameOf(Object* view)
{
    return OSXGUIUtils::GetRuntimeClassName(Platform::ObjC::GetObjectClass(view));
}

// A window whose content holds an isolation widget over all of it.
class CustomAndIsolationWidgetsTest : public CCocoaTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, before views are created in the window.
        CCocoaTest::SetUp();
        m_Isolation.SetSize({200, 100});
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on the
        // isolation widget having a view.
        ASSERT_TRUE(m_Isolation.CreateInNativeParent(m_Window.GetContentView()));
    }

    // Declared before the isolation widget, so the window outlives the widget whose view lies in
    // its content.
    CTestWindow m_Window{MakeRect(100, 100, 200, 100)};
    CIsolationWidget m_Isolation;
};

TEST_F(CustomAndIsolationWidgetsTest, BothMakeThePlainWidgetViewInsideTheParentsViewWhateverTheStyle)
{
    struct Case
    {
        char const* name;
        std::unique_ptr<CWidget> widget;
    };
    // The widest style value stands beside 0 to show that no style bit changes the view's class,
    // parent or geometry.
    Case cases[] = {
        {"custom, style 0", std::make_unique<CCustomWidget>(0)},
        {"custom, every style bit", std::make_unique<CCustomWidget>(std::numeric_limits<std::uint32_t>::max())},
        {"isolation", std::make_unique<CIsolationWidget>()},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Position and size are given while there is no view yet, so the values read back after
        // creation show that the new view took them over.
        c.widget->SetPosition({10, 20});
        c.widget->SetSize({30, 40});
        ASSERT_TRUE(c.widget->CreateInWidget(m_Isolation));
        Object* const view = c.widget->GetNativeView();
        EXPECT_EQ(m_Isolation.GetNativeView(), SendTo<Object*>(view, "superview"));
        EXPECT_EQ(PlainViewClassName(), ClassNameOf(view));
        EXPECT_EQ(Vela::Core::C2DPoint(10, 20), c.widget->GetPosition());
        EXPECT_EQ(Vela::Core::C2DSize(30, 40), c.widget->GetSize());
    }
    // The cast is valid because the second entry was made as a custom widget. Its style must come
    // back with no bit lost.
    EXPECT_EQ(std::numeric_limits<std::uint32_t>::max(), static_cast<CCustomWidget&>(*cases[1].widget).GetStyle());
}

TEST_F(CustomAndIsolationWidgetsTest, InAParentWithoutAViewBothStayUncreated)
{
    // Never created itself, so it has no native view to put a child into.
    CIsolationWidget uncreatedParent;
    CCustomWidget custom(0);
    CIsolationWidget isolation;
    EXPECT_FALSE(custom.CreateInWidget(uncreatedParent));
    EXPECT_FALSE(isolation.CreateInWidget(uncreatedParent));
    // A null native parent is refused in the same way, without creating anything.
    EXPECT_FALSE(isolation.CreateInNativeParent(nullptr));
    EXPECT_FALSE(custom.IsCreated());
    EXPECT_FALSE(isolation.IsCreated());
}

TEST_F(CustomAndIsolationWidgetsTest, InAForeignViewTheIsolationWidgetTakesItsStoredState)
{
    // A view made directly rather than by a widget, so the isolation widget has only the native
    // parent to go by.
    Object* const host = CreatePlainView(MakeRect(0, 0, 200, 100));
    AddSubview(m_Window.GetContentView(), host);
    CIsolationWidget isolation;
    isolation.SetPosition({5, 6});
    isolation.SetSize({70, 80});
    isolation.Show(false);
    isolation.SetEnabled(false);
    ASSERT_TRUE(isolation.CreateInNativeParent(host));

    Object* const view = isolation.GetNativeView();
    EXPECT_EQ(host, SendTo<Object*>(view, "superview"));
    EXPECT_EQ(PlainViewClassName(), ClassNameOf(view));
    EXPECT_EQ(Vela::Core::C2DPoint(5, 6), isolation.GetPosition());
    EXPECT_EQ(Vela::Core::C2DSize(70, 80), isolation.GetSize());
    // Asks the native view itself, since the widget's own flag would not prove that the hidden
    // state reached it.
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(view, "isHidden"));
    EXPECT_FALSE(isolation.IsEnabled());
}
}
}
}
