/*
 * Checks how a dynamic vector is read back from an item count and numbered elements, in both
 * complete and incremental streams. Store writes the records, Fill gives the vector recognisable
 * old content, and Values turns the result into a plain vector to compare. A complete stream must
 * supply a valid count and every element, while an incremental one may leave elements out. The
 * last test pairs the reader with the vector serializer for plain doubles.
 */
#include "Vela/Serialization/TDynamicVectorDeSerializer.h"

#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"
#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/TVectorSerializer.h"

#include "Support/CIncrementalView.h"

#include "CNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

using CNumbers = Vela::Core::TDynamicVector<CNumber, Vela::Core::CStepGrowthStrategy, Vela::Core::TEqualOperatorCopier>;
using CNumbersReader = TDynamicVectorDeSerializer<CNumbers>;

// "itemCount" as given (none when absent) and the elements 10, 20, ... of the indices given.
void Store(CMemDataObject& stream, bool withCount, std::int32_t count, std::vector<int> const& indices)
{
    if (withCount)
        stream.WriteInt("itemCount", count);
    for (int const i : indices)
    {
        CNumber number;
        number.value = 10 * (i + 1);
        stream.WriteObject(("item" + std::to_string(i)).c_str(), number);
    }
}

// Element i gets the value i, so old content such as 0, 1, 2 can't be mistaken for stored values,
// which start at 10.
void Fill(CNumbers& numbers, int count)
{
    numbers.SetCount(count, true);
    for (int i = 0; i < count; ++i)
        numbers.GetData()[i].value = i;
}

std::vector<int> Values(CNumbers const& numbers)
{
    std::vector<int> values;
    for (int i = 0; i < numbers.GetCount(); ++i)
        values.push_back(numbers.GetData()[i].value);
    return values;
}

TEST(TDynamicVectorDeSerializerTest, ListTakesTheStoredCountAndEveryElement)
{
    CMemDataObject stored;
    Store(stored, true, 3, {0, 1, 2});
    // Lengths below, at and above the stored count of 3: the vector must grow from 0 and 2, stay
    // at 3, and drop two elements from 5.
    for (int const length : {0, 2, 3, 5})
    {
        SCOPED_TRACE(length);
        CNumbers numbers;
        Fill(numbers, length);
        EXPECT_TRUE(CNumbersReader(numbers, "item").DeSerializeFrom(stored));
        EXPECT_EQ((std::vector<int>{10, 20, 30}), Values(numbers));
    }
}

TEST(TDynamicVectorDeSerializerTest, AbsentCountFailsACompleteStreamButAnIncrementalOneKeepsTheLengthAndReadsOn)
{
    CMemDataObject stored;
    Store(stored, false, 0, {1, 5});
    Vela::Testing::CIncrementalView const incremental(stored);
    struct Case
    {
        char const* name;
        IReadDataStream const* stream;
        std::vector<int> values;
    };
    // Both reads fail for want of a count. The complete one stops before any element; the
    // incremental one keeps length 3, reads item1 as 10 * (1 + 1) = 20 and ignores item5, which
    // lies past the end.
    Case const cases[] = {
        {"complete", &stored, {0, 1, 2}},
        {"incremental", &incremental, {0, 20, 2}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CNumbers numbers;
        Fill(numbers, 3);
        EXPECT_FALSE(CNumbersReader(numbers, "item").DeSerializeFrom(*c.stream));
        EXPECT_EQ(c.values, Values(numbers));
    }
}

TEST(TDynamicVectorDeSerializerTest, NegativeCountFailsAtOnceAndTouchesNothing)
{
    CMemDataObject stored;
    // Elements 0 and 1 are stored too, so a reader that went on past the negative count would
    // leave 10 and 20 in the vector.
    Store(stored, true, -2, {0, 1});
    Vela::Testing::CIncrementalView const incremental(stored);
    for (IReadDataStream const* const stream :
         {static_cast<IReadDataStream const*>(&stored), static_cast<IReadDataStream const*>(&incremental)})
    {
        SCOPED_TRACE(stream == &stored ? "complete" : "incremental");
        CNumbers numbers;
        Fill(numbers, 3);
        EXPECT_FALSE(CNumbersReader(numbers, "item").DeSerializeFrom(*stream));
        EXPECT_EQ((std::vector<int>{0, 1, 2}), Values(numbers));
    }
}

TEST(TDynamicVectorDeSerializerTest, CompleteStreamGrowsByTheElementsFoundAndStopsAtTheFirstMissingOne)
{
    struct Case
    {
        char const* name;
        std::int32_t count;
        std::vector<int> stored;
        std::vector<int> values;
    };
    // The vector starts empty and grows by one element before that element is read, so each result
    // ends in a -1 that no record supplied. With the gap, item0 gives 10, item1 is missing, and
    // items 2 and 3 are not reached.
    Case const cases[] = {
        // Only the elements actually stored are ever made room for.
        {"huge count", std::numeric_limits<std::int32_t>::max(), {0, 1}, {10, 20, -1}},
        {"gap", 4, {0, 2, 3}, {10, -1}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stored;
        Store(stored, true, c.count, c.stored);
        CNumbers numbers;
        EXPECT_FALSE(CNumbersReader(numbers, "item").DeSerializeFrom(stored));
        EXPECT_EQ(c.values, Values(numbers));
    }
}

TEST(TDynamicVectorDeSerializerTest, IncrementalStreamResizesFirstAndAMissingElementIsNoFailure)
{
    // Holds only the new count and item3. The length grows from 2 to 4, elements 0 and 1 keep
    // their values, the new element 2 stays at -1, and element 3 becomes 70.
    CIncrementalMemDataObject difference(nullptr, true);
    ASSERT_TRUE(difference.WriteInt("itemCount", 4));
    CNumber changed;
    changed.value = 70;
    ASSERT_TRUE(difference.WriteObject("item3", changed));

    CNumbers numbers;
    Fill(numbers, 2);
    EXPECT_TRUE(CNumbersReader(numbers, "item").DeSerializeFrom(difference));
    EXPECT_EQ((std::vector<int>{0, 1, -1, 70}), Values(numbers));
}

TEST(TDynamicVectorDeSerializerTest, CountOutsideTheOwnersBoundsIsRefusedAndTouchesNothing)
{
    struct Case
    {
        std::int32_t count;
        bool refused;
    };
    Case const cases[] = {
        {1, true}, {2, false}, {4, false}, {5, true}, {std::numeric_limits<std::int32_t>::max(), true}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.count);
        CMemDataObject stored;
        Store(stored, true, c.count, {0, 1});
        CNumbers numbers;
        Fill(numbers, 3);
        CNumbersReader reader(numbers, "item", 2, 4);
        bool const read = reader.DeSerializeFrom(stored);
        EXPECT_EQ(c.refused, reader.IsCountRefused());
        // Refusal and failure differ: count 4 lies within the bounds 2 to 4, yet its read fails
        // because only items 0 and 1 are stored.
        EXPECT_EQ(c.count == 2, read);
        if (c.refused)
        {
            EXPECT_EQ((std::vector<int>{0, 1, 2}), Values(numbers));
        }
    }
}

TEST(TDynamicVectorDeSerializerTest, ListsOfDoublesTravelAsPlainDoubles)
{
    using CDoubles =
        Vela::Core::TDynamicVector<double, Vela::Core::CStepGrowthStrategy, Vela::Core::TEqualOperatorCopier>;
    CDoubles written;
    written.SetCount(40, true);
    for (int i = 0; i < 40; ++i)
        written.GetData()[i] = i * 0.5;
    CMemDataObject stored;
    ASSERT_TRUE(TVectorSerializer<CDoubles>(written, "value").SerializeTo(stored));
    // Reads one element straight from the stream as a double, under prefix plus index, which shows
    // that it is not wrapped in an object: 39 * 0.5 = 19.5. Multiples of a half are exact in
    // binary, so comparing for equality works.
    double element = 0.0;
    EXPECT_TRUE(stored.ReadDouble("value39", element));
    EXPECT_EQ(19.5, element);

    CDoubles read;
    ASSERT_TRUE(TDynamicVectorDeSerializer<CDoubles>(read, "value").DeSerializeFrom(stored));
    ASSERT_EQ(40, read.GetCount());
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(i * 0.5, read.GetData()[i]);
}
}
}
