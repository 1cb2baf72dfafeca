/*
 * Checks the run-time subclasses that turn a view's y axis to run downward. Each view class has
 * one subclass, handed out again on a second request and named by this image's unique prefix
 * followed by the view class's name. Two view classes never share one.
 */
#include "Vela/GUI/MacOSX/OSXFlippedViews.h"

#include "CocoaTestObjects.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
TEST(OSXFlippedViewsTest, EachViewClassGetsOneFlippedSubclassOfItsOwnUnderThisImagesPrefix)
{
    GetTestWindowSystem();
    for (char const* const name : {"NSView", "NSClipView"})
    {
        SCOPED_TRACE(name);
        Platform::ObjC::Class* const viewClass = Platform::Cocoa::GetAppKitClass(name);
        Platform::ObjC::Class* const flipped = OSXGUIUtils::GetFlippedViewClass(viewClass);
        ASSERT_NE(nullptr, flipped);
        EXPECT_EQ(flipped, OSXGUIUtils::GetFlippedViewClass(viewClass));
        EXPECT_EQ(viewClass, Platform::ObjC::GetSuperclass(flipped));
        Vela::Core::CCharString expected;
        expected.Attach(OSXGUIUtils::GetUniqueClassName("OSXGUIUtils_Flipped_"));
        expected.Append(name, false);
        EXPECT_EQ(std::string(expected.GetString()), OSXGUIUtils::GetRuntimeClassName(flipped));
        // A real instance is made, as only a message sent to one shows that the class answers
        // isFlipped with yes.
        Object* const view = SendTo<Object*>(Platform::ObjC::CreateInstance(flipped), "initWithFrame:", Rect());
        EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(view, "isFlipped"));
        SendTo<void>(view, "release");
    }
    EXPECT_NE(OSXGUIUtils::GetFlippedViewClass(Platform::Cocoa::GetAppKitClass("NSView")),
              OSXGUIUtils::GetFlippedViewClass(Platform::Cocoa::GetAppKitClass("NSClipView")));
    // With no class to derive from there is no subclass: null in, null out.
    EXPECT_EQ(nullptr, OSXGUIUtils::GetFlippedViewClass(nullptr));
}
}
}
}
