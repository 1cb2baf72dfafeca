/*
 * Checks the aggregates of functions: operations that fold their entries' values into one, and the
 * composition that passes x through its entries in turn. The helpers build owning aggregates and
 * stored lists, including lists whose count does not match their items. The tests then follow the
 * entries through evaluation, resizing, cloning, storing and reading, and count living fakes to
 * see who deleted what. Two rules recur: a read leaves the aggregate owning its entries, and a
 * failed read empties it unless the stream is incremental.
 */
#include "Vela/Math/TNFunctionsAggregate.h"

#include "CFakeFunction.h"
#include "MathTestSupport.h"

#include "Support/CAllocationCounter.h"
#include "Support/CIncrementalView.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/CFunctionsCombination.h"
#include "Vela/Math/CFunctionsComposition.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"
#include "Vela/Math/TFunctionsOperation.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CTypeSerializer.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Math::Testing::WriteThroughXmlText;
namespace FL = Vela::Math::FunctionsLibrary;
namespace ClassGuid = Vela::Runtime::ClassGuid;
using namespace Vela::Math;
using namespace Vela::Serialization;
using CAggregate = Vela::Math::TNFunctionsAggregate<IFunction>;
using CSum = Vela::Math::TFunctionsOperation<&FL::Sum>;
using CDifference = Vela::Math::TFunctionsOperation<&FL::Difference>;
using CProduct = Vela::Math::TFunctionsOperation<&FL::Product>;
using CDivision = Vela::Math::TFunctionsOperation<&FL::Division>;
using CSquare = Vela::Math::TFunction<&FL::Square>;
using CNegate = Vela::Math::TFunction<&FL::Negate>;

// The aggregate, owning the entries given (null stays null).
std::unique_ptr<CAggregate> Owning(CAggregate* aggregate, std::initializer_list<IFunction const*> entries)
{
    // Ownership and count come before the entries: SetFunction fills slots that SetCount has made.
    // The aggregate takes over the entries and the returned pointer the aggregate, so callers can
    // pass new objects for both.
    aggregate->SetOwnership(1);
    aggregate->SetCount(static_cast<int>(entries.size()));
    int index = 0;
    for (IFunction const* const entry : entries)
        aggregate->SetFunction(index++, entry);
    return std::unique_ptr<CAggregate>(aggregate);
}

// A function that gives the value at every x. The caller has to hand it to an owner, as Owning
// does.
IFunction const* Value(double value)
{
    return new CConstantFunction(value);
}

// "functions" holding "itemCount" as given and, when typeId is not null, "item0" of that class.
void WriteList(CMemDataObject& stream, std::int32_t count, char const* typeId)
{
    CMemDataObject list;
    // The count is written as given and at most one item follows, so a count of 2 makes a list
    // whose "item1" is missing.
    list.WriteInt("itemCount", count);
    if (typeId != nullptr)
    {
        CMemDataObject item;
        item.WriteBool("isNull", false);
        item.WriteString("type", typeId);
        list.WriteObject("item0", item);
    }
    stream.WriteObject("functions", list);
}

// What a typed record says of itself: "isNull" and "type".
class CRecordHeader final : public Vela::Serialization::IDeSerialize
{
public:
    // Reports success even when a field is absent, so that a null record, which has no type, does
    // not stop the reading of the list around it.
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        stream.ReadBool("isNull", isNull);
        char* text = nullptr;
        // ReadString hands over an array that the caller has to free, hence the unique_ptr to
        // char[].
        if (stream.ReadString("type", text))
            type.reset(text);
        return true;
    }

    bool isNull = false;
    std::unique_ptr<char[]> type;
};

// The stored list: its count and the headers of its first two items.
class CListHeaders final : public Vela::Serialization::IDeSerialize
{
public:
    // Stops at the first part that cannot be read; items after it keep their initial state.
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        return stream.ReadInt("itemCount", count) && stream.ReadObject("item0", items[0]) &&
               stream.ReadObject("item1", items[1]);
    }

    // -1 is no count a list can have, so it shows that nothing was read.
    std::int32_t count = -1;
    CRecordHeader items[2];
};

class TNFunctionsAggregateTest : public ::testing::Test
{
protected:
    // The locals of the test body are gone by now, so a fake still counted has been leaked by its
    // owner.
    void TearDown() override { EXPECT_EQ(0, CFakeFunction::s_Living); }
};

// Folding from the left means (10 - 3) - 2 = 5, where 10 - (3 - 2) would be 9, and (100 / 5) / 2 =
// 10, where the other grouping would give 40. The chain applies its first entry first: Square then
// Negate makes -9 of 3, Negate then Square makes 9. A chain without entries returns x itself, an
// operation without entries 0.
TEST_F(TNFunctionsAggregateTest, OperationsFoldFromTheLeftAndTheChainAppliesItsEntriesInOrder)
{
    struct Case
    {
        char const* name;
        std::unique_ptr<CAggregate> aggregate;
        double x;
        double value;
    };
    Case const cases[] = {
        {"Difference [10, 3, 2]", Owning(new CDifference, {Value(10), Value(3), Value(2)}), 0.0, 5.0},
        {"Division [100, 5, 2]", Owning(new CDivision, {Value(100), Value(5), Value(2)}), 0.0, 10.0},
        // A null first entry counts as 0; later null entries are skipped.
        {"Product [null, 3]", Owning(new CProduct, {nullptr, Value(3)}), 0.0, 0.0},
        {"Sum [null, 3]", Owning(new CSum, {nullptr, Value(3)}), 0.0, 3.0},
        {"Difference [null, 3]", Owning(new CDifference, {nullptr, Value(3)}), 0.0, -3.0},
        {"Division [4, null, 2]", Owning(new CDivision, {Value(4), nullptr, Value(2)}), 0.0, 2.0},
        {"chain [Square, Negate]", Owning(new CFunctionsComposition, {new CSquare, new CNegate}), 3.0, -9.0},
        {"chain [Negate, Square]", Owning(new CFunctionsComposition, {new CNegate, new CSquare}), 3.0, 9.0},
        {"chain [null, Square]", Owning(new CFunctionsComposition, {nullptr, new CSquare}), 3.0, 9.0},
        {"empty Sum", Owning(new CSum, {}), 7.0, 0.0},
        {"empty Difference", Owning(new CDifference, {}), 7.0, 0.0},
        {"empty Product", Owning(new CProduct, {}), 7.0, 0.0},
        {"empty Division", Owning(new CDivision, {}), 7.0, 0.0},
        {"empty chain", Owning(new CFunctionsComposition, {}), 7.0, 7.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.aggregate->Evaluate(c.x));
        // The rows with null entries go through this too, so a clone must keep a null in its
        // place: Product [null, 3] without it would give 3 and not 0.
        std::unique_ptr<IFunction> const clone(c.aggregate->Clone());
        EXPECT_EQ(c.value, clone->Evaluate(c.x));
    }
}

// Runs the same steps twice, once with the aggregate owning its entries and once borrowing them.
TEST_F(TNFunctionsAggregateTest, SetCountDeletesDroppedEntriesOnlyWhenOwningAndAddsNullEntries)
{
    for (std::int32_t const ownership : {1, 0})
    {
        SCOPED_TRACE(ownership);
        std::unique_ptr<CFakeFunction> functions[] = {std::make_unique<CFakeFunction>(1.0),
                                                      std::make_unique<CFakeFunction>(2.0),
                                                      std::make_unique<CFakeFunction>(3.0)};
        {
            CSum sum(0, ownership);
            sum.SetCount(3);
            ASSERT_EQ(3, sum.GetCount());
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_EQ(nullptr, sum.GetFunction(i));
                sum.SetFunction(i, functions[i].get());
            }
            // The aggregate is now the owner, so the array has to let go or the functions would be
            // deleted twice. When borrowing, the array stays the owner.
            if (ownership == 1)
            {
                for (std::unique_ptr<CFakeFunction>& function : functions)
                    function.release();
            }
            sum.SetCount(2);
            // Dropping the third entry deletes it if owned, leaving 2 + 1 = 3, and leaves all
            // three alive if borrowed.
            EXPECT_EQ(3, CFakeFunction::s_Living + (ownership == 1 ? 1 : 0));
            // The third slot's storage is kept; it must not bring the dropped entry back.
            sum.SetCount(3);
            EXPECT_EQ(nullptr, sum.GetFunction(2));
            sum.SetCount(1);
            // Shrinking from three slots, the last of them null, to one deletes the second
            // function as well when owning.
            EXPECT_EQ(ownership == 1 ? 1 : 3, CFakeFunction::s_Living);
            EXPECT_EQ(1.0, sum.Evaluate(0.0));
        }
        // The inner block has destroyed the aggregate: it took its last owned entry along, but
        // none of the borrowed ones.
        EXPECT_EQ(ownership == 1 ? 0 : 3, CFakeFunction::s_Living);
    }
}

// The copy cannot rely on the lifetime of functions it does not own, so it clones them and owns
// the clones even though its source only borrows.
TEST_F(TNFunctionsAggregateTest, CloneOfABorrowingAggregateOwnsClones)
{
    CFakeFunction first(2.0);
    CFakeFunction second(5.0);
    CProduct product(2, 0);
    product.SetFunction(0, &first);
    product.SetFunction(1, &second);
    {
        std::unique_ptr<CAggregate> const copy(product.CloneAggregate());
        EXPECT_EQ(1, copy->GetOwnership());
        EXPECT_NE(&first, copy->GetFunction(0));
        // The two locals and their two clones. Once the copy is gone the count must fall back to
        // the locals.
        EXPECT_EQ(4, CFakeFunction::s_Living);
        EXPECT_EQ(10.0, copy->Evaluate(0.0));
    }
    EXPECT_EQ(2, CFakeFunction::s_Living);
}

// A null entry keeps its place in the list through XML text, so the entries after it would keep
// theirs.
TEST_F(TNFunctionsAggregateTest, NullEntryIsWrittenAsANullRecordAndReadBack)
{
    auto const stored = Owning(new CFunctionsComposition, {new CSquare, nullptr});
    CXmlDataObject document("Preset");
    ASSERT_TRUE(WriteThroughXmlText(*stored, document));
    CListHeaders headers;
    // The raw records are checked before the aggregate reads them, so a fault in writing is told
    // apart from one in reading.
    ASSERT_TRUE(document.ReadObject("functions", headers));
    EXPECT_EQ(2, headers.count);
    EXPECT_FALSE(headers.items[0].isNull);
    EXPECT_STREQ(ClassGuid::TFunctionSquare, headers.items[0].type.get());
    EXPECT_TRUE(headers.items[1].isNull);
    // A null record carries no class id, just the mark.
    EXPECT_EQ(nullptr, headers.items[1].type);

    CFunctionsComposition read;
    ASSERT_TRUE(read.DeSerializeFrom(document));
    ASSERT_EQ(2, read.GetCount());
    ASSERT_NE(nullptr, read.GetFunction(0));
    EXPECT_STREQ(ClassGuid::TFunctionSquare, read.GetFunction(0)->GetClassGUID());
    EXPECT_EQ(nullptr, read.GetFunction(1));
    EXPECT_EQ(1, read.GetOwnership());
}

TEST_F(TNFunctionsAggregateTest, OwnedEntryOfTheStoredClassIsReadInPlaceAndBorrowedEntriesAreLeftAlone)
{
    CMemDataObject squareList;
    auto const square = Owning(new CSum, {new CSquare});
    ASSERT_TRUE(square->SerializeTo(squareList));
    CMemDataObject negateList;
    auto const negate = Owning(new CSum, {new CNegate});
    ASSERT_TRUE(negate->SerializeTo(negateList));

    CFakeFunction borrowed(1.0);
    struct Case
    {
        char const* name;
        CMemDataObject const& stream;
        std::int32_t ownership;
        // Whether the object in the slot survives the read. It does when it is owned and the
        // stored class is its own; otherwise a new object of the stored class takes its place.
        bool kept;
        char const* classId;
    };
    Case const cases[] = {
        {"owned, same class", squareList, 1, true, ClassGuid::TFunctionSquare},
        {"owned, other class", negateList, 1, false, ClassGuid::TFunctionNegate},
        {"borrowed", squareList, 0, false, ClassGuid::TFunctionSquare},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An owned entry is made anew for each row because the aggregate deletes it; the borrowed
        // fake serves its row from the stack.
        IFunction const* const before = c.ownership == 1 ? static_cast<IFunction const*>(new CSquare) : &borrowed;
        CSum sum(1, c.ownership);
        sum.SetFunction(0, before);
        ASSERT_TRUE(sum.DeSerializeFrom(c.stream));
        EXPECT_EQ(c.kept, before == sum.GetFunction(0));
        EXPECT_STREQ(c.classId, sum.GetFunction(0)->GetClassGUID());
        // Reading makes the aggregate an owner even if it borrowed before, which is why the
        // borrowed entry may not stay in its slot.
        EXPECT_EQ(1, sum.GetOwnership());
        // This is the local fake, which neither the read nor the new ownership may delete.
        EXPECT_EQ(1, CFakeFunction::s_Living);
    }
}

TEST_F(TNFunctionsAggregateTest, FailedReadEmptiesTheAggregateUnlessTheStreamIsIncremental)
{
    CMemDataObject unknownClass;
    // The single item names a class that cannot be made.
    WriteList(unknownClass, 1, "{00000000-0000-0000-0000-000000000000}");
    // A known item before the failure: the object made for it must go too.
    CMemDataObject missingItem;
    WriteList(missingItem, 2, ClassGuid::TFunctionSquare);
    CMemDataObject negativeCount;
    WriteList(negativeCount, -1, nullptr);
    CMemDataObject noList;
    // The views show the same stored lists, so just the kind of stream differs between the rows
    // that fail and those that succeed.
    Vela::Testing::CIncrementalView const incrementalUnknown(unknownClass);
    Vela::Testing::CIncrementalView const incrementalNegative(negativeCount);
    struct Case
    {
        char const* name;
        IReadDataStream const& stream;
        bool result;
        // How many entries remain: none after a failure, both of the original two after an
        // incremental read that could not use the list.
        int count;
    };
    Case const cases[] = {
        {"unknown class", unknownClass, false, 0},
        {"missing item", missingItem, false, 0},
        {"negative count", negativeCount, false, 0},
        {"no list", noList, false, 0},
        {"unknown class, incremental", incrementalUnknown, true, 2},
        {"negative count, incremental", incrementalNegative, true, 2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto const sum = Owning(new CSum, {new CFakeFunction(1.0), new CFakeFunction(2.0)});
        EXPECT_EQ(c.result, sum->DeSerializeFrom(c.stream));
        EXPECT_EQ(c.count, sum->GetCount());
        // Entries and living fakes must agree: emptying the aggregate has to delete the fakes, and
        // keeping it must not lose one.
        EXPECT_EQ(c.count, CFakeFunction::s_Living);
        // The kept fakes sum to 1 + 2 = 3; an empty Sum gives 0.
        EXPECT_EQ(c.count == 0 ? 0.0 : 3.0, sum->Evaluate(0.0));
    }
}

TEST_F(TNFunctionsAggregateTest, HugeStoredCountCostsNoLargeAllocation)
{
    CMemDataObject stream;
    // Promises 2147483647 entries but stores just "item0", so the read ends at the missing
    // "item1". The count in a stream must not decide how much is allocated before the items are
    // found.
    WriteList(stream, std::numeric_limits<std::int32_t>::max(), ClassGuid::TFunctionSquare);
    CSum sum;
    long allocations = 0;
    {
        Vela::Testing::CAllocationCounter const counter;
        EXPECT_FALSE(sum.DeSerializeFrom(stream));
        // Taken inside the block, while the counter is still alive.
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, sum.GetCount());
    // A handful for the readers of the two items looked at and the texts of their names.
    EXPECT_LT(allocations, 50);
}

// An incremental read updates what is already there, but a borrowing aggregate may not change
// functions that belong to others. It therefore has to work on copies, which it then owns.
TEST_F(TNFunctionsAggregateTest, IncrementalReadUpdatesCopiesAndNeverTheBorrowedFunctions)
{
    CFakeFunction borrowed(4.0);
    CMemDataObject list;
    auto const square = Owning(new CSum, {new CSquare});
    ASSERT_TRUE(square->SerializeTo(list));
    Vela::Testing::CIncrementalView const incremental(list);

    CSum sum(2, 0);
    sum.SetFunction(0, &borrowed);
    // The same borrowed function sits in both slots, so taking the slots over by ownership alone
    // would delete it twice.
    sum.SetFunction(1, &borrowed);
    ASSERT_TRUE(sum.DeSerializeFrom(incremental));
    // The stored list has one entry, so the second slot is dropped.
    ASSERT_EQ(1, sum.GetCount());
    EXPECT_STREQ(ClassGuid::TFunctionSquare, sum.GetFunction(0)->GetClassGUID());
    EXPECT_EQ(1, sum.GetOwnership());
    // Just the local is left; copies made of it for the read must be gone as well.
    EXPECT_EQ(1, CFakeFunction::s_Living);
}

TEST_F(TNFunctionsAggregateTest, EvaluationAllocatesNothing)
{
    // The null entry is part of the check, as skipping it must not allocate either.
    auto const sum = Owning(new CSum, {new CSquare, nullptr, Value(2.0)});
    auto const chain = Owning(new CFunctionsComposition, {new CNegate, sum->Clone()});
    Vela::Math::CFunctionsCombination const combination(chain->Clone(), new CSquare,
                                                        new Vela::Math::TBinaryFunction<&FL::Sum>, 1);
    double value = 0.0;
    // Created after all the objects are built, so that just the evaluations are counted.
    Vela::Testing::CAllocationCounter const counter;
    // Steps of 0.5 are exact in binary, which makes nine points. Each adds (x² + 2) for the sum,
    // the same for the chain and (2x² + 2) for the combination, in total 4 · 15 + 9 · 6 = 114.
    for (double x = -2.0; x <= 2.0; x += 0.5)
        value += sum->Evaluate(x) + chain->Evaluate(x) + combination.Evaluate(x);
    EXPECT_EQ(0, counter.GetCount());
    EXPECT_NE(0.0, value);
}
}
}
