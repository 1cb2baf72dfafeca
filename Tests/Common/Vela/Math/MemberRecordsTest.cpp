/*
 * Checks what proxies, compositions and combinations hold after they read stored members that are
 * absent, of an unknown class or null. The reading tests write member records into a
 * CMemDataObject, let an object that already has members read them, and then check the returned
 * result, the computed value and whether the members are the shared Identity and Average or
 * private objects. A complete stream without a member makes the object take a default, while the
 * incremental view of the same stream leaves its value as it was. After each test the fixture
 * checks that no fake function is left and that the shared instances still compute.
 */
#include "CFakeFunction.h"
#include "MathTestSupport.h"

#include "Support/CIncrementalView.h"
#include "Vela/Math/CBinaryFunctionComposition.h"
#include "Vela/Math/CBinaryFunctionProxy.h"
#include "Vela/Math/CBinaryFunctionsCombination.h"
#include "Vela/Math/CConstant.h"
#include "Vela/Math/CConstantComposition.h"
#include "Vela/Math/CConstantsCombination.h"
#include "Vela/Math/CFunctionProxy.h"
#include "Vela/Math/CFunctionsCombination.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CTypeSerializer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Math::Testing::ValueOf;
namespace FL = Vela::Math::FunctionsLibrary;
namespace ClassGuid = Vela::Runtime::ClassGuid;
using namespace Vela::Math;
using namespace Vela::Serialization;

// The default for a missing function of x. The tests compare addresses with it: an equal pointer
// means the shared object itself is held, so its holder must not delete it, and an unequal one
// means a private object.
IFunction* SharedIdentity()
{
    return TFunction<&FL::Identity>::GetInstance();
}

// The counterpart for functions of x and y. At (2, 3) it gives 2.5, the value by which the tables
// below recognise a defaulted member.
IBinaryFunction* SharedAverage()
{
    return TBinaryFunction<&FL::Average>::GetInstance();
}

// A member record under key: of the object, or marked null for a null object.
void WriteMember(CMemDataObject& stream, char const* key, ITypeSerializable const* object)
{
    // A null object still puts a record under the key. That is another case than an absent member,
    // which the tests get by not calling this for the key.
    EXPECT_TRUE(stream.WriteObject(key, CTypeSerializer(object)));
}

// A record whose class no factory makes.
void WriteUnknownMember(CMemDataObject& stream, char const* key)
{
    CMemDataObject record;
    // The record claims to hold an object, so a reader that fails on it fails because of the class
    // and does not take the path for null records.
    record.WriteBool("isNull", false);
    record.WriteString("type", "{00000000-0000-0000-0000-000000000000}");
    stream.WriteObject(key, record);
}

// The stream itself, or the same values seen as the undo history's differences.
class CStreams
{
public:
    IReadDataStream const& Get(bool incremental) const
    {
        // The two streams are different classes, so one branch needs the cast to their common base
        // for the conditional to have a type. The reference returned is good as long as this
        // object lives.
        return incremental ? static_cast<IReadDataStream const&>(m_Incremental) : m_Complete;
    }

    // Has to stay ahead of m_Incremental, which is built from it: members are initialised in the
    // order of their declaration. Tests write here, whichever of the two they read from.
    CMemDataObject m_Complete;
    Vela::Testing::CIncrementalView m_Incremental{m_Complete};
};

class MemberRecordsTest : public ::testing::Test
{
protected:
    // Runs after the locals of the test body are destroyed, so a fake still counted here was
    // leaked by the object that should have owned it. The two evaluations use the shared instances
    // after all those objects are gone.
    void TearDown() override
    {
        EXPECT_EQ(0, CFakeFunction::s_Living);
        EXPECT_EQ(2.0, SharedIdentity()->Evaluate(2.0));
        EXPECT_EQ(2.5, SharedAverage()->Evaluate(2.0, 3.0));
    }
};

// The two members of a composition are read independently: a missing one gives a false result and
// a default, yet the one that is present still takes effect. In "second only" the stored 3 goes
// through the defaulted Identity and gives 3.
TEST_F(MemberRecordsTest, CompositionMemberThatCannotBeReadTakesItsDefaultWhileTheOtherIsStillRead)
{
    TFunction<&FL::Square> const square;
    CConstant const three(3.0);
    TBinaryFunction<&FL::Sum> const sum;
    struct Case
    {
        char const* name;
        bool first;
        bool second;
        bool incremental;
        // The results are kept apart because the two classes differ in the last row: with nothing
        // to read from an incremental stream the constant composition returns false and the binary
        // one true, though both keep their members.
        bool constantResult;
        double constantValue;
        bool binaryResult;
        double binaryValue;
    };
    // Before the read: Negate of the constant 5, and Negate of Product; at (2, 3).
    Case const cases[] = {
        {"both", true, true, false, true, 9.0, true, 25.0},
        // An owned constant 0, the borrowed Average.
        {"function only", true, false, false, false, 0.0, false, 6.25},
        {"second only", false, true, false, false, 3.0, false, 5.0},
        {"neither", false, false, false, false, 0.0, false, 2.5},
        {"neither, incremental", false, false, true, false, -5.0, true, -6.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStreams constantStreams;
        CStreams binaryStreams;
        // Both classes store the outer function under the same key, but the inner one under
        // "constFunction" or "binaryFunction".
        if (c.first)
        {
            WriteMember(constantStreams.m_Complete, "function", &square);
            WriteMember(binaryStreams.m_Complete, "function", &square);
        }
        if (c.second)
        {
            WriteMember(constantStreams.m_Complete, "constFunction", &three);
            WriteMember(binaryStreams.m_Complete, "binaryFunction", &sum);
        }

        // The final 1 hands both new objects to the composition. They differ from the defaults, so
        // a kept member shows in the value: Negate of 5 is -5, while the defaults give Identity of
        // 0, which is 0.
        CConstantComposition constant(new TFunction<&FL::Negate>, new CConstant(5.0), 1);
        EXPECT_EQ(c.constantResult, constant.DeSerializeFrom(constantStreams.Get(c.incremental)));
        EXPECT_EQ(c.constantValue, constant.GetValue());
        // The shared Identity is expected just when the function was missing from a complete
        // stream; an incremental read without it must leave Negate in place.
        EXPECT_EQ(!c.first && !c.incremental, constant.GetFunction() == SharedIdentity());

        CBinaryFunctionComposition binary(new TFunction<&FL::Negate>, new TBinaryFunction<&FL::Product>, 1);
        EXPECT_EQ(c.binaryResult, binary.DeSerializeFrom(binaryStreams.Get(c.incremental)));
        // With both members stored this is Square of Sum, (2 + 3) squared = 25. With the function
        // alone it is Square of Average, 2.5 squared = 6.25.
        EXPECT_EQ(c.binaryValue, binary.Evaluate(2.0, 3.0));
        EXPECT_EQ(!c.first && !c.incremental, binary.GetFunction() == SharedIdentity());
        EXPECT_EQ(!c.second && !c.incremental, binary.GetBinaryFunction() == SharedAverage());
    }
}

// A combination has one ownership for its three members, so after a read it owns all of them and a
// default has to be a private object. A shared instance left in any slot would be deleted along
// with the combination.
TEST_F(MemberRecordsTest, CombinationMemberThatCannotBeReadTakesAnOwnedDefault)
{
    TFunction<&FL::Square> const square;
    TFunction<&FL::Identity> const identity;
    TBinaryFunction<&FL::Sum> const sum;
    struct Case
    {
        char const* name;
        bool operands;
        bool combine;
        bool incremental;
        bool result;
        // Square and Identity at 3 give 9 and 3: their Sum is 12, and the default Average makes 6
        // of them. With no member stored it is Average of 3 and 3.
        double value;
    };
    // At x = 3, from the factory's combination of the shared instances.
    Case const cases[] = {
        {"all three", true, true, false, true, 12.0},
        {"no combineFunction", true, false, false, false, 6.0},
        {"none", false, false, false, false, 3.0},
        // Private copies of the shared instances keep the value.
        {"none, incremental", false, false, true, true, 3.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStreams streams;
        if (c.operands)
        {
            WriteMember(streams.m_Complete, "func1", &square);
            WriteMember(streams.m_Complete, "func2", &identity);
        }
        if (c.combine)
            WriteMember(streams.m_Complete, "combineFunction", &sum);

        // Starts out with the shared instances, so the address checks below show that the read has
        // replaced each of them, also when the stream held nothing.
        CFunctionsCombination combination;
        EXPECT_EQ(c.result, combination.DeSerializeFrom(streams.Get(c.incremental)));
        EXPECT_EQ(c.value, combination.Evaluate(3.0));
        EXPECT_EQ(1, combination.GetOwnership());
        EXPECT_NE(SharedIdentity(), combination.GetFunc1());
        EXPECT_NE(SharedIdentity(), combination.GetFunc2());
        EXPECT_NE(SharedAverage(), combination.GetCombineFunction());
    }
}

// Nothing is stored at all, so the values come from the defaults alone.
TEST_F(MemberRecordsTest, CombinationsWithoutAnyMemberTakeTheirClassDefaults)
{
    CMemDataObject empty;
    CConstantsCombination constants(new CConstant(1.0), new CConstant(2.0), new TBinaryFunction<&FL::Sum>, 1);
    EXPECT_FALSE(constants.DeSerializeFrom(empty));
    // The constants 1 and 2 with Sum made 3 before the read; 0 shows that they were not kept.
    EXPECT_EQ(0.0, constants.GetValue());

    CBinaryFunctionsCombination binary;
    EXPECT_FALSE(binary.DeSerializeFrom(empty));
    // Each operand is an Average giving 2.5 at (2, 3), and the Average of 2.5 and 2.5 is 2.5
    // again.
    EXPECT_EQ(2.5, binary.Evaluate(2.0, 3.0));
    EXPECT_EQ(1, binary.GetOwnership());
    EXPECT_NE(SharedAverage(), binary.GetFunc1());
    EXPECT_NE(SharedAverage(), binary.GetCombineFunction());
}

// A proxy treats an absent value and one of an unknown class alike. From a complete stream both
// fail and leave the shared default; from an incremental one both succeed and change nothing.
TEST_F(MemberRecordsTest, ProxyWithoutAReadableValueFallsBackToItsDefaultOnlyFromACompleteStream)
{
    struct Case
    {
        char const* name;
        bool unknownClass;
        bool incremental;
        bool result;
    };
    Case const cases[] = {
        {"no value", false, false, false},
        {"unknown class", true, false, false},
        {"no value, incremental", false, true, true},
        {"unknown class, incremental", true, true, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStreams streams;
        if (c.unknownClass)
            WriteUnknownMember(streams.m_Complete, "value");

        // The fake answers 7 whatever x is, so at x = 3 a kept function gives 7 and the default
        // Identity gives 3.
        CFunctionProxy proxy(new CFakeFunction(7.0), 1);
        EXPECT_EQ(c.result, proxy.DeSerializeFrom(streams.Get(c.incremental)));
        EXPECT_EQ(c.incremental ? 7.0 : 3.0, proxy.Evaluate(3.0));
        // Falling back must also delete the owned fake, not just let go of it.
        EXPECT_EQ(c.incremental ? 1 : 0, CFakeFunction::s_Living);
        // Unlike a combination, a proxy may hold the shared instance itself.
        EXPECT_EQ(!c.incremental, proxy.GetFunction() == SharedIdentity());

        CBinaryFunctionProxy binary(new TBinaryFunction<&FL::Max>, 1);
        EXPECT_EQ(c.result, binary.DeSerializeFrom(streams.Get(c.incremental)));
        EXPECT_EQ(!c.incremental, binary.GetFunction() == SharedAverage());
    }
}

// Covers the ways a function can be replaced: by itself, by a borrowed one and by null.
TEST_F(MemberRecordsTest, ProxySetFunctionDeletesOnlyAnOwnedDifferentFunction)
{
    auto* const first = new CFakeFunction(1.0);
    CFunctionProxy proxy(first, 1);
    // Setting the function already held must not delete it first, or the proxy would keep a
    // dangling pointer.
    proxy.SetFunction(first, 1);
    EXPECT_EQ(1.0, proxy.Evaluate(0.0));
    CFakeFunction borrowed(2.0);
    proxy.SetFunction(&borrowed, 0);
    // The owned first function is gone and the borrowed local is the one left.
    EXPECT_EQ(1, CFakeFunction::s_Living);
    // Null with ownership 1 selects the shared Identity, which must not become owned through that
    // argument. It also makes the proxy let go of the borrowed local, which is destroyed before
    // the proxy.
    proxy.SetFunction(nullptr, 1);
    EXPECT_EQ(SharedIdentity(), proxy.GetFunction());
    {
        // The inner block ends the clone's life before TearDown evaluates the shared Identity
        // again.
        std::unique_ptr<IFunction> const clone(proxy.Clone());
        EXPECT_EQ(4.0, clone->Evaluate(4.0));
    }
}

// The system never stores a null member; one read from a damaged or foreign state must
// neither leave a member that the value operations would call through null nor let a
// shared instance become owned.
TEST_F(MemberRecordsTest, NullRecordNeverLeavesAMemberNullOrASharedInstanceOwned)
{
    TFunction<&FL::Square> const square;
    CConstant const three(3.0);
    TBinaryFunction<&FL::Sum> const sum;
    struct Case
    {
        char const* name;
        std::unique_ptr<ITypeSerializable> object;
        // Writes the members for one row. The three objects passed are always Square, the constant
        // 3 and Sum, in that order; each row uses the ones it needs.
        void (*write)(CMemDataObject&, ITypeSerializable const&, ITypeSerializable const&, ITypeSerializable const&);
        double value;
        // Looks at the members themselves, since a private copy and the shared instance compute
        // the same value.
        bool (*holdsDefault)(ITypeSerializable const&);
    };
    // Values are taken at (3, 2), so Identity gives 3 and Average 2.5. The objects are all built
    // before the first row runs.
    Case cases[] = {
        {"function proxy", std::make_unique<CFunctionProxy>(new CFakeFunction(7.0), 1),
         [](CMemDataObject& s, auto const&, auto const&, auto const&) { WriteMember(s, "value", nullptr); }, 3.0,
         [](ITypeSerializable const& o)
         { return dynamic_cast<CFunctionProxy const&>(o).GetFunction() == SharedIdentity(); }},
        {"binary function proxy", std::make_unique<CBinaryFunctionProxy>(),
         [](CMemDataObject& s, auto const&, auto const&, auto const&) { WriteMember(s, "value", nullptr); }, 2.5,
         [](ITypeSerializable const& o)
         { return dynamic_cast<CBinaryFunctionProxy const&>(o).GetFunction() == SharedAverage(); }},
        {"composition function", std::make_unique<CConstantComposition>(),
         [](CMemDataObject& s, auto const&, auto const& constant, auto const&)
         {
             // Identity of the stored constant 3 gives 3.
             WriteMember(s, "function", nullptr);
             WriteMember(s, "constFunction", &constant);
         },
         3.0,
         [](ITypeSerializable const& o)
         { return dynamic_cast<CConstantComposition const&>(o).GetFunction() == SharedIdentity(); }},
        {"composition constant", std::make_unique<CConstantComposition>(),
         [](CMemDataObject& s, auto const& function, auto const&, auto const&)
         {
             // Square of the default constant 0 gives 0. The row asks just for a constant that is
             // not null, without comparing it with an instance.
             WriteMember(s, "function", &function);
             WriteMember(s, "constFunction", nullptr);
         },
         0.0,
         [](ITypeSerializable const& o)
         { return dynamic_cast<CConstantComposition const&>(o).GetConstFunction() != nullptr; }},
        {"composition binary function", std::make_unique<CBinaryFunctionComposition>(),
         [](CMemDataObject& s, auto const& function, auto const&, auto const&)
         {
             // Square of the default Average, 2.5 squared, gives 6.25.
             WriteMember(s, "function", &function);
             WriteMember(s, "binaryFunction", nullptr);
         },
         6.25,
         [](ITypeSerializable const& o)
         { return dynamic_cast<CBinaryFunctionComposition const&>(o).GetBinaryFunction() == SharedAverage(); }},
        // Borrowed before the read, owned after it: the shared Identity must not stay.
        {"borrowed combination operand", std::make_unique<CFunctionsCombination>(),
         [](CMemDataObject& s, auto const& function, auto const&, auto const& combine)
         {
             // A private Identity gives 3 and the stored Square 9, and Sum makes 12 of them.
             WriteMember(s, "func1", nullptr);
             WriteMember(s, "func2", &function);
             WriteMember(s, "combineFunction", &combine);
         },
         12.0,
         [](ITypeSerializable const& o)
         {
             auto const& combination = dynamic_cast<CFunctionsCombination const&>(o);
             return combination.GetFunc1() != SharedIdentity() && combination.GetOwnership() == 1;
         }},
        // An owned member stays as it is.
        {"owned combination operand",
         std::make_unique<CFunctionsCombination>(new CFakeFunction(1.0), new TFunction<&FL::Identity>,
                                                 new TBinaryFunction<&FL::Sum>, 1),
         [](CMemDataObject& s, auto const& function, auto const&, auto const& combine)
         {
             // The fake's 1 is kept and added to Square of 3, which makes 10. The row also counts
             // one living fake, so the one in the first row must have been deleted by its read.
             WriteMember(s, "func1", nullptr);
             WriteMember(s, "func2", &function);
             WriteMember(s, "combineFunction", &combine);
         },
         10.0, [](ITypeSerializable const&) { return CFakeFunction::s_Living == 1; }},
        {"borrowed combining function", std::make_unique<CBinaryFunctionsCombination>(),
         [](CMemDataObject& s, auto const&, auto const&, auto const&)
         {
             WriteMember(s, "func1", nullptr);
             WriteMember(s, "func2", nullptr);
             WriteMember(s, "combineFunction", nullptr);
         },
         2.5,
         [](ITypeSerializable const& o)
         {
             // All three slots are compared, since one shared instance left in an owning
             // combination is enough to get it deleted.
             auto const& combination = dynamic_cast<CBinaryFunctionsCombination const&>(o);
             return combination.GetFunc1() != SharedAverage() && combination.GetFunc2() != SharedAverage() &&
                    combination.GetCombineFunction() != SharedAverage();
         }},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        c.write(stream, square, three, sum);
        // A null record counts as read, even from a complete stream, whereas an absent member
        // makes the read fail.
        EXPECT_TRUE(c.object->DeSerializeFrom(stream));
        EXPECT_EQ(c.value, ValueOf(*c.object, 3.0, 2.0));
        EXPECT_TRUE(c.holdsDefault(*c.object));
        // Destroys the object within its own row, so a failure raised while it is deleted carries
        // the row's name.
        c.object.reset();
    }
}
}
}
