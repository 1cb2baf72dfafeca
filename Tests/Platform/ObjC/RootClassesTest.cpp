/*
 * Tests reference counting, dealloc chaining and autorelease pools of the root class by sending
 * messages to objects of classes built at run time. Two such classes, one derived from the other,
 * install a dealloc that appends the object's tag to a shared log and then passes the message on
 * to the superclass. A test makes tagged objects, sends retain, release or autorelease, and
 * compares the log to learn which objects ended and in what order. The fixture empties the log
 * before each test, while the two classes are built on first use and then shared between tests.
 */
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "TestMethods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::ObjC::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::ObjC;

Selector Named(char const* name)
{
    return RegisterSelector(name);
}

// Every dealloc of the two classes below, in order: class and the object's tag.
std::vector<std::string> g_Deallocs;

// The variable holds a borrowed pointer to the characters, so the string is copied out here. An
// object whose tag was never set logs an empty tag.
std::string TagOf(Object* object)
{
    void* tag = nullptr;
    GetInstanceVariable(object, "m_Tag", tag);
    return tag != nullptr ? static_cast<char const*>(tag) : "";
}

void CountedDealloc(Object* self, Selector selector)
{
    // The tag must be read before the message goes up, because the root's dealloc frees the
    // object.
    g_Deallocs.push_back("Counted " + TagOf(self));
    // The superclass is named outright rather than taken from self. For a MoreCounted object the
    // superclass of its own class is Counted, so asking self would send dealloc back to this
    // function without end.
    SendSuper<void>(self, FindClass("NSObject"), selector);
}

void MoreCountedDealloc(Object* self, Selector selector)
{
    g_Deallocs.push_back("MoreCounted " + TagOf(self));
    SendSuper<void>(self, GetSuperclass(FindClass("RootClassesTest.MoreCounted")), selector);
}

Class* CountedClass()
{
    // The static local runs the builder once; a second allocation under the same name would give a
    // null class.
    static Class* const s_Class = []
    {
        Class* const made = AllocateClass(FindClass("NSObject"), "RootClassesTest.Counted");
        Platform::ObjC::AddTypedMethods(made, {{"dealloc", CountedDealloc}});
        // Variables and methods must be added before registration, which closes the class to both.
        // The size is 8 bytes and the alignment 2^3 = 8, the one shape accepted for a variable.
        AddInstanceVariable(made, "m_Tag", 8, 3);
        RegisterClass(made);
        return made;
    }();
    return s_Class;
}

Class* MoreCountedClass()
{
    static Class* const s_Class = []
    {
        // Calling CountedClass() here makes sure the superclass is registered first, since an
        // unregistered class is refused as a superclass.
        Class* const made = AllocateClass(CountedClass(), "RootClassesTest.MoreCounted");
        Platform::ObjC::AddTypedMethods(made, {{"dealloc", MoreCountedDealloc}});
        RegisterClass(made);
        return made;
    }();
    return s_Class;
}

// The caller owns the one reference of the new object. The tag is not copied, so it must outlive
// the object; the tests pass string literals.
Object* MakeTagged(Class* runtimeClass, char const* tag)
{
    Object* const object = CreateInstance(runtimeClass);
    SetInstanceVariable(object, "m_Tag", const_cast<char*>(tag));
    return object;
}

// The new pool becomes the innermost one, which takes the autoreleases that follow until it is
// drained or released.
Object* MakePool()
{
    return Send<Object*>(CreateInstance(FindClass("NSAutoreleasePool")), Named("init"));
}

class RootClassesTest : public ::testing::Test
{
protected:
    void SetUp() override { g_Deallocs.clear(); }
};

TEST_F(RootClassesTest, TheLastReleaseRunsTheRunTimeDeallocOnceAndItChainsToTheRoot)
{
    // The count goes from 1 to 2 with retain, back to 1 with the first release, and to 0 with the
    // second, which is when both deallocs log.
    Object* const object = MakeTagged(MoreCountedClass(), "a");
    EXPECT_EQ(object, Send<Object*>(object, Named("retain")));
    Send<void>(object, Named("release"));
    EXPECT_TRUE(g_Deallocs.empty());
    // The root's dealloc frees the object: AddressSanitizer sees a second free or a leak.
    Send<void>(object, Named("release"));
    EXPECT_EQ((std::vector<std::string>{"MoreCounted a", "Counted a"}), g_Deallocs);
}

TEST_F(RootClassesTest, NestedPoolsReleaseOnlyTheirOwnObjects)
{
    Object* const outer = MakePool();
    Send<Object*>(MakeTagged(CountedClass(), "outer"), Named("autorelease"));
    Object* const inner = MakePool();
    Send<Object*>(MakeTagged(CountedClass(), "inner 1"), Named("autorelease"));
    // This object has two references, and the pool takes back one of them. It therefore survives
    // the drain and is missing from the list expected next.
    Object* const kept = Send<Object*>(MakeTagged(CountedClass(), "kept"), Named("retain"));
    Send<Object*>(kept, Named("autorelease"));
    Send<Object*>(MakeTagged(MoreCountedClass(), "inner 2"), Named("autorelease"));

    Send<void>(inner, Named("drain"));
    // Objects are released in the order they were added. "inner 2" logs twice because its class
    // chains to Counted.
    EXPECT_EQ((std::vector<std::string>{"Counted inner 1", "MoreCounted inner 2", "Counted inner 2"}), g_Deallocs);

    // The outer pool is the innermost again.
    g_Deallocs.clear();
    Send<Object*>(MakeTagged(CountedClass(), "late"), Named("autorelease"));
    Send<void>(outer, Named("release"));
    EXPECT_EQ((std::vector<std::string>{"Counted outer", "Counted late"}), g_Deallocs);

    g_Deallocs.clear();
    Send<void>(kept, Named("release"));
    EXPECT_EQ((std::vector<std::string>{"Counted kept"}), g_Deallocs);
}

// A dealloc that autoreleases an object while its pool drains.
void HandOverDealloc(Object* self, Selector selector)
{
    // In this class m_Tag holds another object instead of text, so TagOf must not be used on it.
    void* other = nullptr;
    GetInstanceVariable(self, "m_Tag", other);
    Send<Object*>(static_cast<Object*>(other), Named("autorelease"));
    SendSuper<void>(self, FindClass("NSObject"), selector);
}

TEST_F(RootClassesTest, AnObjectAutoreleasedWhileAPoolDrainsIsReleasedByThatPool)
{
    Class* const handOver = AllocateClass(FindClass("NSObject"), "RootClassesTest.HandOver");
    Platform::ObjC::AddTypedMethods(handOver, {{"dealloc", HandOverDealloc}});
    AddInstanceVariable(handOver, "m_Tag", 8, 3);
    RegisterClass(handOver);

    Object* const outer = MakePool();
    Object* const inner = MakePool();
    Object* const passer = CreateInstance(handOver);
    // The passer takes over the single reference of the tagged object, and its dealloc gives that
    // reference to the pool.
    SetInstanceVariable(passer, "m_Tag", MakeTagged(CountedClass(), "handed over"));
    Send<Object*>(passer, Named("autorelease"));
    Send<void>(inner, Named("release"));
    // The log is checked before the outer pool is released, so the entry can only come from the
    // inner pool, which was already draining when the object was added.
    EXPECT_EQ((std::vector<std::string>{"Counted handed over"}), g_Deallocs);
    Send<void>(outer, Named("release"));
}

TEST_F(RootClassesTest, TheRootAnswersItsClassKindSelectorsAndPerforms)
{
    Object* const object = MakeTagged(MoreCountedClass(), "asked");
    struct Case
    {
        Class* runtimeClass;
        Bool isKind;
    };
    Case const cases[] = {
        {MoreCountedClass(), kYes},
        {CountedClass(), kYes},
        {FindClass("NSObject"), kYes},
        {FindClass("NSAutoreleasePool"), kNo},
        {nullptr, kNo},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(GetClassName(c.runtimeClass) != nullptr ? GetClassName(c.runtimeClass) : "no class");
        EXPECT_EQ(c.isKind, Send<Bool>(object, Named("isKindOfClass:"), c.runtimeClass));
    }
    EXPECT_EQ(MoreCountedClass(), Send<Class*>(object, Named("class")));
    EXPECT_EQ(kYes, Send<Bool>(object, Named("respondsToSelector:"), Named("dealloc")));
    EXPECT_EQ(kYes, Send<Bool>(object, Named("respondsToSelector:"), Named("retain")));
    // Registering a selector name does not make a class answer it; no class in this chain has such
    // a method.
    EXPECT_EQ(kNo, Send<Bool>(object, Named("respondsToSelector:"), Named("mouseDown:")));
    // The root's init returns its receiver, which shows that performSelector: passes the result
    // back.
    EXPECT_EQ(object, Send<Object*>(object, Named("performSelector:"), Named("init")));
    Send<void>(object, Named("release"));
}

TEST_F(RootClassesTest, AnAutoreleaseWithNoPoolStopsDebugBuilds)
{
    if (!kDebugBuild)
        GTEST_SKIP() << "release builds leak the object and log once";
    Object* const object = MakeTagged(CountedClass(), "unpooled");
    // The death test runs its statement in a child process, so in this process the object still
    // has its reference and is released below.
    EXPECT_DEATH(Send<Object*>(object, Named("autorelease")),
                 "autorelease of a RootClassesTest.Counted with no autorelease pool");
    Send<void>(object, Named("release"));
}
}
}
}
