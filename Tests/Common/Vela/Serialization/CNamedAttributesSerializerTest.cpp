/*
 * Checks that a set of named text attributes survives being written to a data stream and read
 * back, from complete streams as well as from streams of differences. The serializer writes a
 * "namedValues" object with an "itemCount" and children "item0", "item1" and so on, each holding a
 * name and a value, in name order. CTreeStream keeps such a tree in memory and lets a test inspect
 * or alter it between writing and reading. A complete stream replaces the target's pairs, whereas
 * an incremental one changes only what it mentions, finding existing pairs by their index in name
 * order.
 */
#include "Vela/Serialization/CNamedAttributesSerializer.h"

#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CNamedAttributesDeSerializer.h"
#include "Vela/Serialization/IReadWriteDataStream.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Containers;
using namespace Vela::Serialization;
using CPairs = std::map<std::string, std::string>;

// Walks the name and value iterators in step and tests only the names for the end, so it relies on
// both yielding the same number of entries in the same order. Collecting into a map makes the
// comparison independent of that order.
CPairs Pairs(IConstNamedAttributes const& attributes)
{
    CPairs pairs;
    std::unique_ptr<IConstValueIterator<char const*>> const names(attributes.CreateNamesIterator());
    std::unique_ptr<IConstValueIterator<char const*>> const values(attributes.CreateValuesIterator());
    for (names->First(), values->First(); !names->IsEnd(); names->Next(), values->Next())
        pairs[names->GetValue()] = values->GetValue();
    return pairs;
}

// The map hands over its pairs sorted by name, whatever order the test lists them in.
CNamedAttributes Attributes(CPairs const& pairs)
{
    CNamedAttributes attributes;
    for (auto const& [name, value] : pairs)
        attributes.SetValue(name.c_str(), value.c_str());
    return attributes;
}

// A tree of ints, texts and child objects; reads as a complete stream or, with
// incremental set, as one of differences, its children included.
class CTreeStream final : public IReadWriteDataStream
{
public:
    explicit CTreeStream(bool incremental = false)
        : m_Incremental(incremental)
    {
    }

    bool IsIncremental() const override { return m_Incremental; }
    // Only ints, texts and child objects are stored; the other kinds report failure for reads and
    // writes alike.
    bool ReadBool(char const*, bool&) const override { return false; }
    bool ReadInt(char const* name, std::int32_t& value) const override
    {
        auto const found = m_Ints.find(name);
        if (found == m_Ints.end())
            return false;
        value = found->second;
        return true;
    }
    bool ReadFloat(char const*, float&) const override { return false; }
    bool ReadDouble(char const*, double&) const override { return false; }
    bool ReadString(char const* name, char*& value) const override
    {
        auto const found = m_Texts.find(name);
        if (found == m_Texts.end())
            return false;
        // The caller receives a duplicate, so the text held in the map stays under the stream's
        // control. When the name is absent, value is left as it was.
        value = Vela::Core::CCharString(found->second.c_str()).Duplicate();
        return true;
    }
    bool ReadBinary(char const*, unsigned char*&, std::int32_t&) const override { return false; }
    bool ReadObject(char const* name, IDeSerialize& object) const override
    {
        auto const found = m_Children.find(name);
        // False means either that the child is absent or that the object failed to read from it;
        // the two are not told apart.
        return found != m_Children.end() && object.DeSerializeFrom(*found->second);
    }

    bool WriteBool(char const*, bool const&) override { return false; }
    bool WriteInt(char const* name, std::int32_t const& value) override
    {
        m_Ints[name] = value;
        return true;
    }
    bool WriteFloat(char const*, float const&) override { return false; }
    bool WriteDouble(char const*, double const&) override { return false; }
    bool WriteString(char const* name, char const* value) override
    {
        // A null text is stored as an empty one, since a std::string cannot be assigned from a
        // null pointer.
        m_Texts[name] = value != nullptr ? value : "";
        return true;
    }
    bool WriteBinary(char const*, unsigned char const*, std::int32_t) override { return false; }
    // Serializes into a fresh child that inherits the incremental flag, then replaces any earlier
    // child of that name. The child is kept even when the object reports a failure, so whatever
    // was written so far can still be inspected.
    bool WriteObject(char const* name, ISerialize const& object) override
    {
        auto child = std::make_unique<CTreeStream>(m_Incremental);
        bool const written = object.SerializeTo(*child);
        m_Children[name] = std::move(child);
        return written;
    }

    CTreeStream& Child(std::string const& name)
    {
        // Indexing the map inserts a null pointer for a new name, which is then filled, so the
        // returned reference is valid for new and existing children. FindChild, by contrast,
        // inserts nothing and returns null for an absent name.
        std::unique_ptr<CTreeStream>& child = m_Children[name];
        if (child == nullptr)
            child = std::make_unique<CTreeStream>(m_Incremental);
        return *child;
    }
    CTreeStream const* FindChild(std::string const& name) const
    {
        auto const found = m_Children.find(name);
        return found != m_Children.end() ? found->second.get() : nullptr;
    }
    std::map<std::string, std::int32_t> const& Ints() const { return m_Ints; }
    std::map<std::string, std::string> const& Texts() const { return m_Texts; }

private:
    bool const m_Incremental;
    std::map<std::string, std::int32_t> m_Ints;
    std::map<std::string, std::string> m_Texts;
    std::map<std::string, std::unique_ptr<CTreeStream>> m_Children;
};

// Writes the pairs into the list object "namedValues" as the serializer would, the
// count given apart, for building damaged or partial streams.
void WriteList(CTreeStream& stream, std::int32_t count, CPairs const& itemsByIndex)
{
    CTreeStream& list = stream.Child("namedValues");
    list.WriteInt("itemCount", count);
    for (auto const& [index, value] : itemsByIndex)
    {
        // The child is created even for an empty value, giving an item that exists but carries no
        // "value". No "name" is written either, so a reader can match the item only by its index:
        // key "1" becomes "item1".
        CTreeStream& item = list.Child("item" + index);
        if (!value.empty())
            item.WriteString("value", value.c_str());
    }
}

TEST(CNamedAttributesSerializerTest, WritesTheCountAndItemsSortedByName)
{
    CNamedAttributes const attributes = Attributes({{"b", "2"}, {"a", "1"}});
    CTreeStream stream;
    ASSERT_TRUE(CNamedAttributesSerializer(attributes).SerializeTo(stream));

    CTreeStream const* const list = stream.FindChild("namedValues");
    ASSERT_NE(nullptr, list);
    // Comparing the whole map also proves that the list holds no other int.
    EXPECT_EQ((std::map<std::string, std::int32_t>{{"itemCount", 2}}), list->Ints());
    CTreeStream const* const item0 = list->FindChild("item0");
    CTreeStream const* const item1 = list->FindChild("item1");
    ASSERT_TRUE(item0 != nullptr && item1 != nullptr);
    EXPECT_EQ((CPairs{{"name", "a"}, {"value", "1"}}), item0->Texts());
    EXPECT_EQ((CPairs{{"name", "b"}, {"value", "2"}}), item1->Texts());
}

TEST(CNamedAttributesSerializerTest, ReadingBackReplacesWhatTheTargetHeld)
{
    // The third pair covers a name with non-ASCII UTF-8 bytes and an empty value, which must come
    // back as a pair and not be lost.
    CPairs const written = {{"a", "1"}, {"b", "2"}, {"caf\xc3\xa9", ""}};
    CTreeStream stream;
    ASSERT_TRUE(CNamedAttributesSerializer(Attributes(written)).SerializeTo(stream));

    // Here "c" must disappear and "a" must change from "old" to "1", which tells replacing from
    // merging.
    CNamedAttributes target = Attributes({{"c", "3"}, {"a", "old"}});
    EXPECT_TRUE(CNamedAttributesDeSerializer(target).DeSerializeFrom(stream));
    EXPECT_EQ(written, Pairs(target));
}

TEST(CNamedAttributesSerializerTest, ThroughAMemoryDataObjectTheRoundTripKeepsEveryPair)
{
    CPairs const written = {{"x", "10"}, {"label", "Gain"}};
    CMemDataObject stream;
    ASSERT_TRUE(CNamedAttributesSerializer(Attributes(written)).SerializeTo(stream));

    CNamedAttributes target;
    EXPECT_TRUE(CNamedAttributesDeSerializer(target).DeSerializeFrom(stream));
    EXPECT_EQ(written, Pairs(target));
}

TEST(CNamedAttributesSerializerTest, AStreamWithoutNamedValuesLeavesTheTargetEmpty)
{
    // Not incremental, so the absent list is a failure and the old pair "c" is dropped; the same
    // absence in a stream of differences means no change.
    CTreeStream empty;
    CNamedAttributes target = Attributes({{"c", "3"}});

    EXPECT_FALSE(CNamedAttributesDeSerializer(target).DeSerializeFrom(empty));
    EXPECT_EQ(0, target.GetCount());
}

TEST(CNamedAttributesSerializerTest, AMissingItemFailsTheReadAndKeepsThePairsBeforeIt)
{
    CTreeStream stream;
    CNamedAttributesSerializer(Attributes({{"a", "1"}, {"b", "2"}})).SerializeTo(stream);
    // Raises the count to 3 while only item0 and item1 exist, so the read breaks off at item2 with
    // "a" and "b" already taken.
    stream.Child("namedValues").WriteInt("itemCount", 3);
    CNamedAttributes target = Attributes({{"c", "3"}});

    EXPECT_FALSE(CNamedAttributesDeSerializer(target).DeSerializeFrom(stream));
    EXPECT_EQ((CPairs{{"a", "1"}, {"b", "2"}}), Pairs(target));

    // A corrupt count is refused before anything is allocated for it.
    for (std::int32_t count : {-5, 0x7FFFFFFF})
    {
        SCOPED_TRACE(count);
        stream.Child("namedValues").WriteInt("itemCount", count);
        EXPECT_FALSE(CNamedAttributesDeSerializer(target).DeSerializeFrom(stream));
        // On the first pass the target still holds "a" and "b" from the read above, so a refused
        // count also clears the old pairs.
        EXPECT_EQ(0, target.GetCount());
    }
}

TEST(CNamedAttributesSerializerTest, DifferencesChangeTheCurrentPairsInNameOrder)
{
    // The current pairs sorted are a, b, c: the stream gives item 1 (b) a new value
    // and cuts the list to two items.
    CTreeStream differences(true);
    // Item 0 is not mentioned, so "a" keeps its value; the count of 2 removes index 2, which is
    // "c".
    WriteList(differences, 2, {{"1", "changed"}});
    CNamedAttributes target = Attributes({{"c", "3"}, {"a", "1"}, {"b", "2"}});

    EXPECT_TRUE(CNamedAttributesDeSerializer(target).DeSerializeFrom(differences));
    EXPECT_EQ((CPairs{{"a", "1"}, {"b", "changed"}}), Pairs(target));

    // Without a "namedValues" object, a stream of differences reads successfully and leaves the
    // pairs alone.
    CTreeStream nothing(true);
    EXPECT_TRUE(CNamedAttributesDeSerializer(target).DeSerializeFrom(nothing));
    EXPECT_EQ((CPairs{{"a", "1"}, {"b", "changed"}}), Pairs(target));
}
}
}
