/*
 * Exercises an in-memory data object that stores values by name together with their kind, and that
 * turns its content into a flat list and back. The list holds a count under "ItemsCount" and, for
 * each zero-based index, a name under "ItemName" plus the index and a cell object under "Item"
 * plus the index. The round-trip tests let the class write this layout, while CContent builds it
 * by hand so that a count, name or cell can be absent or malformed. A successful read replaces
 * what the target held; a damaged list yields its leading complete items and the result false.
 */
#include "Vela/Serialization/CMemDataObject.h"

#include "EveryKindRecord.h"
#include "Vela/Serialization/CDataBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Serialization::CDataBuffer;
using Vela::Serialization::CMemDataObject;
using namespace Vela::Serialization::Testing;

// Values each kind keeps exactly in memory, and a null string.
CEveryKind const kEveryKind{1, 0.5f, -6.5, "Stereo", true};

TEST(CMemDataObjectTest, ValuesAreReadOnlyAsTheKindTheyWereWritten)
{
    CMemDataObject object;
    ASSERT_TRUE(object.WriteInt("Count", 3));
    std::int32_t count = 0;
    EXPECT_TRUE(object.ReadInt("Count", count));
    EXPECT_EQ(3, count);
    // The -1.0 shows that a read as the wrong kind leaves the output untouched besides returning
    // false: the stored int is not widened to a double.
    double asDouble = -1.0;
    EXPECT_FALSE(object.ReadDouble("Count", asDouble));
    EXPECT_EQ(-1.0, asDouble);
    // Names are matched by case, and a null name is refused both for reading and for writing.
    EXPECT_FALSE(object.ReadInt("count", count));
    EXPECT_FALSE(object.ReadInt(nullptr, count));
    EXPECT_FALSE(object.WriteInt(nullptr, count));
}

TEST(CMemDataObjectTest, WritingANameAgainReplacesItsValueAndKind)
{
    CMemDataObject child;
    child.WriteBool("On", true);
    CMemDataObject object;
    ASSERT_TRUE(object.WriteObject("State", child));
    // The text takes over the entry of the child object, so the count stays 1 and the name can no
    // longer be read as an object.
    ASSERT_TRUE(object.WriteString("State", "text"));
    EXPECT_EQ(1u, object.GetCount());
    EXPECT_EQ("text", ReadText(object, "State"));
    CMemDataObject read;
    EXPECT_FALSE(object.ReadObject("State", read));

    EXPECT_TRUE(object.RemoveValue("State"));
    EXPECT_FALSE(object.HasValue("State"));
    // Removing an absent name also returns true, so the result does not tell whether a value was
    // there.
    EXPECT_TRUE(object.RemoveValue("State"));
}

TEST(CMemDataObjectTest, ContentRoundTripKeepsEveryValueAndKind)
{
    CMemDataObject source;
    FillWithEveryKind(source, kEveryKind);
    CMemDataObject stream;
    ASSERT_TRUE(source.WriteContentTo(stream));
    std::int32_t itemsCount = 0;
    EXPECT_TRUE(stream.ReadInt("ItemsCount", itemsCount));
    EXPECT_EQ(9, itemsCount);
    EXPECT_TRUE(stream.HasValue("ItemName8"));
    EXPECT_TRUE(stream.HasValue("Item8"));

    CMemDataObject copy;
    // This entry has to vanish: if reading merged into the existing content, the count below would
    // be 10 instead of 9.
    copy.WriteInt("Stale", 1);
    ASSERT_TRUE(copy.ReadContentFrom(stream));
    EXPECT_FALSE(copy.HasValue("Stale"));
    EXPECT_EQ(9u, copy.GetCount());
    ExpectEveryKind(copy, kEveryKind);
}

TEST(CMemDataObjectTest, EmptyObjectWritesOnlyItsCountAndReadsBackEmpty)
{
    CMemDataObject const empty;
    CMemDataObject stream;
    ASSERT_TRUE(empty.SerializeTo(stream));
    // The single entry is the item count itself.
    EXPECT_EQ(1u, stream.GetCount());
    CMemDataObject copy;
    copy.WriteInt("Stale", 1);
    EXPECT_TRUE(copy.DeSerializeFrom(stream));
    EXPECT_EQ(0u, copy.GetCount());
}

// Content written by hand: the count, then each item's name and cell.
class CContent
{
public:
    // The count is taken as given and never compared with the items added later, which allows
    // cases such as a count of 5 over two items.
    explicit CContent(std::int32_t count) { stream.WriteInt("ItemsCount", count); }
    CContent& Name(int index, char const* name)
    {
        stream.WriteString(("ItemName" + std::to_string(index)).c_str(), name);
        return *this;
    }
    CContent& Int(int index, std::int32_t value)
    {
        CDataBuffer cell;
        cell.SetInt(value);
        stream.WriteObject(("Item" + std::to_string(index)).c_str(), cell);
        return *this;
    }
    // Writes the cell's fields directly instead of through CDataBuffer: the type says string, but
    // the two value bytes carry no terminating NUL.
    CContent& BadText(int index)
    {
        CMemDataObject cell;
        cell.WriteInt("type", CDataBuffer::kString);
        unsigned char const noNul[] = {'a', 'b'};
        cell.WriteBinary("value", noNul, 2);
        stream.WriteObject(("Item" + std::to_string(index)).c_str(), cell);
        return *this;
    }
    CMemDataObject stream;
};

std::int32_t IntOf(CMemDataObject const& object, char const* name)
{
    // The -1 remains when the name is absent or holds another kind; no item in these tests stores
    // that number.
    std::int32_t value = -1;
    object.ReadInt(name, value);
    return value;
}

TEST(CMemDataObjectTest, DamagedContentKeepsTheCompleteItemsAndReportsFalse)
{
    struct Case
    {
        char const* what;
        std::int32_t count;
        void (*fill)(CContent&);
        bool read;
        std::size_t entries;
    };
    Case const cases[] = {
        {"second name missing", 2, [](CContent& c) { c.Name(0, "a").Int(0, 1).Int(1, 2); }, false, 1},
        {"second item missing", 2, [](CContent& c) { c.Name(0, "a").Int(0, 1).Name(1, "b"); }, false, 1},
        {"text item without NUL", 2, [](CContent& c) { c.Name(0, "a").Int(0, 1).Name(1, "b").BadText(1); }, false, 1},
        {"count beyond the items", 5, [](CContent& c) { c.Name(0, "a").Int(0, 1).Name(1, "b").Int(1, 2); }, false, 2},
        // A hostile count must not make the reader walk two billion absent numbers.
        {"count of 2^31 - 1", std::numeric_limits<std::int32_t>::max(), [](CContent& c) { c.Name(0, "a").Int(0, 1); },
         false, 1},
        {"negative count", -3, [](CContent& c) { c.Name(0, "a").Int(0, 1); }, false, 0},
        {"zero count", 0, [](CContent& c) { c.Name(0, "a").Int(0, 1); }, true, 0},
        {"null name", 1, [](CContent& c) { c.Name(0, nullptr).Int(0, 1); }, false, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CContent content(c.count);
        c.fill(content);
        CMemDataObject object;
        EXPECT_EQ(c.read, object.ReadContentFrom(content.stream));
        EXPECT_EQ(c.entries, object.GetCount());
        // Wherever entries survive, item 0 is the complete pair "a" and 1, so it must be among
        // them.
        if (c.entries > 0)
        {
            EXPECT_EQ(1, IntOf(object, "a"));
        }
    }
}

TEST(CMemDataObjectTest, MissingCountReadsNothingAndReportsFalse)
{
    CContent content(1);
    content.Name(0, "a").Int(0, 1);
    content.stream.RemoveValue("ItemsCount");
    CMemDataObject object;
    EXPECT_FALSE(object.ReadContentFrom(content.stream));
    EXPECT_EQ(0u, object.GetCount());
}

TEST(CMemDataObjectTest, DuplicateNamesKeepTheFirstItem)
{
    CContent content(2);
    content.Name(0, "Gain").Int(0, 10).Name(1, "Gain").Int(1, 20);
    CMemDataObject object;
    // A repeated name is not damage: the read succeeds, but the second item is dropped, unlike a
    // second write to an object, which replaces the value.
    EXPECT_TRUE(object.ReadContentFrom(content.stream));
    EXPECT_EQ(1u, object.GetCount());
    EXPECT_EQ(10, IntOf(object, "Gain"));
}
}
}
