/*
 * Checks that element definitions survive being written to a data object and read back, and that
 * reading adds to what a parser already knows. A definition ties a tag to a set of attributes,
 * among them base_type; applying it completes an element's attributes and returns that base type.
 * The data holds itemsCount and one entry for each definition, item0, item1 and so on, which
 * reading depends on.
 */
#include "Vela/AppEngine/CDefineParser.h"

#include "CRecordingElementHandler.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CDefineParser;
using Vela::Containers::CNamedAttributes;
using Vela::Serialization::CMemDataObject;
using Vela::Testing::Attributes;

TEST(CDefineParserTest, DefinitionsWrittenAndReadBackCompleteElementsAsBefore)
{
    CDefineParser written(nullptr);
    written.DefineElement("BIG", Attributes({{"base_type", "KNOB"}, {"size", "48"}}));
    written.DefineElement("RED", Attributes({{"base_type", "LABEL"}, {"color", "red"}}));
    CMemDataObject data;
    ASSERT_TRUE(written.SerializeTo(data));
    std::int32_t count = 0;
    EXPECT_TRUE(data.ReadInt("itemsCount", count));
    EXPECT_EQ(2, count);
    EXPECT_TRUE(data.HasValue("item0"));
    EXPECT_TRUE(data.HasValue("item1"));

    CDefineParser read(nullptr);
    ASSERT_TRUE(read.DeSerializeFrom(data));
    // The element brings nothing but a color. Its size and base_type must come from BIG, which
    // defines no color, so blue stays.
    CNamedAttributes element = Attributes({{"color", "blue"}});

    EXPECT_STREQ("KNOB", read.ApplyDefinition("BIG", element));
    EXPECT_STREQ("48", element.GetValue("size"));
    EXPECT_STREQ("KNOB", element.GetValue("base_type"));
    EXPECT_STREQ("blue", element.GetValue("color"));
    EXPECT_STREQ("LABEL", read.GetBaseType("RED"));
}

TEST(CDefineParserTest, ReadingAddsDefinitionsAndKeepsATagAlreadyDefined)
{
    CDefineParser source(nullptr);
    source.DefineElement("BIG", Attributes({{"base_type", "BUTTON"}}));
    source.DefineElement("RED", Attributes({{"base_type", "LABEL"}}));
    CMemDataObject data;
    ASSERT_TRUE(source.SerializeTo(data));
    CDefineParser target(nullptr);
    target.DefineElement("BIG", Attributes({{"base_type", "KNOB"}}));

    // A tag that is already defined is no error: BIG keeps KNOB, and reading goes on to add RED.
    EXPECT_TRUE(target.DeSerializeFrom(data));
    EXPECT_STREQ("KNOB", target.GetBaseType("BIG"));
    EXPECT_STREQ("LABEL", target.GetBaseType("RED"));
}

TEST(CDefineParserTest, CorruptCountsFailWithoutLongLoops)
{
    struct Case
    {
        char const* name;
        std::int32_t count;
        bool firstRead;
    };
    // The data holds one definition: a count past it stops at the first missing item.
    Case const cases[] = {{"negative", -5, false}, {"huge", std::numeric_limits<std::int32_t>::max(), true}};
    CDefineParser source(nullptr);
    source.DefineElement("BIG", Attributes({{"base_type", "KNOB"}}));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject data;
        ASSERT_TRUE(source.SerializeTo(data));
        // Replaces the true count of 1 and leaves item0 in place, so the count and the items
        // disagree.
        data.WriteInt("itemsCount", c.count);
        CDefineParser target(nullptr);

        EXPECT_FALSE(target.DeSerializeFrom(data));
        // A failed read is not undone. With the huge count item0 is read before item1 turns out to
        // be missing, so BIG stays defined; with -5 nothing is read.
        EXPECT_EQ(c.firstRead, target.GetBaseType("BIG") != nullptr);
    }
}
}
}
