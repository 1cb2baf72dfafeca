/*
 * Checks that a registry of Objective-C classes made at run time disposes of them when it ends or
 * when told to, and only of those it still remembers. The tests look classes up by name in the
 * runtime, which is shared by the whole process, so a class left behind would still be found
 * afterwards.
 */
#include "Vela/GUI/CRuntimeClassRegistry.h"

#include "Platform/ObjC/Runtime.h"

#include <gtest/gtest.h>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::ObjC;

TEST(CRuntimeClassRegistryTest, ANullClassIsRefused)
{
    Vela::GUI::CRuntimeClassRegistry registry;
    EXPECT_FALSE(registry.Register(nullptr));
}

TEST(CRuntimeClassRegistryTest, TheRegistryDisposesOfItsClassesSubclassesFirstAndTheirNamesAreFreeAgain)
{
    // Recorded by name, the superclass comes first in the walk: it must wait for its subclass.
    char const* const names[] = {"CRuntimeClassRegistryTest.A", "CRuntimeClassRegistryTest.B",
                                 "CRuntimeClassRegistryTest.C"};
    {
        // The registry lives in an inner block so that its destructor has run before the names are
        // looked up again.
        Vela::GUI::CRuntimeClassRegistry registry;
        Class* const a = AllocateClass(FindClass("NSObject"), names[0]);
        ASSERT_TRUE(registry.Register(a));
        // Each class derives from the one before it, so disposal has to run from the third back to
        // the first.
        Class* const b = AllocateClass(a, names[1]);
        ASSERT_TRUE(registry.Register(b));
        Class* const c = AllocateClass(b, names[2]);
        ASSERT_TRUE(registry.Register(c));
        EXPECT_FALSE(registry.Register(c)); // registered before
        for (char const* name : names)
            EXPECT_NE(nullptr, FindClass(name)) << name;
    }
    for (char const* name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(nullptr, FindClass(name));
        // The runtime refuses to allocate a class under a name in use, so a non-null result shows
        // that the name is free.
        Class* const again = AllocateClass(FindClass("NSObject"), name);
        EXPECT_NE(nullptr, again);
        // This class was not handed to a registry, so the test disposes of it itself.
        EXPECT_TRUE(DisposeClass(again));
    }
}

TEST(CRuntimeClassRegistryTest, DisposeAllForgetsTheClassesSoTheRegistryEndsWithNothingToDo)
{
    Vela::GUI::CRuntimeClassRegistry registry;
    Class* const made = AllocateClass(FindClass("NSObject"), "CRuntimeClassRegistryTest.Once");
    ASSERT_TRUE(registry.Register(made));
    registry.DisposeAll();
    EXPECT_EQ(nullptr, FindClass("CRuntimeClassRegistryTest.Once"));
    // A class of the same name, made since, is not the registry's to dispose of.
    Class* const again = AllocateClass(FindClass("NSObject"), "CRuntimeClassRegistryTest.Once");
    // This is the runtime's own registration, not the registry's, so the registry knows nothing of
    // the new class.
    ASSERT_TRUE(RegisterClass(again));
    registry.DisposeAll();
    // Had the registry kept the name or the old entry, this second call could have hit the new
    // class.
    EXPECT_EQ(again, FindClass("CRuntimeClassRegistryTest.Once"));
    EXPECT_TRUE(DisposeClass(again));
}
}
}
}
