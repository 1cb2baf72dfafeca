/*
 * Pins down the runtime class behind Cocoa's target and action calls. The class sits directly
 * under NSObject, bears a name made unique for this image, and is the same one on a second
 * request. Its objects carry a command, or none, and run it when the action message arrives.
 */
#include "Vela/GUI/MacOSX/OSXActionTarget.h"

#include "CocoaTestObjects.h"
#include "TestCommands.h"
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
TEST(OSXActionTargetTest, OneTargetClassPerImageUnderNSObjectAnswersTheActionSelector)
{
    GetTestWindowSystem();
    Platform::ObjC::Class* const targetClass = OSXGUIUtils::GetActionTargetClass();
    ASSERT_NE(nullptr, targetClass);
    EXPECT_EQ(targetClass, OSXGUIUtils::GetActionTargetClass());
    EXPECT_EQ(Platform::ObjC::FindClass("NSObject"), Platform::ObjC::GetSuperclass(targetClass));
    Vela::Core::CCharString expected;
    expected.Attach(OSXGUIUtils::GetUniqueClassName("COSXActionTarget"));
    EXPECT_EQ(std::string(expected.GetString()), OSXGUIUtils::GetRuntimeClassName(targetClass));
    EXPECT_EQ(Platform::ObjC::RegisterSelector("onAction:"), OSXGUIUtils::GetActionSelector());
}

TEST(OSXActionTargetTest, EachActionRunsTheTargetsCommandAndATargetWithoutOneIgnoresIt)
{
    GetTestWindowSystem();
    CRecordingCommand command;
    Object* const target = OSXGUIUtils::CreateActionTarget(&command);
    Object* const idle = OSXGUIUtils::CreateActionTarget(nullptr);
    ASSERT_NE(nullptr, target);
    ASSERT_NE(nullptr, idle);
    EXPECT_EQ(OSXGUIUtils::GetActionTargetClass(), Platform::ObjC::GetObjectClass(target));
    // The sender plays no part: nil and the target itself each run the command once, which makes
    // the 2 runs checked below.
    for (Object* const sender : {static_cast<Object*>(nullptr), target})
        SendTo<void>(target, "onAction:", sender);
    // A target without a command must take the message quietly and leave the count at 2.
    SendTo<void>(idle, "onAction:", target);
    EXPECT_EQ(2, command.m_Runs);
    SendTo<void>(target, "release");
    SendTo<void>(idle, "release");
}
}
}
}
