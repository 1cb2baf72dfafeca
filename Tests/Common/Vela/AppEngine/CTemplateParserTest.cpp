/*
 * Checks how skin templates are recorded, instantiated and carried through serialization.
 * Recording opens a definition, feeds it inner elements as open and close pairs, and closes it;
 * the template can then be looked up in the parser's map by its id. Instantiating plays the
 * elements into a recording handler, so a test compares a plain list of events. The data read back
 * comes either from another parser's map or from records put together by hand, some with missing
 * entries or impossible counts.
 */
#include "Vela/AppEngine/CTemplateParser.h"

#include "CRecordingElementHandler.h"
#include "Support/CHandWrittenRecord.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CNamedAttributesSerializer.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::Serialization;
using Vela::Containers::CNamedAttributes;
using Vela::CoreUtilities::CMemMessageLog;
using Vela::Testing::CRecordingElementHandler;
using CEvents = std::vector<std::string>;

using Vela::Testing::CHandWrittenRecord;

// Lets a call read like the tag it stands for: the pair "size", "48" is the attribute size='48'.
CNamedAttributes Attributes(std::vector<std::pair<char const*, char const*>> const& pairs)
{
    CNamedAttributes attributes;
    for (auto const& [name, value] : pairs)
        attributes.SetValue(name, value);
    return attributes;
}

// A node written by hand: its name, no attributes and the count given.
void WriteNodeHeader(IWriteDataStream& stream, char const* name, std::int32_t childrenCount)
{
    CNamedAttributes const none;
    stream.WriteString("name", name);
    stream.WriteObject("attributes", Vela::Serialization::CNamedAttributesSerializer(none));
    // The count is written as given, and the children are left to the caller: a count of 1 needs a
    // "child0" object next. A count that disagrees with what follows gives the corrupt nodes used
    // further down.
    stream.WriteInt("childrenCount", childrenCount);
}

// Records PANEL: a ROW holding KNOB, the inner-content marker (with a BUTTON inside)
// and LABEL.
void RecordPanel(CTemplateParser& parser)
{
    CNamedAttributes const none;
    // Attributes beside the id are defaults. An instance without a size gets 32, one with size 48
    // gets 48, and the result replaces $size$ in the width of ROW.
    EXPECT_TRUE(parser.OpenDefinition(Attributes({{"id", "PANEL"}, {"size", "32"}})));
    parser.OpenInnerElement("ROW", Attributes({{"width", "$size$"}}));
    parser.OpenInnerElement("KNOB", none);
    parser.CloseInnerElement("KNOB");
    parser.OpenInnerElement("TEMPLATE_INNER_CONTENT", none);
    // Tells the two kinds of playback apart: BUTTON is left out when the recorded template is
    // instantiated, but emitted once the template has been written and read back.
    parser.OpenInnerElement("BUTTON", none);
    parser.CloseInnerElement("BUTTON");
    parser.CloseInnerElement("TEMPLATE_INNER_CONTENT");
    parser.OpenInnerElement("LABEL", none);
    parser.CloseInnerElement("LABEL");
    parser.CloseInnerElement("ROW");
    EXPECT_TRUE(parser.CloseDefinition());
}

TEST(CTemplateParserTest, RecordedTemplateStopsAtItsInnerContentAndFinishesWhenContinued)
{
    CMemMessageLog log;
    CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", &log);
    RecordPanel(parser);
    IParsedTemplate* const panel = parser.GetTemplatesMap().GetTemplate("PANEL");
    ASSERT_NE(nullptr, panel);
    CRecordingElementHandler handler;

    // Plays the template up to the marker and returns an instance that waits there, with ROW still
    // open so that content can be placed inside it.
    auto instance = panel->Instantiate(Attributes({{"size", "48"}}), handler);

    ASSERT_NE(nullptr, instance);
    // The depth is back at zero although the instance is still waiting to be continued.
    EXPECT_EQ(0, panel->GetInstantiationDepth());
    EXPECT_EQ((CEvents{"ROW width=48", "KNOB", "/KNOB"}), handler.events);
    // Continue emits what follows the marker into the same handler, so the second list begins with
    // the whole of the first.
    EXPECT_TRUE(instance->Continue());
    EXPECT_EQ((CEvents{"ROW width=48", "KNOB", "/KNOB", "LABEL", "/LABEL", "/ROW"}), handler.events);
}

TEST(CTemplateParserTest, TemplatesReadBackEmitTheSameElementsAndTheMarkerAsAPlainElement)
{
    CMemMessageLog log;
    CTemplateParser written("TEMPLATE", "TEMPLATE_INNER_CONTENT", &log);
    RecordPanel(written);
    CNamedAttributes const none;
    // A template without elements has to survive the round trip as well.
    EXPECT_TRUE(written.OpenDefinition(Attributes({{"id", "EMPTY"}})));
    EXPECT_TRUE(written.CloseDefinition());
    CMemDataObject data;
    ASSERT_TRUE(written.GetTemplatesMap().SerializeTo(data));
    std::int32_t count = 0;
    // Looks at the stored count directly, before a map reads it: PANEL and EMPTY make two items.
    EXPECT_TRUE(data.ReadInt("itemsCount", count));
    EXPECT_EQ(2, count);

    // A second parser, so whatever its map holds can only have come from the data.
    CTemplateParser read("TEMPLATE", "TEMPLATE_INNER_CONTENT", &log);
    ASSERT_TRUE(read.GetTemplatesMap().DeSerializeFrom(data));
    IParsedTemplate* const panel = read.GetTemplatesMap().GetTemplate("PANEL");
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, read.GetTemplatesMap().GetTemplate("EMPTY"));
    EXPECT_EQ(0, panel->GetInstantiationDepth());
    CRecordingElementHandler handler;

    // Read back, the marker is an ordinary element: nothing waits, and what stood
    // inside it is emitted too. The default of "size" came back with the template.
    EXPECT_EQ(nullptr, panel->Instantiate(none, handler));
    EXPECT_EQ((CEvents{"ROW width=32", "KNOB", "/KNOB", "TEMPLATE_INNER_CONTENT", "BUTTON", "/BUTTON",
                       "/TEMPLATE_INNER_CONTENT", "LABEL", "/LABEL", "/ROW"}),
              handler.events);
    // Both parsers share this log, so neither the writing nor the reading reported a problem.
    EXPECT_TRUE(log.GetMessages().GetCount() == 0);
}

TEST(CTemplateParserTest, ReadingAddsToTheTemplatesHeldAndKeepsATemplateAlreadyNamed)
{
    // The layout a map reads: "itemsCount", then "item0", "item1" and so on, each with a name and
    // a value. The value is a node, whose children are numbered in the same way from "child0".
    CMemDataObject data;
    data.WriteInt("itemsCount", 2);
    data.WriteObject(
        "item0", CHandWrittenRecord(
                     [](IWriteDataStream& item)
                     {
                         item.WriteString("name", "A");
                         item.WriteObject(
                             "value", CHandWrittenRecord(
                                          [](IWriteDataStream& node)
                                          {
                                              // This A holds KNOB while the parser's own A holds
                                              // LABEL, so the events show which of the two was
                                              // kept.
                                              WriteNodeHeader(node, "A", 1);
                                              node.WriteObject(
                                                  "child0", CHandWrittenRecord([](IWriteDataStream& child)
                                                                               { WriteNodeHeader(child, "KNOB", 0); }));
                                          }));
                     }));
    data.WriteObject("item1", CHandWrittenRecord(
                                  [](IWriteDataStream& item)
                                  {
                                      item.WriteString("name", "B");
                                      item.WriteObject("value", CHandWrittenRecord([](IWriteDataStream& node)
                                                                                   { WriteNodeHeader(node, "B", 0); }));
                                  }));
    CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    CNamedAttributes const none;
    // Takes the name directly instead of an id attribute and leaves the template open for inner
    // elements until CloseDefinition.
    ASSERT_TRUE(parser.AddTemplate("A", none));
    parser.OpenInnerElement("LABEL", none);
    parser.CloseInnerElement("LABEL");
    parser.CloseDefinition();

    // A name already held does not make the read fail; the stored A is passed over and B is still
    // added.
    EXPECT_TRUE(parser.GetTemplatesMap().DeSerializeFrom(data));
    CRecordingElementHandler handler;
    parser.GetTemplatesMap().GetTemplate("A")->Instantiate(none, handler);
    // B was read with no children, so it adds nothing to the events of A.
    parser.GetTemplatesMap().GetTemplate("B")->Instantiate(none, handler);
    EXPECT_EQ((CEvents{"LABEL", "/LABEL"}), handler.events);
}

TEST(CTemplateParserTest, CorruptCountsFailWithoutLongLoops)
{
    struct Case
    {
        char const* name;
        std::int32_t count;
    };
    // Only item0 exists: a huge count must stop at item1 rather than loop.
    Case const cases[] = {{"negative", -1}, {"huge", std::numeric_limits<std::int32_t>::max()}};
    // A loop that ran the huge count to its end would make over two billion lookups.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject data;
        data.WriteInt("itemsCount", c.count);
        data.WriteObject("item0", CHandWrittenRecord(
                                      [](IWriteDataStream& item)
                                      {
                                          item.WriteString("name", "A");
                                          item.WriteObject("value",
                                                           CHandWrittenRecord([](IWriteDataStream& node)
                                                                              { WriteNodeHeader(node, "A", 0); }));
                                      }));
        CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);

        EXPECT_FALSE(parser.GetTemplatesMap().DeSerializeFrom(data));
        // A failed read keeps what it had read so far: with the huge count, item0 has put A into
        // the map before item1 is missed. With -1 no item is read, though item0 is there.
        EXPECT_EQ(c.count > 0, parser.GetTemplatesMap().GetTemplate("A") != nullptr);
    }
}

TEST(CTemplateParserTest, NodeStopsReadingChildrenAtTheFirstThatFails)
{
    struct Case
    {
        char const* name;
        std::int32_t count;
        int childrenRead;
    };
    // child1 is missing: the children after it are dropped, and a huge count costs
    // one failed lookup.
    Case const cases[] = {
        {"second of three fails", 3, 1},
        {"huge count", std::numeric_limits<std::int32_t>::max(), 1},
        {"negative count", -2, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject data;
        // Writes child0 and child2 but no child1. With a count of 3 the node reads child0, fails
        // on child1 and stops, so child2 is not reached and one child remains.
        WriteNodeHeader(data, "ROW", c.count);
        data.WriteObject("child0",
                         CHandWrittenRecord([](IWriteDataStream& child) { WriteNodeHeader(child, "KNOB", 0); }));
        data.WriteObject("child2",
                         CHandWrittenRecord([](IWriteDataStream& child) { WriteNodeHeader(child, "LABEL", 0); }));
        CTemplateNode node;

        EXPECT_FALSE(node.DeSerializeFrom(data));
        // The name comes before the children in the data, so it is kept even when the read fails.
        EXPECT_STREQ("ROW", node.GetTag());
        EXPECT_EQ(c.childrenRead, node.GetChildCount());
    }
}

TEST(CTemplateParserTest, EmptyTemplatesMapReadsAsEmpty)
{
    CMemDataObject data;
    data.WriteInt("itemsCount", 0);
    CTemplateParser parser("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);

    EXPECT_TRUE(parser.GetTemplatesMap().DeSerializeFrom(data));
    // A stored count of zero is a valid empty map, but a missing count is an error and is not
    // taken as zero.
    EXPECT_FALSE(parser.GetTemplatesMap().DeSerializeFrom(CMemDataObject()));
}
}
}
