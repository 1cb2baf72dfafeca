/*
 * Checks the helpers that name, build, register, find and cast to Objective-C classes at run time.
 * A class name gets the load address of the framework's image as its prefix; the class then goes
 * through allocation, methods and instance variables, and registration, after which lookups find
 * it. Classes stay in the runtime for the whole process, so the tests use names of their own,
 * except that two share the widget class that GetWidgetClass builds on first use.
 */
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

#include "Platform/ObjC/Messaging.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <string>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::ObjC;
namespace OSXGUIUtils = Vela::GUI::OSXGUIUtils;

std::string UniqueName(char const* name)
{
    // The name comes back as an array that the caller must free with delete[], and as null for a
    // null name; "(null)" lets the tests compare that case as a string.
    std::unique_ptr<char[]> const unique(OSXGUIUtils::GetUniqueClassName(name));
    return unique != nullptr ? unique.get() : "(null)";
}

// The method is a plain function with no state of its own, so it counts in this global, which a
// test must reset first.
int g_Handled = 0;

void OnEvent(Object*, Selector, Object* event)
{
    g_Handled += event != nullptr ? 1 : 0;
}

// The builders' pattern: find the class by its unique name, else build and register it.
Class* GetWidgetClass(int& builds)
{
    std::string const name = UniqueName("OSXRuntimeClassesTest.CWidget") + "_" + "NSObject";
    if (Class* const found = OSXGUIUtils::FindRuntimeClass(name.c_str()))
        return found;
    ++builds;
    Class* const made = OSXGUIUtils::AllocateRuntimeClass(name.c_str(), nullptr);
    OSXGUIUtils::AddObjCMethod(made, RegisterSelector("mouseDown:"), OnEvent);
    // The runtime takes instance variables only between allocating a class and registering it, so
    // this must stay ahead of RegisterRuntimeClass.
    AddInstanceVariable(made, "m_GUIWidgetBaseMember", sizeof(void*), 3);
    OSXGUIUtils::RegisterRuntimeClass(made);
    return made;
}

TEST(OSXRuntimeClassesTest, ThePrefixIsTheLoadAddressOfTheImageHoldingTheFramework)
{
    // The framework is linked into this test program: its image is the program's.
    Dl_info info{};
    ASSERT_NE(0, dladdr(reinterpret_cast<void*>(&OSXGUIUtils::MakeModulePrefix), &info));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%p_", info.dli_fbase);
    EXPECT_STREQ(expected, OSXGUIUtils::MakeModulePrefix().GetString());
    // rfind with position 0 matches only at the start, so this asks whether the address is written
    // with 0x in front.
    EXPECT_EQ(0, std::string(expected).rfind("0x", 0));
}

TEST(OSXRuntimeClassesTest, UniqueClassNamesArePrefixedNames)
{
    std::string const prefix = OSXGUIUtils::MakeModulePrefix().GetString();
    struct Case
    {
        char const* name;
        std::string unique;
    };
    Case const cases[] = {
        {nullptr, "(null)"},
        {"", prefix},
        {"CWidget", prefix + "CWidget"},
        {"COSXThreadInvoker_ObjCCallback", prefix + "COSXThreadInvoker_ObjCCallback"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.unique);
        EXPECT_EQ(c.unique, UniqueName(c.name));
    }
}

TEST(OSXRuntimeClassesTest, AllocatingAClassNeedsANameAFreeOneAndAKnownSuperclass)
{
    EXPECT_EQ(nullptr, OSXGUIUtils::AllocateRuntimeClass(nullptr, nullptr));
    EXPECT_EQ(nullptr, OSXGUIUtils::AllocateRuntimeClass("OSXRuntimeClassesTest.Orphan", "NoSuchClass"));
    Class* const made = OSXGUIUtils::AllocateRuntimeClass("OSXRuntimeClassesTest.Target", nullptr);
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("NSObject", OSXGUIUtils::GetRuntimeClassName(GetSuperclass(made)));
    // The name is taken from allocation on, even before the class is registered.
    EXPECT_EQ(nullptr, OSXGUIUtils::AllocateRuntimeClass("OSXRuntimeClassesTest.Target", nullptr));
    ASSERT_TRUE(OSXGUIUtils::RegisterRuntimeClass(made));
    // The superclass is looked up by name, which works here because it was registered just above.
    Class* const sub =
        OSXGUIUtils::AllocateRuntimeClass("OSXRuntimeClassesTest.SubTarget", "OSXRuntimeClassesTest.Target");
    EXPECT_EQ(made, GetSuperclass(sub));
    EXPECT_STREQ("OSXRuntimeClassesTest.SubTarget", OSXGUIUtils::GetRuntimeClassName(sub));
    EXPECT_EQ(nullptr, OSXGUIUtils::GetRuntimeClassName(nullptr));
    EXPECT_EQ(nullptr, OSXGUIUtils::FindRuntimeClass(nullptr));
    EXPECT_FALSE(OSXGUIUtils::RegisterRuntimeClass(nullptr));
}

TEST(OSXRuntimeClassesTest, ASecondWidgetOfAKindReusesTheRegisteredClass)
{
    int builds = 0;
    Class* const first = GetWidgetClass(builds);
    Class* const second = GetWidgetClass(builds);
    EXPECT_EQ(first, second);
    // One build for two calls holds only while nothing earlier in the process made the widget
    // class, so this test must run before the casting test.
    EXPECT_EQ(1, builds);

    // The method's encoding came from its signature: a send of that signature reaches it.
    g_Handled = 0;
    Object* const view = CreateInstance(first);
    Send<void>(view, RegisterSelector("mouseDown:"), view);
    EXPECT_EQ(1, g_Handled);
    Send<void>(view, RegisterSelector("release"));
}

TEST(OSXRuntimeClassesTest, CastingKeepsInstancesOfTheClassAndItsSubclassesOnly)
{
    int builds = 0;
    Class* const widgetClass = GetWidgetClass(builds);
    Object* const view = CreateInstance(widgetClass);
    Object* const plain = CreateInstance(FindClass("NSObject"));
    struct Case
    {
        Object* object;
        Class* runtimeClass;
        Object* cast;
    };
    Case const cases[] = {
        {view, widgetClass, view}, {view, FindClass("NSObject"), view}, {plain, widgetClass, nullptr},
        {view, nullptr, nullptr},  {nullptr, widgetClass, nullptr},
    };
    int index = 0;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(index++);
        EXPECT_EQ(c.cast, OSXGUIUtils::CastToClass(c.object, c.runtimeClass));
    }
    EXPECT_EQ(nullptr, OSXGUIUtils::SetObjectClass(nullptr, widgetClass));
    Send<void>(view, RegisterSelector("release"));
    Send<void>(plain, RegisterSelector("release"));
}
}
}
}
