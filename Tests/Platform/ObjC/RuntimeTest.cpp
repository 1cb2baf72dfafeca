/*
 * Tests how classes are built, registered, looked up and disposed of at run time, and how their
 * instances store variables and native state. A class goes through a fixed order: allocate it
 * under a registered superclass, add methods, variables or a state maker, then register it, after
 * which additions are refused and instances can be made. Many tests give a class an "answer"
 * method returning 1 or 2 and send that message to an instance to see which implementation was
 * chosen. Class names are shared by the whole process, so each test uses names of its own.
 */
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/Messaging.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Platform::ObjC::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::ObjC;

std::int64_t AnswerOne(Object*, Selector)
{
    return 1;
}

std::int64_t AnswerTwo(Object*, Selector)
{
    return 2;
}

// Erases the function's type for storage in the method table. Send<std::int64_t> must later call
// it with the same signature, so the encoding passed beside it has to describe that one.
Implementation Code(std::int64_t (*implementation)(Object*, Selector))
{
    return reinterpret_cast<Implementation>(implementation);
}

char const* const kAnswerEncoding = TMethodEncoding<std::int64_t>::kText;

// A registered class under NSObject with one "answer" method.
Class* MakeAnsweringClass(char const* name, std::int64_t (*answer)(Object*, Selector))
{
    // If the name is taken this is null, the calls below do nothing, and the caller gets null
    // back.
    Class* const made = AllocateClass(FindClass("NSObject"), name);
    AddMethod(made, RegisterSelector("answer"), Code(answer), kAnswerEncoding);
    RegisterClass(made);
    return made;
}

// Releases the instance before returning, so a caller can dispose of the class afterwards with no
// instance of it left.
std::int64_t AnswerOf(Class* runtimeClass)
{
    Object* const object = CreateInstance(runtimeClass);
    std::int64_t const answer = Send<std::int64_t>(object, RegisterSelector("answer"));
    Send<void>(object, RegisterSelector("release"));
    return answer;
}

TEST(RuntimeTest, AMethodAddedAgainOnTheClassIsRefusedAndTheFirstKept)
{
    Class* const made = AllocateClass(FindClass("NSObject"), "RuntimeTest.Again");
    Selector const answer = RegisterSelector("answer");
    EXPECT_TRUE(AddMethod(made, answer, Code(AnswerOne), kAnswerEncoding));
    EXPECT_FALSE(AddMethod(made, answer, Code(AnswerTwo), kAnswerEncoding));
    ASSERT_TRUE(RegisterClass(made));
    // The answer is 1, so the refused second call did not replace the stored implementation.
    EXPECT_EQ(1, AnswerOf(made));
}

TEST(RuntimeTest, AMethodOverridesAnInheritedOne)
{
    Class* const base = MakeAnsweringClass("RuntimeTest.OverriddenBase", AnswerOne);
    Class* const derived = AllocateClass(base, "RuntimeTest.Overriding");
    EXPECT_TRUE(AddMethod(derived, RegisterSelector("answer"), Code(AnswerTwo), kAnswerEncoding));
    ASSERT_TRUE(RegisterClass(derived));
    EXPECT_EQ(2, AnswerOf(derived));
    // The override belongs to the derived class alone; instances of the base still reach the first
    // implementation.
    EXPECT_EQ(1, AnswerOf(base));
    EXPECT_EQ(base, GetSuperclass(derived));
}

TEST(RuntimeTest, NothingIsAddedToARegisteredClass)
{
    Class* const made = MakeAnsweringClass("RuntimeTest.Registered", AnswerOne);
    Selector const late = RegisterSelector("late");
    EXPECT_FALSE(AddMethod(made, late, Code(AnswerTwo), kAnswerEncoding));
    EXPECT_FALSE(AddInstanceVariable(made, "m_Late", sizeof(void*), 3));
    EXPECT_FALSE(RegisterClass(made));
    // The refusals above must also leave no trace: the selector exists, yet the class does not
    // answer it, and the variable below cannot be found.
    EXPECT_FALSE(ClassRespondsToSelector(made, late));
    void* value = nullptr;
    Object* const object = CreateInstance(made);
    EXPECT_FALSE(GetInstanceVariable(object, "m_Late", value));
    Send<void>(object, RegisterSelector("release"));
}

TEST(RuntimeTest, OnlyOnePointerWideVariablesAreAdded)
{
    struct Case
    {
        std::size_t size;
        unsigned alignmentExponent;
        bool added;
    };
    // The second number is an exponent: 3 means 2^3 = 8-byte alignment and 2 means 4-byte. Only 8
    // bytes aligned to 8 is accepted; 16 bytes aligned to 2^4 = 16 is refused although it is well
    // aligned.
    Case const cases[] = {
        {8, 3, true},   {4, 2, false}, // an int
        {8, 2, false},                 // misaligned
        {16, 4, false}, {1, 0, false},
    };
    int index = 0;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(index);
        // Each case needs a fresh name. With a repeated one the class would be null, and the
        // refusal would then say nothing about the size or alignment.
        std::string const name = "RuntimeTest.Variable" + std::to_string(index++);
        Class* const made = AllocateClass(FindClass("NSObject"), name.c_str());
        EXPECT_EQ(c.added, AddInstanceVariable(made, "m_Pointer", c.size, c.alignmentExponent));
    }
}

TEST(RuntimeTest, AVariableNameIsAddedOnceAlongTheChain)
{
    Class* const base = AllocateClass(FindClass("NSObject"), "RuntimeTest.VariableBase");
    EXPECT_TRUE(AddInstanceVariable(base, "m_Widget", 8, 3));
    EXPECT_FALSE(AddInstanceVariable(base, "m_Widget", 8, 3));
    ASSERT_TRUE(RegisterClass(base));
    Class* const derived = AllocateClass(base, "RuntimeTest.VariableDerived");
    // The search for a taken name goes up through the superclasses, so a name stands for one
    // variable in an instance of the derived class.
    EXPECT_FALSE(AddInstanceVariable(derived, "m_Widget", 8, 3));
    EXPECT_TRUE(AddInstanceVariable(derived, "m_Other", 8, 3));
}

TEST(RuntimeTest, ATakenNameGivesNoClassAndCallsOnNoClassDoNothing)
{
    Class* const root = FindClass("NSObject");
    Class* const first = AllocateClass(root, "RuntimeTest.Taken");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(nullptr, AllocateClass(root, "RuntimeTest.Taken")); // allocated, not registered
    // Allocation already reserves the name, but lookup finds the class only once it is registered.
    EXPECT_EQ(nullptr, FindClass("RuntimeTest.Taken"));
    ASSERT_TRUE(RegisterClass(first));
    Class* const second = AllocateClass(root, "RuntimeTest.Taken"); // registered
    EXPECT_EQ(nullptr, second);
    EXPECT_EQ(first, FindClass("RuntimeTest.Taken"));

    // From here on second is null. Each call must answer false or null instead of touching a
    // class, which lets a builder go on after a failed allocation.
    EXPECT_FALSE(AddMethod(second, RegisterSelector("answer"), Code(AnswerOne), kAnswerEncoding));
    EXPECT_FALSE(AddInstanceVariable(second, "m_Pointer", 8, 3));
    EXPECT_FALSE(RegisterClass(second));
    EXPECT_FALSE(DisposeClass(second));
    EXPECT_EQ(nullptr, CreateInstance(second));
    EXPECT_EQ(nullptr, GetClassName(second));
    EXPECT_EQ(nullptr, GetSuperclass(second));
    EXPECT_FALSE(ClassRespondsToSelector(second, RegisterSelector("answer")));
    EXPECT_EQ(nullptr, FindClass(nullptr));
    EXPECT_EQ(nullptr, AllocateClass(root, nullptr));
}

TEST(RuntimeTest, AnUnknownSuperclassGivesNoClassAndNoNewRootClass)
{
    EXPECT_EQ(nullptr, AllocateClass(nullptr, "RuntimeTest.NewRoot"));
    // A class still being built is no superclass either.
    Class* const unregistered = AllocateClass(FindClass("NSObject"), "RuntimeTest.Unfinished");
    EXPECT_EQ(nullptr, AllocateClass(unregistered, "RuntimeTest.UnderUnfinished"));
    // Neither name is taken: nothing was made.
    EXPECT_NE(nullptr, AllocateClass(FindClass("NSObject"), "RuntimeTest.NewRoot"));
    // Success here proves that the refused allocations did not reserve their names.
    EXPECT_NE(nullptr, AllocateClass(FindClass("NSObject"), "RuntimeTest.UnderUnfinished"));
}

TEST(RuntimeTest, InstancesStartWithNullVariablesReadAndWrittenByName)
{
    Class* const base = AllocateClass(FindClass("NSObject"), "RuntimeTest.Instances");
    // The variables are spread over two levels, two in the base and one in the derived class, so
    // the lookups below must search the whole chain.
    AddInstanceVariable(base, "m_First", 8, 3);
    AddInstanceVariable(base, "m_Second", 8, 3);
    RegisterClass(base);
    Class* const derived = AllocateClass(base, "RuntimeTest.DerivedInstances");
    AddInstanceVariable(derived, "m_Third", 8, 3);
    RegisterClass(derived);

    Object* const object = CreateInstance(derived);
    int first = 0;
    int third = 0;
    for (char const* name : {"m_First", "m_Second", "m_Third"})
    {
        SCOPED_TRACE(name);
        // Starts as a non-null pointer, so reading null back proves that the call wrote the value
        // and did not merely leave it alone.
        void* value = &first;
        EXPECT_TRUE(GetInstanceVariable(object, name, value));
        EXPECT_EQ(nullptr, value);
    }
    EXPECT_TRUE(SetInstanceVariable(object, "m_First", &first));
    EXPECT_TRUE(SetInstanceVariable(object, "m_Third", &third));
    void* value = nullptr;
    EXPECT_TRUE(GetInstanceVariable(object, "m_First", value));
    EXPECT_EQ(&first, value);
    // The variable between the two written ones is still null, so neither write spilled into a
    // neighbouring slot.
    EXPECT_TRUE(GetInstanceVariable(object, "m_Second", value));
    EXPECT_EQ(nullptr, value);
    EXPECT_TRUE(GetInstanceVariable(object, "m_Third", value));
    EXPECT_EQ(&third, value);

    void* missing = nullptr;
    EXPECT_FALSE(GetInstanceVariable(object, "m_Missing", missing));
    EXPECT_EQ(nullptr, missing);
    EXPECT_FALSE(SetInstanceVariable(object, "m_Missing", &first));
    // A null object is refused by both the setter and the getter, even for a name that exists in
    // some class.
    EXPECT_FALSE(SetInstanceVariable(nullptr, "m_First", &first));
    EXPECT_FALSE(GetInstanceVariable(nullptr, "m_First", missing));
    Send<void>(object, RegisterSelector("release"));
}

TEST(RuntimeTest, SelectorsAreRegisteredOncePerName)
{
    Selector const first = RegisterSelector("mouseDown:");
    // The copy has the same characters at another address, so equal selectors can only come from
    // comparing the text and not the pointers.
    std::string const sameName = "mouseDown:";
    EXPECT_EQ(first, RegisterSelector(sameName.c_str()));
    EXPECT_NE(first, RegisterSelector("mouseUp:"));
    EXPECT_STREQ("mouseDown:", GetSelectorName(first));
    EXPECT_EQ(nullptr, RegisterSelector(nullptr));
    EXPECT_EQ(nullptr, GetSelectorName(nullptr));
}

TEST(RuntimeTest, ADisposedClassFreesItsNameAndASuperclassWaitsForItsSubclasses)
{
    Class* const base = MakeAnsweringClass("RuntimeTest.DisposedBase", AnswerOne);
    // Despite its name this class sits directly under NSObject, not under base, so it does not
    // hold back the disposal of base.
    Class* const derived = MakeAnsweringClass("RuntimeTest.DisposedDerived", AnswerTwo);
    Class* const child = AllocateClass(base, "RuntimeTest.DisposedChild");
    ASSERT_TRUE(RegisterClass(child));

    // Refused because the child is still registered, and the class must stay findable after the
    // refusal. Once the child is gone the same call succeeds.
    EXPECT_FALSE(DisposeClass(base));
    EXPECT_EQ(base, FindClass("RuntimeTest.DisposedBase"));
    EXPECT_TRUE(DisposeClass(child));
    EXPECT_EQ(nullptr, FindClass("RuntimeTest.DisposedChild"));
    EXPECT_TRUE(DisposeClass(base));
    EXPECT_EQ(nullptr, FindClass("RuntimeTest.DisposedBase"));
    EXPECT_FALSE(DisposeClass(FindClass("NSObject")));

    Class* const again = MakeAnsweringClass("RuntimeTest.DisposedBase", AnswerTwo);
    ASSERT_NE(nullptr, again);
    // The answer is 2 where the disposed class gave 1, so nothing of the old class is reached
    // through the reused name.
    EXPECT_EQ(2, AnswerOf(again));
    EXPECT_TRUE(DisposeClass(again));
    EXPECT_TRUE(DisposeClass(derived));
}

int g_StatesMade = 0;
int g_StatesDestroyed = 0;

// Counts its own construction and destruction, so a test can tell whether a state was made once
// per instance and destroyed with it.
class CCountedState : public IObjectState
{
public:
    CCountedState() { ++g_StatesMade; }
    ~CCountedState() override { ++g_StatesDestroyed; }
};

std::unique_ptr<IObjectState> MakeCountedState()
{
    return std::make_unique<CCountedState>();
}

TEST(RuntimeTest, InstancesOfAStandInClassAndItsSubclassesCarryTheirStateUntilDealloc)
{
    Class* const standIn = AllocateClass(FindClass("NSObject"), "RuntimeTest.StandIn");
    // The maker is part of building the class, like methods and variables: it is accepted before
    // registration and refused after it.
    ASSERT_TRUE(SetInstanceStateMaker(standIn, MakeCountedState));
    RegisterClass(standIn);
    EXPECT_FALSE(SetInstanceStateMaker(standIn, MakeCountedState));
    Class* const derived = AllocateClass(standIn, "RuntimeTest.DerivedStandIn");
    RegisterClass(derived);

    // The counters belong to the process, so they are reset before the counting starts.
    g_StatesMade = 0;
    g_StatesDestroyed = 0;
    // The derived class sets no maker of its own; its instance gets the state through its
    // superclass. One instance of each class gives the two constructions and two destructions
    // expected below.
    for (Class* runtimeClass : {standIn, derived})
    {
        Object* const object = CreateInstance(runtimeClass);
        EXPECT_NE(nullptr, dynamic_cast<CCountedState*>(GetObjectState(object)));
        Send<void>(object, RegisterSelector("release"));
    }
    EXPECT_EQ(2, g_StatesMade);
    EXPECT_EQ(2, g_StatesDestroyed);

    // A swapped object keeps the state it was made with.
    Object* const swapped = CreateInstance(standIn);
    IObjectState* const state = GetObjectState(swapped);
    // SetObjectClass returns the class the object had before. The state pointer must be the same
    // after both swaps, since the state belongs to the object and not to its current class.
    EXPECT_EQ(standIn, SetObjectClass(swapped, derived));
    EXPECT_EQ(state, GetObjectState(swapped));
    EXPECT_EQ(derived, SetObjectClass(swapped, standIn));
    EXPECT_EQ(state, GetObjectState(swapped));
    Send<void>(swapped, RegisterSelector("release"));
    // The two earlier objects plus this one make three, so the swaps did not destroy a state along
    // the way.
    EXPECT_EQ(3, g_StatesDestroyed);

    Object* const plain = CreateInstance(FindClass("NSObject"));
    EXPECT_EQ(nullptr, GetObjectState(plain));
    Send<void>(plain, RegisterSelector("release"));
}
}
}
}
