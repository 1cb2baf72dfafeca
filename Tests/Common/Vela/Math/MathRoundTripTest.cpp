/*
 * Writes each holder class out as XML text, reads it back into a factory-made object and compares
 * the two, then compares objects with their clones. For each class, kRows supplies a function that
 * builds a sample, a function that lists the addresses of its members, and flags saying which
 * members survive a first read. The addresses are taken before and after each read, so the order
 * of those calls matters. Values are compared separately, by evaluating both objects at the same
 * points.
 */
#include "MathTestSupport.h"

#include "Vela/Math/CBinaryFunctionComposition.h"
#include "Vela/Math/CBinaryFunctionProxy.h"
#include "Vela/Math/CBinaryFunctionsCombination.h"
#include "Vela/Math/CConstant.h"
#include "Vela/Math/CConstantComposition.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/CConstantsCombination.h"
#include "Vela/Math/CFunctionProxy.h"
#include "Vela/Math/CFunctionsCombination.h"
#include "Vela/Math/CFunctionsComposition.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"
#include "Vela/Math/TFunctionsOperation.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Math::Testing::ValueOf;
using Vela::Math::Testing::WriteThroughXmlText;
namespace FL = Vela::Math::FunctionsLibrary;
namespace ClassGuid = Vela::Runtime::ClassGuid;
namespace InterfaceGuid = Vela::Runtime::InterfaceGuid;
using namespace Vela::Math;
using Vela::Serialization::CXmlDataObject;
using Vela::Serialization::ITypeSerializable;

// The held objects of a holder, in member order, to tell objects read in place from
// replaced ones.
using Members = std::vector<void const*>;

// Entries are set in list order from index 0, and the aggregate is sized to the list up front. The
// fixed parameter type lets different classes, such as a TFunction and a CConstantFunction, share
// one list. The caller owns the result.
template <class Aggregate>
ITypeSerializable* NewAggregate(std::initializer_list<IFunction const*> entries)
{
    auto* const aggregate = new Aggregate(static_cast<int>(entries.size()), 1);
    int index = 0;
    for (IFunction const* const entry : entries)
        aggregate->SetFunction(index++, entry);
    return aggregate;
}

// An object of the wrong class makes the reference cast throw std::bad_cast. An aggregate without
// entries gives an empty list.
Members AggregateMembers(ITypeSerializable const& object)
{
    auto const& aggregate = dynamic_cast<TNFunctionsAggregate<IFunction> const&>(object);
    Members members;
    for (int i = 0; i < aggregate.GetCount(); ++i)
        members.push_back(aggregate.GetFunction(i));
    return members;
}

// The kept flags follow this order: {true, true, false} for CConstantsCombination means that both
// constants stay and the combining function is replaced.
template <class Combination>
Members CombinationMembers(ITypeSerializable const& object)
{
    auto const& combination = dynamic_cast<Combination const&>(object);
    return {combination.GetFunc1(), combination.GetFunc2(), combination.GetCombineFunction()};
}

std::unique_ptr<ITypeSerializable> CreateRegistered(char const* classId, char const* interfaceId)
{
    void* const object = Vela::Runtime::CreateObject(classId, interfaceId);
    // Compares pointers, not text, so callers must pass the InterfaceGuid constants themselves, as
    // kRows does; anything else ends in the IBinaryFunction cast. Each branch casts to the
    // interface asked for before converting to the shared base, because going straight from void
    // to the base could give a wrong address.
    if (interfaceId == InterfaceGuid::IConstant)
        return std::unique_ptr<ITypeSerializable>(static_cast<IConstant*>(object));
    if (interfaceId == InterfaceGuid::IFunction)
        return std::unique_ptr<ITypeSerializable>(static_cast<IFunction*>(object));
    return std::unique_ptr<ITypeSerializable>(static_cast<IBinaryFunction*>(object));
}

// makeStored returns a new object that the caller owns. The flags in kept run parallel to the list
// from members and need one entry for each member that the factory-made object starts with.
struct Row
{
    char const* name;
    char const* classId;
    char const* interfaceId;
    ITypeSerializable* (*makeStored)();
    Members (*members)(ITypeSerializable const&);
    // Which members of the factory-made object the first read keeps.
    std::vector<bool> kept;
};

// A sample should differ from what the factory makes, so that a read that changed nothing shows up
// in the values: CFunctionProxy is stored with Square, while a fresh one answers like Identity.
Row const kRows[] = {
    {"CFunctionProxy",
     ClassGuid::CFunctionProxy,
     InterfaceGuid::IFunction,
     []() -> ITypeSerializable* { return new CFunctionProxy(new TFunction<&FL::Square>, 1); },
     [](ITypeSerializable const& o) -> Members { return {dynamic_cast<CFunctionProxy const&>(o).GetFunction()}; },
     {false}},
    {"CBinaryFunctionProxy",
     ClassGuid::CBinaryFunctionProxy,
     InterfaceGuid::IBinaryFunction,
     []() -> ITypeSerializable* { return new CBinaryFunctionProxy(new TBinaryFunction<&FL::Max>, 1); },
     [](ITypeSerializable const& o) -> Members { return {dynamic_cast<CBinaryFunctionProxy const&>(o).GetFunction()}; },
     {false}},
    // The factory's Identity clone gives way to a Sin; its constant is read in place.
    {"CConstantComposition",
     ClassGuid::CConstantComposition,
     InterfaceGuid::IConstant,
     []() -> ITypeSerializable* { return new CConstantComposition(new TFunction<&FL::Sin>, new CConstant(0.5), 1); },
     [](ITypeSerializable const& o) -> Members
     {
         // Function first, constant second, so {false, true} means that index 0 must get a new
         // address and index 1 must keep its own.
         auto const& composition = dynamic_cast<CConstantComposition const&>(o);
         return {composition.GetFunction(), composition.GetConstFunction()};
     },
     {false, true}},
    {"CBinaryFunctionComposition",
     ClassGuid::CBinaryFunctionComposition,
     InterfaceGuid::IBinaryFunction,
     []() -> ITypeSerializable*
     { return new CBinaryFunctionComposition(new TFunction<&FL::Negate>, new TBinaryFunction<&FL::Product>, 1); },
     [](ITypeSerializable const& o) -> Members
     {
         auto const& composition = dynamic_cast<CBinaryFunctionComposition const&>(o);
         return {composition.GetFunction(), composition.GetBinaryFunction()};
     },
     {false, false}},
    {"CConstantsCombination",
     ClassGuid::CConstantsCombination,
     InterfaceGuid::IConstant,
     []() -> ITypeSerializable*
     { return new CConstantsCombination(new CConstant(2.0), new CConstant(3.0), new TBinaryFunction<&FL::Power>, 1); },
     CombinationMembers<CConstantsCombination>,
     {true, true, false}},
    // The factory's members are the shared instances: never read into.
    {"CFunctionsCombination",
     ClassGuid::CFunctionsCombination,
     InterfaceGuid::IFunction,
     []() -> ITypeSerializable*
     {
         return new CFunctionsCombination(new TFunction<&FL::Identity>, new TFunction<&FL::Square>,
                                          new TBinaryFunction<&FL::Sum>, 1);
     },
     CombinationMembers<CFunctionsCombination>,
     {false, false, false}},
    {"CBinaryFunctionsCombination",
     ClassGuid::CBinaryFunctionsCombination,
     InterfaceGuid::IBinaryFunction,
     []() -> ITypeSerializable*
     {
         return new CBinaryFunctionsCombination(new TBinaryFunction<&FL::X>, new TBinaryFunction<&FL::Y>,
                                                new TBinaryFunction<&FL::Difference>, 1);
     },
     CombinationMembers<CBinaryFunctionsCombination>,
     {false, false, false}},
    {"CFunctionsComposition",
     ClassGuid::CFunctionsComposition,
     InterfaceGuid::IFunction,
     [] {
         // The lambda needs no return type, because NewAggregate already returns
         // ITypeSerializable*. A plain new expression would deduce its own class and not fit
         // makeStored.
         return NewAggregate<CFunctionsComposition>({new TFunction<&FL::Square>, new TFunction<&FL::Negate>});
     },
     AggregateMembers,
     {}},
    {"TFunctionsOperationSum",
     ClassGuid::TFunctionsOperationSum,
     InterfaceGuid::IFunction,
     [] {
         return NewAggregate<TFunctionsOperation<&FL::Sum>>({new TFunction<&FL::Square>, new CConstantFunction(2)});
     },
     AggregateMembers,
     {}},
    {"TFunctionsOperationDifference",
     ClassGuid::TFunctionsOperationDifference,
     InterfaceGuid::IFunction,
     []
     {
         return NewAggregate<TFunctionsOperation<&FL::Difference>>(
             {new TFunction<&FL::Identity>, new TFunction<&FL::Square>});
     },
     AggregateMembers,
     {}},
    {"TFunctionsOperationProduct",
     ClassGuid::TFunctionsOperationProduct,
     InterfaceGuid::IFunction,
     [] {
         return NewAggregate<TFunctionsOperation<&FL::Product>>({new TFunction<&FL::Sin>, new TFunction<&FL::Cos>});
     },
     AggregateMembers,
     {}},
    {"TFunctionsOperationDivision",
     ClassGuid::TFunctionsOperationDivision,
     InterfaceGuid::IFunction,
     [] {
         return NewAggregate<TFunctionsOperation<&FL::Division>>(
             {new TFunction<&FL::Square>, new CConstantFunction(4)});
     },
     AggregateMembers,
     {}},
};
// The rows match the Holder rows of kClasses in MathRegistrationTest.cpp, so a new holder class
// belongs in both tables.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 12, "every holder class of the library");

// Compares at 4 * 2 = 8 points. EXPECT_DOUBLE_EQ allows 4 units in the last place and fails on NaN
// even when both sides are NaN, so a sample must not give NaN at these points.
void ExpectSameValues(ITypeSerializable const& expected, ITypeSerializable const& actual)
{
    for (double const x : {-1.5, 0.0, 0.7, 3.0})
    {
        for (double const y : {-2.0, 0.5})
        {
            EXPECT_DOUBLE_EQ(ValueOf(expected, x, y), ValueOf(actual, x, y)) << x << ", " << y;
        }
    }
}

TEST(MathRoundTripTest, EveryHolderReadsBackIntoAFactoryMadeObjectWithItsMembersReadInPlaceWherePossible)
{
    for (Row const& row : kRows)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ITypeSerializable> const stored(row.makeStored());
        // Catches a row whose makeStored builds a class other than the one classId names, before
        // the mismatch can blur the read below.
        ASSERT_STREQ(row.classId, stored->GetClassGUID());
        CXmlDataObject document("Preset");
        ASSERT_TRUE(WriteThroughXmlText(*stored, document));

        std::unique_ptr<ITypeSerializable> const read = CreateRegistered(row.classId, row.interfaceId);
        ASSERT_NE(nullptr, read);
        // Must be taken before the read, while the object still holds what the factory gave it.
        // The addresses are only compared, never followed, since a replaced member may be gone.
        Members const made = row.members(*read);
        ASSERT_TRUE(read->DeSerializeFrom(document));
        Members const first = row.members(*read);
        ASSERT_EQ(row.members(*stored).size(), first.size());
        // Runs over the members that were there before the read. The aggregate rows have an empty
        // kept list and rely on the factory making them without entries; their two members appear
        // only in first.
        for (std::size_t i = 0; i < made.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(row.kept[i], made[i] == first[i]);
        }
        ExpectSameValues(*stored, *read);

        // Everything is the reader's own now, so a second read updates every member in place.
        ASSERT_TRUE(read->DeSerializeFrom(document));
        // Compares the addresses one by one, so a single replaced member is enough to fail.
        EXPECT_EQ(first, row.members(*read));
        ExpectSameValues(*stored, *read);
    }
    // Comes after all the reads, to show that none of them changed the shared instances that
    // factory-made objects borrow. The average of 2.0 and 3.0 must still be 2.5.
    EXPECT_EQ(2.0, TFunction<&FL::Identity>::GetInstance()->Evaluate(2.0));
    EXPECT_EQ(2.5, TBinaryFunction<&FL::Average>::GetInstance()->Evaluate(2.0, 3.0));
}

TEST(MathRoundTripTest, ClonesOwnCopiesOfBorrowedMembers)
{
    for (Row const& row : kRows)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ITypeSerializable> const made = CreateRegistered(row.classId, row.interfaceId);
        std::unique_ptr<ITypeSerializable> const stored(row.makeStored());
        // Clones both states, the object as the factory makes it and the filled sample. A
        // factory-made aggregate has no members, so only its identifier and values are compared.
        for (ITypeSerializable const* const original : {made.get(), stored.get()})
        {
            std::unique_ptr<ITypeSerializable> clone;
            // Clone is reached through the three interfaces, tried in turn. The last cast is to a
            // reference, so an object with none of them throws std::bad_cast and no null is
            // followed.
            if (auto const* const constant = dynamic_cast<IConstant const*>(original))
                clone.reset(constant->Clone());
            else if (auto const* const function = dynamic_cast<IFunction const*>(original))
                clone.reset(function->Clone());
            else
                clone.reset(dynamic_cast<IBinaryFunction const&>(*original).Clone());
            EXPECT_STREQ(row.classId, clone->GetClassGUID());
            Members const originalMembers = row.members(*original);
            Members const cloneMembers = row.members(*clone);
            ASSERT_EQ(originalMembers.size(), cloneMembers.size());
            // Original and clone are both alive here, so different addresses mean that the clone
            // does not share the member at that position.
            for (std::size_t i = 0; i < originalMembers.size(); ++i)
                EXPECT_NE(originalMembers[i], cloneMembers[i]);
            ExpectSameValues(*original, *clone);
        }
    }
}
}
}
