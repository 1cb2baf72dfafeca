/*
 * Checks a table that pairs plug-in property indices with parameter indices, through saving,
 * loading, comparing, cloning and resizing. Tables are built from plain pair lists and turned back
 * into them, so checks compare whole lists at once. Small serializers local to the tests write
 * documents whose count and entries need not agree. Failing reads differ in their effect: a bad or
 * absent count leaves the table as it was, while an entry lacking an index still changes it.
 */
#include "Vela/Audio/PluginHost/CParamsMappingTable.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::PluginHost::CParamsMappingTable;
using Vela::DataModel::Objects::IDynamicPropertyValue;
using Vela::Serialization::CXmlDataObject;
using Pairs = std::vector<std::pair<int, int>>;

// Sizes the table first and then fills its slots in list order. For {{-1, -1}, {0, 5}} the table
// has two entries, and the second joins property 0 to parameter 5.
CParamsMappingTable MakeTable(Pairs const& pairs)
{
    CParamsMappingTable table(static_cast<int>(pairs.size()));
    for (int i = 0; i < table.GetCount(); ++i)
    {
        table.GetAt(i).pluginPropIndex = pairs[static_cast<std::size_t>(i)].first;
        table.GetAt(i).paramIndex = pairs[static_cast<std::size_t>(i)].second;
    }
    return table;
}

Pairs PairsOf(CParamsMappingTable const& table)
{
    Pairs pairs;
    for (int i = 0; i < table.GetCount(); ++i)
        pairs.emplace_back(table.GetAt(i).pluginPropIndex, table.GetAt(i).paramIndex);
    return pairs;
}

// A document holding a "map" with the given count and entries m0.. as pairs.
std::unique_ptr<CXmlDataObject> MapDocument(int count, Pairs const& entries)
{
    // Writes the count as given, whatever the number of entries. It holds the entries by
    // reference, so it must not outlive the call that made it.
    class CMap : public Vela::Serialization::ISerialize
    {
    public:
        CMap(int count, Pairs const& entries)
            : m_Count(count)
            , m_Entries(entries)
        {
        }
        bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
        {
            stream.WriteInt("mCount", m_Count);
            // A table of one row is built for each entry to reuse the entry's own serializer. That
            // temporary lives until the end of the statement, so the reference from GetAt holds
            // during the write.
            for (std::size_t i = 0; i < m_Entries.size(); ++i)
                stream.WriteObject(("m" + std::to_string(i)).c_str(), MakeTable({m_Entries[i]}).GetAt(0));
            return true;
        }

    private:
        int m_Count;
        Pairs const& m_Entries;
    };
    auto document = std::make_unique<CXmlDataObject>("State");
    document->WriteObject("map", CMap(count, entries));
    return document;
}

TEST(CParamsMappingTableTest, ThreeEntriesRoundTripThroughTheirSavedForm)
{
    CParamsMappingTable const table = MakeTable({{-1, -1}, {0, 5}, {-1, -1}});
    CXmlDataObject document("State");
    ASSERT_TRUE(table.SerializeTo(document));

    CParamsMappingTable read;
    EXPECT_TRUE(read.DeSerializeFrom(document));
    EXPECT_EQ(PairsOf(read), (Pairs{{-1, -1}, {0, 5}, {-1, -1}}));
    EXPECT_TRUE(read.IsEqual(table));

    // The stored form names the count and each entry with its two indices.
    std::int32_t count = 0;
    // Reads the stored map by its raw keys and not through the table, so a renamed key fails here
    // even if the table's own write and read still agree.
    class CCountReader : public Vela::Serialization::IDeSerialize
    {
    public:
        explicit CCountReader(std::int32_t& count)
            : m_Count(count)
        {
        }
        bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
        {
            CParamsMappingTable::PluginParamIndex entry;
            return stream.ReadInt("mCount", m_Count) && stream.ReadObject("m1", entry) && entry.pluginPropIndex == 0 &&
                   entry.paramIndex == 5;
        }

    private:
        std::int32_t& m_Count;
    } reader(count);
    EXPECT_TRUE(document.ReadObject("map", reader));
    EXPECT_EQ(count, 3);
}

TEST(CParamsMappingTableTest, AStoredCountResizesKeepingTheLowerEntries)
{
    // The table starts at another size than the stored one, so the read has to resize it: from
    // four rows to two, and from two to four.
    struct Case
    {
        char const* label;
        Pairs before;
        Pairs stored;
    };
    Case const cases[] = {
        {"4 to 2", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{7, 0}, {8, 1}}},
        {"2 to 4", {{1, 1}, {2, 2}}, {{7, 0}, {8, 1}, {9, 2}, {-1, -1}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        CParamsMappingTable table = MakeTable(c.before);
        EXPECT_TRUE(table.DeSerializeFrom(*MapDocument(static_cast<int>(c.stored.size()), c.stored)));
        EXPECT_EQ(PairsOf(table), c.stored);
    }
}

TEST(CParamsMappingTableTest, ABrokenMapFailsAndLeavesTheTableUnchanged)
{
    struct Case
    {
        char const* label;
        std::unique_ptr<CXmlDataObject> document;
    };
    std::vector<Case> cases;
    cases.push_back({"negative count", MapDocument(-1, {})});
    // The document holds only m0 under its count of 1000000. The table must keep its two rows and
    // not grow towards the count.
    cases.push_back({"count of a million", MapDocument(1000000, {{1, 1}})});
    // This document has no "map" at all; a map that lacks only its count is tried after the loop.
    cases.push_back({"no count", std::make_unique<CXmlDataObject>("State")});
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.label);
        CParamsMappingTable table = MakeTable({{0, 1}, {2, 3}});
        EXPECT_FALSE(table.DeSerializeFrom(*c.document));
        EXPECT_EQ(PairsOf(table), (Pairs{{0, 1}, {2, 3}}));
    }

    // A map without its count key is no better than no map.
    class CEmpty : public Vela::Serialization::ISerialize
    {
    public:
        bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
        {
            return stream.WriteInt("other", 1);
        }
    };
    CXmlDataObject countless("State");
    countless.WriteObject("map", CEmpty());
    CParamsMappingTable table = MakeTable({{0, 1}});
    EXPECT_FALSE(table.DeSerializeFrom(countless));
    EXPECT_EQ(PairsOf(table), (Pairs{{0, 1}}));
}

TEST(CParamsMappingTableTest, AnEntryMissingAnIndexFailsTheReadButTheOthersAreRead)
{
    class CMap : public Vela::Serialization::ISerialize
    {
    public:
        bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
        {
            class CHalfEntry : public Vela::Serialization::ISerialize
            {
            public:
                // Leaves out paramIndex, so the entry read from it gets one new index at most.
                bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
                {
                    return stream.WriteInt("pluginPropIndex", 4);
                }
            };
            stream.WriteInt("mCount", 2);
            stream.WriteObject("m0", CHalfEntry());
            return stream.WriteObject("m1", MakeTable({{5, 6}}).GetAt(0));
        }
    };
    CXmlDataObject document("State");
    document.WriteObject("map", CMap());

    CParamsMappingTable table = MakeTable({{0, 1}, {2, 3}});
    EXPECT_FALSE(table.DeSerializeFrom(document));
    // Slot 0 was {0, 1}: its property index became 4, and the parameter index that was not stored
    // stayed 1. Slot 1 was still read in full, although the slot before it had failed.
    EXPECT_EQ(PairsOf(table), (Pairs{{4, 1}, {5, 6}}));
}

TEST(CParamsMappingTableTest, ComparesAndClonesByPairsAndKnowsUnmappedEntries)
{
    CParamsMappingTable const table = MakeTable({{3, -1}, {-1, 7}, {0, 2}});
    // One index of -1 is enough to make an entry unmapped, on either side. Index 0 is a valid one,
    // so {0, 2} is mapped.
    EXPECT_TRUE(table.GetAt(0).IsUnmapped());
    EXPECT_TRUE(table.GetAt(1).IsUnmapped());
    EXPECT_FALSE(table.GetAt(2).IsUnmapped());

    std::unique_ptr<IDynamicPropertyValue> const clone(table.Clone());
    EXPECT_TRUE(clone->IsEqual(table));
    EXPECT_TRUE(table.IsEqual(*clone));
    // The first of these tables differs only in its last parameter index, 3 instead of 2; the
    // second has equal pairs but one row fewer.
    EXPECT_FALSE(table.IsEqual(MakeTable({{3, -1}, {-1, 7}, {0, 3}})));
    EXPECT_FALSE(table.IsEqual(MakeTable({{3, -1}, {-1, 7}})));

    CParamsMappingTable resized = table;
    // Growing from three rows to four keeps the old pairs and adds {-1, -1}, an unmapped entry.
    resized.SetCount(4);
    EXPECT_EQ(PairsOf(resized), (Pairs{{3, -1}, {-1, 7}, {0, 2}, {-1, -1}}));
}

TEST(CParamsMappingTableTest, TheRegistryMakesAnEmptyTableThatAnswersOnlyItsClass)
{
    std::unique_ptr<IDynamicPropertyValue> const value(Vela::Runtime::CreateObjectAs<IDynamicPropertyValue>(
        Vela::Runtime::ClassGuid::CParamsMappingTable, Vela::Runtime::InterfaceGuid::IDynamicPropertyValue));
    ASSERT_NE(value, nullptr);
    // Only the class GUID gets an answer; the GUID of the interface that the object was made as,
    // and a null one, both give null.
    EXPECT_NE(value->GetConstProperty(Vela::Runtime::ClassGuid::CParamsMappingTable), nullptr);
    EXPECT_EQ(value->GetConstProperty(Vela::Runtime::InterfaceGuid::IDynamicPropertyValue), nullptr);
    EXPECT_EQ(value->GetConstProperty(nullptr), nullptr);
    EXPECT_STREQ(value->GetClassGUID(), Vela::Runtime::ClassGuid::CParamsMappingTable);

    CXmlDataObject document("State");
    ASSERT_TRUE(value->SerializeTo(document));
    // Starts with one row, so the read has to empty the table. A stored count of 0 is thus a valid
    // count and is not taken for a missing one.
    CParamsMappingTable read = MakeTable({{1, 2}});
    EXPECT_TRUE(read.DeSerializeFrom(document));
    EXPECT_EQ(read.GetCount(), 0);
}
}
}
