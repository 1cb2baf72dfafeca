/*
 * Sends messages through Platform::ObjC to classes built at run time and checks that arguments,
 * results and type encodings come through intact. The signature tests share one class whose
 * methods are plain functions that write what they receive into g_Received, which the fixture
 * clears before each test. The swap tests build a second family of classes and change the class of
 * a live object among them. The last test covers sends that don't fit a method, where debug builds
 * stop and others answer zero.
 */
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "TestMethods.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Platform::ObjC::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::ObjC;

// What the methods of the signature tests received.
struct Received
{
    Object* m_Receiver = nullptr;
    std::string m_Selector;
    Object* m_Object = nullptr;
    Object* m_SecondObject = nullptr;
    std::int64_t m_Tag = 0;
    Point m_Point;
    Rect m_Rect;
    void* m_Data = nullptr;
    Bool m_Flag = kNo;
    bool m_Bool = false;
};
// Global because the methods are plain functions that get nothing but the receiver, the selector
// and the message's arguments.
Received g_Received;

// Sets only the receiver and the selector. The other fields keep what an earlier send in the same
// test left there, so a test should check a field only after a send whose method writes it.
void Note(Object* self, Selector selector)
{
    g_Received.m_Receiver = self;
    g_Received.m_Selector = GetSelectorName(selector);
}

void TakeObject(Object* self, Selector selector, Object* object)
{
    Note(self, selector);
    g_Received.m_Object = object;
}

// Bool and the C++ bool are separate types with separate encodings, "c" and "B", so each has a
// method of its own.
void TakeFlag(Object* self, Selector selector, Bool flag)
{
    Note(self, selector);
    g_Received.m_Flag = flag;
}

void TakeBool(Object* self, Selector selector, bool value)
{
    Note(self, selector);
    g_Received.m_Bool = value;
}

void TakeNothing(Object* self, Selector selector)
{
    Note(self, selector);
}

Bool AnswerYes(Object* self, Selector selector)
{
    Note(self, selector);
    return kYes;
}

Object* HitTest(Object* self, Selector selector, Point point)
{
    Note(self, selector);
    g_Received.m_Point = point;
    return self;
}

// The answer depends on the argument, so an event lost on the way would change the result as well
// as the record.
Bool AcceptsFirstMouse(Object* self, Selector selector, Object* event)
{
    Note(self, selector);
    g_Received.m_Object = event;
    return event != nullptr ? kYes : kNo;
}

void DrawRect(Object* self, Selector selector, Rect rect)
{
    Note(self, selector);
    g_Received.m_Rect = rect;
}

Object* AnswerSelf(Object* self, Selector selector)
{
    Note(self, selector);
    return self;
}

void TakeTwoObjects(Object* self, Selector selector, Object* first, Object* second)
{
    Note(self, selector);
    g_Received.m_Object = first;
    g_Received.m_SecondObject = second;
}

// The longest signature: pointers, a 64-bit integer and a structure of two doubles in one call. It
// answers the view and not the receiver, so a result mixed up with self would be noticed.
Object* StringForToolTip(Object* self, Selector selector, Object* view, std::int64_t tag, Point point, void* data)
{
    Note(self, selector);
    g_Received.m_Object = view;
    g_Received.m_Tag = tag;
    g_Received.m_Point = point;
    g_Received.m_Data = data;
    return view;
}

// One class answering every signature of the backend.
Class* SignaturesClass()
{
    // The static builds and registers the class once, on first use, so the tests of a process
    // share it and its name is registered a single time.
    static Class* const s_Class = []
    {
        Class* const made = AllocateClass(FindClass("NSObject"), "MessagingTest.Signatures");
        // The encodings come from the functions' C++ types, so a changed parameter or result type
        // above changes the signature that sends are held to.
        Platform::ObjC::AddTypedMethods(made, {{"mouseDown:", TakeObject},
                                               {"hwaExtSetShouldNotMoveWhileResize:", TakeFlag},
                                               {"setEnabled:", TakeBool},
                                               {"viewDidHide", TakeNothing},
                                               {"isFlipped", AnswerYes},
                                               {"hitTest:", HitTest},
                                               {"acceptsFirstMouse:", AcceptsFirstMouse},
                                               {"drawRect:", DrawRect},
                                               {"CWindowBase_GetOwningWindow", AnswerSelf},
                                               {"tabView:didSelectTabViewItem:", TakeTwoObjects},
                                               {"view:stringForToolTip:point:userData:", StringForToolTip}});
        RegisterClass(made);
        return made;
    }();
    return s_Class;
}

class MessagingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before each test, so an empty selector or a null receiver afterwards means that
        // no method ran.
        g_Received = Received();
        m_Object = CreateInstance(SignaturesClass());
        m_Other = CreateInstance(SignaturesClass());
    }
    void TearDown() override
    {
        // The signatures class defines no release of its own, so this reaches the one inherited
        // from NSObject and gives up the instance that SetUp created.
        Send<void>(m_Object, RegisterSelector("release"));
        Send<void>(m_Other, RegisterSelector("release"));
    }

    Object* m_Object = nullptr;
    Object* m_Other = nullptr;
};

TEST(MessagingEncodingTest, SignaturesAreEncodedAsTheRuntimeSpellsThem)
{
    struct Case
    {
        char const* encoding;
        char const* expected;
    };
    // The first template argument is the result and the rest are the message's own arguments. "@:"
    // for the receiver and the selector always stands between them: a Bool result with one object
    // argument reads "c", "@:", "@". Structures spell out their nested members, as CGRect does
    // with its point and size.
    Case const cases[] = {
        {TMethodEncoding<void, Object*>::kText, "v@:@"},
        {TMethodEncoding<void, Bool>::kText, "v@:c"},
        {TMethodEncoding<void, bool>::kText, "v@:B"},
        {TMethodEncoding<void>::kText, "v@:"},
        {TMethodEncoding<Bool>::kText, "c@:"},
        {TMethodEncoding<Object*, Point>::kText, "@@:{CGPoint=dd}"},
        {TMethodEncoding<Bool, Object*>::kText, "c@:@"},
        {TMethodEncoding<void, Rect>::kText, "v@:{CGRect={CGPoint=dd}{CGSize=dd}}"},
        {TMethodEncoding<Object*>::kText, "@@:"},
        {TMethodEncoding<void, Object*, Object*>::kText, "v@:@@"},
        {TMethodEncoding<Object*, Object*, std::int64_t, Point, void*>::kText, "@@:@q{CGPoint=dd}^v"},
        {TMethodEncoding<Bool, Class*>::kText, "c@:#"},
        {TMethodEncoding<Bool, Selector>::kText, "c@::"},
        {TMethodEncoding<std::uint64_t>::kText, "Q@:"},
        {TMethodEncoding<int, double, std::uint16_t>::kText, "i@:dS"},
        {TMethodEncoding<void, char const*, void const*, Size>::kText, "v@:r*r^v{CGSize=dd}"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // Compares the characters; a plain equality would compare the two pointers.
        EXPECT_STREQ(c.expected, c.encoding);
    }
}

TEST_F(MessagingTest, EachSignatureReachesItsMethodWithItsArgumentsAndResult)
{
    // The argument is a different object from the receiver, so a method that got the two mixed up
    // would fail here.
    Send<void>(m_Object, RegisterSelector("mouseDown:"), m_Other);
    EXPECT_EQ(m_Object, g_Received.m_Receiver);
    EXPECT_EQ("mouseDown:", g_Received.m_Selector);
    EXPECT_EQ(m_Other, g_Received.m_Object);

    // The cleared record holds kNo and false, so these sends pass kYes and true; otherwise a value
    // that was never delivered would look right.
    Send<void>(m_Object, RegisterSelector("hwaExtSetShouldNotMoveWhileResize:"), kYes);
    EXPECT_EQ(kYes, g_Received.m_Flag);
    Send<void>(m_Object, RegisterSelector("setEnabled:"), true);
    EXPECT_TRUE(g_Received.m_Bool);
    Send<void>(m_Object, RegisterSelector("viewDidHide"));
    EXPECT_EQ("viewDidHide", g_Received.m_Selector);
    EXPECT_EQ(kYes, Send<Bool>(m_Object, RegisterSelector("isFlipped")));

    // Both coordinates are exact in binary, so they can be compared for equality.
    EXPECT_EQ(m_Object, Send<Object*>(m_Object, RegisterSelector("hitTest:"), Point{12.5, -3.25}));
    EXPECT_EQ(12.5, g_Received.m_Point.m_X);
    EXPECT_EQ(-3.25, g_Received.m_Point.m_Y);

    // A typed variable, because the signature of a send follows the types of its arguments, and a
    // bare nullptr has a type of its own that is not Object*.
    Object* const noEvent = nullptr;
    EXPECT_EQ(kNo, Send<Bool>(m_Object, RegisterSelector("acceptsFirstMouse:"), noEvent));
    EXPECT_EQ(kYes, Send<Bool>(m_Object, RegisterSelector("acceptsFirstMouse:"), m_Other));

    // Four different values, so that any two swapped fields would show.
    Send<void>(m_Object, RegisterSelector("drawRect:"), Rect{{1.0, 2.0}, {300.0, 400.0}});
    EXPECT_EQ(1.0, g_Received.m_Rect.m_Origin.m_X);
    EXPECT_EQ(2.0, g_Received.m_Rect.m_Origin.m_Y);
    EXPECT_EQ(300.0, g_Received.m_Rect.m_Size.m_Width);
    EXPECT_EQ(400.0, g_Received.m_Rect.m_Size.m_Height);

    EXPECT_EQ(m_Object, Send<Object*>(m_Object, RegisterSelector("CWindowBase_GetOwningWindow")));

    // The receiver is passed as the second argument and the other object as the first, which tells
    // the order of the arguments apart.
    Send<void>(m_Object, RegisterSelector("tabView:didSelectTabViewItem:"), m_Other, m_Object);
    EXPECT_EQ(m_Other, g_Received.m_Object);
    EXPECT_EQ(m_Object, g_Received.m_SecondObject);

    int data = 0;
    // 2 to the power of 40 is 1099511627776; cut to 32 bits it would arrive as 0.
    std::int64_t const tag = std::int64_t{1} << 40;
    // The cast makes the last argument a void*, as the method declares it; an int* would be
    // another type in the signature.
    EXPECT_EQ(m_Other, Send<Object*>(m_Object, RegisterSelector("view:stringForToolTip:point:userData:"), m_Other, tag,
                                     Point{7.0, 8.0}, static_cast<void*>(&data)));
    EXPECT_EQ(tag, g_Received.m_Tag);
    EXPECT_EQ(8.0, g_Received.m_Point.m_Y);
    EXPECT_EQ(&data, g_Received.m_Data);
}

TEST_F(MessagingTest, ASendToNoObjectAnswersZero)
{
    Object* const nobody = nullptr;
    EXPECT_EQ(nullptr, Send<Object*>(nobody, RegisterSelector("hitTest:"), Point{1.0, 1.0}));
    EXPECT_EQ(kNo, Send<Bool>(nobody, RegisterSelector("isFlipped")));
    // There is no result to look at here, so the receiver still being null from SetUp shows that
    // no method was called.
    Send<void>(nobody, RegisterSelector("mouseDown:"), m_Other);
    EXPECT_EQ(nullptr, g_Received.m_Receiver);
    // A super send answers zero both for a null object and, on the next line, for a live object
    // with a null class.
    EXPECT_EQ(nullptr, SendSuper<Object*>(nobody, SignaturesClass(), RegisterSelector("CWindowBase_GetOwningWindow")));
    EXPECT_EQ(nullptr, SendSuper<Object*>(m_Object, nullptr, RegisterSelector("CWindowBase_GetOwningWindow")));
}

// A view class of the framework and the adapter subclass a live view is swapped into.
std::int64_t ViewDescription(Object*, Selector)
{
    return 1;
}

std::int64_t AdapterDescription(Object* self, Selector selector)
{
    // Starts from the adapter class by name and not from the object's own class. In a further
    // subclass, the superclass of the object's class would be the adapter itself, and this method
    // would call itself without end.
    Class* const original = GetSuperclass(FindClass("MessagingTest.Adapter"));
    // The view's method answers 1, so the result is 2 + 10 * 1 = 12. A lone 2 would mean that the
    // super send answered zero, and 1 that the adapter's method was not used.
    return 2 + 10 * SendSuper<std::int64_t>(self, original, selector);
}

struct SwapClasses
{
    Class* m_View = nullptr;
    Class* m_Adapter = nullptr;
    Class* m_Widened = nullptr;
};

// The adapter adds a method but no variable, so its instances are laid out like the view's and a
// live view can become one. The widened class adds a variable, which makes its layout differ.
SwapClasses const& GetSwapClasses()
{
    static SwapClasses const s_Classes = []
    {
        SwapClasses classes;
        classes.m_View = AllocateClass(FindClass("NSObject"), "MessagingTest.View");
        Platform::ObjC::AddTypedMethods(classes.m_View, {{"describe", ViewDescription}});
        // Variables go in between allocating and registering, since the Objective-C runtime takes
        // none for a class already registered. The view is registered before its subclasses are
        // allocated.
        AddInstanceVariable(classes.m_View, "m_GUIWidgetBaseMember", 8, 3);
        RegisterClass(classes.m_View);
        classes.m_Adapter = AllocateClass(classes.m_View, "MessagingTest.Adapter");
        Platform::ObjC::AddTypedMethods(classes.m_Adapter, {{"describe", AdapterDescription}});
        RegisterClass(classes.m_Adapter);
        classes.m_Widened = AllocateClass(classes.m_View, "MessagingTest.Widened");
        AddInstanceVariable(classes.m_Widened, "m_More", 8, 3);
        RegisterClass(classes.m_Widened);
        return classes;
    }();
    return s_Classes;
}

TEST(MessagingSwapTest, ALiveObjectSwappedIntoASubclassAndBackFollowsTheSwap)
{
    SwapClasses const& classes = GetSwapClasses();
    Selector const describe = RegisterSelector("describe");
    Object* const view = CreateInstance(classes.m_View);
    // Only the address matters: it is stored in the view and compared later, while the value is
    // not read.
    int widget = 0;
    SetInstanceVariable(view, "m_GUIWidgetBaseMember", &widget);

    EXPECT_EQ(1, Send<std::int64_t>(view, describe));
    // A swap that succeeds answers the class the object had before; a refused one answers null, as
    // the next test shows.
    EXPECT_EQ(classes.m_View, SetObjectClass(view, classes.m_Adapter));
    EXPECT_EQ(classes.m_Adapter, GetObjectClass(view));
    // The adapter's method, which reaches the view class's through a super send.
    EXPECT_EQ(12, Send<std::int64_t>(view, describe));
    // Null at first, so the comparison holds only if the call really fetched the pointer. That it
    // equals the one stored before the swap shows that the object's data stayed in place.
    void* value = nullptr;
    EXPECT_TRUE(GetInstanceVariable(view, "m_GUIWidgetBaseMember", value));
    EXPECT_EQ(&widget, value);

    EXPECT_EQ(classes.m_Adapter, SetObjectClass(view, classes.m_View));
    EXPECT_EQ(1, Send<std::int64_t>(view, describe));
    Send<void>(view, RegisterSelector("release"));
}

TEST(MessagingSwapTest, ASwapThatChangesTheLayoutIsRefused)
{
    SwapClasses const& classes = GetSwapClasses();
    Object* const view = CreateInstance(classes.m_View);
    Object* const plain = CreateInstance(FindClass("NSObject"));
    // The view lacks the widened class's extra variable, and the plain object lacks the view's. A
    // method of the new class would reach past the end of the object.
    EXPECT_EQ(nullptr, SetObjectClass(view, classes.m_Widened));
    EXPECT_EQ(nullptr, SetObjectClass(plain, classes.m_View));
    EXPECT_EQ(nullptr, SetObjectClass(view, nullptr));
    EXPECT_EQ(nullptr, SetObjectClass(nullptr, classes.m_View));
    // A refusal must leave the object as it was, so both still have their first class and can be
    // released as usual.
    EXPECT_EQ(classes.m_View, GetObjectClass(view));
    EXPECT_EQ(FindClass("NSObject"), GetObjectClass(plain));
    Send<void>(view, RegisterSelector("release"));
    Send<void>(plain, RegisterSelector("release"));
}

TEST_F(MessagingTest, ASendOfAnotherSignatureOrThatNoClassAnswersStopsDebugBuilds)
{
    if (kDebugBuild)
    {
        // viewDidHide is registered with no result, "v@:", while asking for a Bool sends "c@:".
        // The death tests run their statement in a child process, so the stop doesn't end the test
        // itself.
        EXPECT_DEATH(Send<Bool>(m_Object, RegisterSelector("viewDidHide")),
                     "MessagingTest.Signatures viewDidHide is implemented as v@: but sent as c@:");
        EXPECT_DEATH(Send<void>(m_Object, RegisterSelector("mouseMoved:"), m_Other),
                     "MessagingTest.Signatures does not respond to mouseMoved:");
    }
    else
    {
        // Without the debug stop both sends are dropped: the result is zero, and the selector
        // still empty from SetUp shows that no method ran, not even the one whose signature
        // differs.
        EXPECT_EQ(kNo, Send<Bool>(m_Object, RegisterSelector("viewDidHide")));
        EXPECT_EQ("", g_Received.m_Selector);
        Send<void>(m_Object, RegisterSelector("mouseMoved:"), m_Other);
        EXPECT_EQ("", g_Received.m_Selector);
    }
}
}
}
}
