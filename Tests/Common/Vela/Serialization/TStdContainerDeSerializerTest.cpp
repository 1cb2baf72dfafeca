/*
 * Exercises reading a std::list from a stream that holds a count and numbered children under a
 * shared prefix. Elements already in the list are overwritten by position, further ones are
 * appended and surplus ones removed. The first table uses plain numbers and streams with
 * deliberate gaps, to fix what is left after a failed or partial read. The second uses elements
 * that point to heap objects, where a count of living shapes shows whether dropped elements
 * released theirs.
 */
#include "Vela/Serialization/TStdContainerDeSerializer.h"

#include "CountedShapes.h"
#include "Support/CIncrementalView.h"
#include "Support/CReadStreamView.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CTypeSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;
using namespace Vela::Serialization::Testing;

using CNumber = TSerializableNamedValue<int>;
using CNumbers = std::list<CNumber>;

// A list of count elements named e0, e1... holding 0, 1...
CNumbers Existing(int count)
{
    CNumbers list;
    for (int i = 0; i < count; ++i)
        list.emplace_back(("e" + std::to_string(i)).c_str(), i);
    return list;
}

// A stored list: the count when there is one, and the elements at the indices given, element
// i named si and holding 10 * (i + 1).
void Store(CMemDataObject& stream, std::optional<std::int32_t> count, std::vector<int> const& present)
{
    // The count and the children are independent, so a stream can claim more or fewer elements
    // than it holds. A count of 3 with present {0, 2} gives pCount=3, p0 as s0 with 10 and p2 as
    // s2 with 30, and no p1.
    if (count)
        stream.WriteInt("pCount", *count);
    for (int i : present)
        stream.WriteObject(("p" + std::to_string(i)).c_str(), CNumber(("s" + std::to_string(i)).c_str(), 10 * (i + 1)));
}

std::vector<std::string> Contents(CNumbers const& list)
{
    std::vector<std::string> contents;
    // An element that was appended but found nothing to read shows up as "=0", with an empty name.
    for (CNumber const& element : list)
        contents.push_back(element.name.GetString() + std::string("=") + std::to_string(element.value));
    return contents;
}

// Forwards a complete stream and counts the child objects asked for.
class CCountingView final : public Vela::Testing::CReadStreamView
{
public:
    using CReadStreamView::CReadStreamView;

    bool IsIncremental() const override { return false; }
    bool ReadObject(char const* name, IDeSerialize& object) const override
    {
        ++objectReads;
        return CReadStreamView::ReadObject(name, object);
    }

    // Mutable because ReadObject is const in the stream interface, yet has to count its calls.
    mutable int objectReads = 0;
};

TEST(TStdContainerDeSerializerTest, ElementsAreMatchedByPositionAndTheStoredCountShapesTheList)
{
    // Growing the list to this count before reading would need over two billion nodes, so the case
    // using it relies on elements being added one at a time.
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        char const* name;
        int existing;
        // An absent count is distinct from a count of 0: the first writes no pCount entry, the
        // second writes one that empties the list.
        std::optional<std::int32_t> count;
        std::vector<int> present;
        bool incremental;
        bool read;
        std::vector<std::string> contents;
    };
    // Take a count of 3 into an empty list with p1 missing. A complete read takes p0, fails at p1,
    // drops the element made for it and never reaches p2, leaving "s0=10". An incremental read
    // keeps the blank second element and goes on to p2. Without any count, an incremental read
    // keeps the list's length, so two elements take p0 and p1 while p2 is ignored.
    Case const cases[] = {
        {"a count of 2 into 5", 5, 2, {0, 1, 2}, false, true, {"s0=10", "s1=20"}},
        {"a count of 0", 5, 0, {}, false, true, {}},
        {"a negative count", 5, -3, {0, 1}, false, true, {}},
        {"new elements, the second missing, complete", 0, 3, {0, 2}, false, false, {"s0=10"}},
        {"new elements, the second missing, incremental", 0, 3, {0, 2}, true, true, {"s0=10", "=0", "s2=30"}},
        // The existing element that fails keeps its values; nothing is appended after it.
        {"an existing element missing", 2, 3, {0, 2}, false, false, {"s0=10", "e1=1"}},
        {"no count, complete", 2, std::nullopt, {0, 1}, false, false, {"e0=0", "e1=1"}},
        {"no count, incremental", 2, std::nullopt, {0, 1, 2}, true, true, {"s0=10", "s1=20"}},
        // A broken count from a preset or a chunk: the read stops at the first missing element.
        {"a huge count with two elements", 0, kHuge, {0, 1}, false, false, {"s0=10", "s1=20"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        Store(stream, c.count, c.present);
        Vela::Testing::CIncrementalView const incremental(stream);
        CCountingView const complete(stream);
        IReadDataStream const& source = c.incremental ? static_cast<IReadDataStream const&>(incremental) : complete;

        CNumbers list = Existing(c.existing);
        EXPECT_EQ(c.read, (TStdContainerDeSerializer<CNumber>(list, "p").DeSerializeFrom(source)));
        EXPECT_EQ(c.contents, Contents(list));
        if (!c.incremental)
        {
            // The huge count sets this bound: p0 and p1 are found, p2 is not, and the read has to
            // end there. Carrying on through the claimed count would exceed it at once.
            EXPECT_LE(complete.objectReads, 3);
        }
    }
}

// An element's record without its name.
class CValueOnly final : public Vela::Serialization::ISerialize
{
public:
    explicit CValueOnly(ICountedShape const& shape)
        : m_Shape(shape)
    {
    }
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
    {
        // Writes the "value" child alone, so a reader can create the shape before it finds that
        // the name is missing.
        return stream.WriteObject("value", Vela::Serialization::CTypeSerializer(&m_Shape));
    }

private:
    // Only a reference is kept, so the shape must outlive this object.
    ICountedShape const& m_Shape;
};

TEST(TStdContainerDeSerializerTest, ObjectsOfElementsTheListDropsAreDeleted)
{
    CRound const stored(7);
    struct Case
    {
        char const* name;
        int existing;
        bool secondNamed;
        bool read;
    };
    Case const cases[] = {
        {"removed past the count", 3, true, true},
        // The second element's record is read, then the element fails for its missing name.
        {"a new element dropped", 0, false, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        // Three existing elements meet a count of 1, so two must be removed and c1 lies beyond the
        // count. An empty list meets a count of 2, so c1 is read into a new element.
        stream.WriteInt("cCount", c.existing == 0 ? 2 : 1);
        // The cast is there because the element takes a pointer to a non-const shape, while stored
        // is const.
        stream.WriteObject("c0", CNamedShape("first", const_cast<CRound*>(&stored)));
        if (c.secondNamed)
            stream.WriteObject("c1", CNamedShape("second", const_cast<CRound*>(&stored)));
        else
            stream.WriteObject("c1", CValueOnly(stored));

        // Taken after stored was made, so that shape is part of the baseline and only shapes held
        // by the list add to it.
        int const aliveBefore = ICountedShape::GetAlive();
        std::list<CNamedShape> list;
        for (int i = 0; i < c.existing; ++i)
            list.emplace_back("old", new CRound(1));
        EXPECT_EQ(c.read, (TStdContainerDeSerializer<CNamedShape>(list, "c").DeSerializeFrom(stream)));
        ASSERT_EQ(1u, list.size());
        ASSERT_NE(nullptr, list.front().object);
        EXPECT_EQ(7, list.front().object->size);
        // Both rows must end with one extra shape, the one in the front element. In the first row,
        // three were made for the list and the two removed elements have to give theirs up; in the
        // second, the shape read for the failed element has to go.
        EXPECT_EQ(aliveBefore + 1, ICountedShape::GetAlive());
        // Destroying the list does not free the shape, so the test has to do it.
        DeleteHeldObject(list.front());
    }
}
}
}
