/*
 * Checks how the attributes of one parsed element become parameter descriptions, number
 * formatters, aggregate and curve operations, link ends and identifier references. The fixture
 * places the parser at a PARAM element and hands the decoders a recording log, a recording list of
 * references and a map that files enumeration strings. A test can therefore compare a call's
 * result with the messages and objects it left behind. The table tests share one fixture across
 * their cases, so whatever a case leaves in the log or the map has to be taken or cleared before
 * the next case is judged.
 */
#include "Vela/AppEngine/CElementAttributeDecoders.h"

#include "CRecordingMessageLog.h"
#include "ElementAttributes.h"
#include "Support/ValueText.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/Math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::AppEngine::CElementAttributeDecoders;
using Vela::Containers::CNamedAttributes;
using CStrings = std::vector<std::string>;
using Vela::AppEngine::Testing::CAttributeList;
using Vela::AppEngine::Testing::Element;

// Formats through the converter the description holds at that moment, so the result shows which
// formatter a decoder installed. The pointer is dereferenced unchecked: the description must have
// a converter.
std::string Text(CParamInfo const& description, double value)
{
    return Vela::Testing::ValueText(*description.GetValueToText(), value);
}

// Keeps the names referenced, in order.
class CRecordingReferences : public Vela::AppEngine::ISkinModelExposure
{
public:
    void AddReference(char const* name) override { names.push_back(name); }
    // The queries answer 0 or false whatever was added before, so a decoder's references show up
    // in names alone and can't influence a later answer.
    int GetParamReferenceFlags(char const*) const override { return 0; }
    int GetReferenceFlags(char const*) const override { return 0; }
    int GetCurveReferenceFlags(char const*) const override { return 0; }
    int GetSurfaceReferenceFlags(char const*) const override { return 0; }
    bool IsReferenced(char const*) const override { return false; }

    CStrings names;
};

// Files enumeration strings as a model does: the first of an identifier is filed, and a
// refused one stays alive as long as the model.
class CDecoders : public CElementAttributeDecoders
{
public:
    CDecoders(Vela::Core::IMessageLog* log, Vela::AppEngine::CSkinParser& parser,
              Vela::AppEngine::ISkinModelExposure& references)
        : CElementAttributeDecoders(log, parser, references)
    {
    }

    // Keyed by the full identifier, such as "wave.enum_values". A test that parses the same id
    // twice gets a refusal unless it clears the map in between.
    std::map<std::string, std::unique_ptr<CParamTextEnumValueBuilderString>> strings;
    std::vector<std::unique_ptr<CParamTextEnumValueBuilderString>> refused;

protected:
    // Takes ownership whichever way it ends: the string goes into the map or into the refused
    // list. The false return is what makes ParseParamInfo fail for a duplicate identifier.
    bool AddEnumerationString(char const* identifier, std::unique_ptr<CParamTextEnumValueBuilderString> string) override
    {
        // Looked up before the move, because emplace on an existing key may still consume the
        // pointer it is given, and the refused string would be destroyed.
        if (strings.count(identifier) != 0)
        {
            refused.push_back(std::move(string));
            return false;
        }
        strings.emplace(identifier, std::move(string));
        return true;
    }
};

// Decoders whose parser stands at a PARAM element.
class CElementAttributeDecodersTest : public testing::Test
{
protected:
    CElementAttributeDecodersTest()
    {
        CNamedAttributes none;
        parser.StartElement("PARAM", none);
        // Drops whatever starting the element may have logged, so that a test's first Take returns
        // its own messages alone.
        log.Take();
    }

    // The order of these members matters: the parser is built with the log, and the decoders with
    // the log, the parser and the references. Destruction runs in reverse, so the decoders go
    // before the objects they were given.
    Vela::Testing::CRecordingMessageLog log;
    Vela::AppEngine::CSkinParser parser{&log};
    CRecordingReferences references;
    CDecoders decoders{&log, parser, references};
};

TEST_F(CElementAttributeDecodersTest, EnumerationListsSetTheRangeAndNameTheValues)
{
    struct Case
    {
        char const* what;
        CAttributeList attributes;
        char const* prefix;
        // The maximum expected after parsing, which is the minimum plus the number of names less
        // one. Two names from 0 give 1, and two names from a min of 2 give 3.
        double max;
        // Expected texts for the values 0, 1, 2 and so on, counted from 0 even when the minimum is
        // higher.
        CStrings texts;
        CStrings messages;
        char const* stringName;
    };
    // Expected when a given max differs from the one the list implies. With "Sine;Triangle" a max
    // of 3 brings the warning and is replaced by 1, while a max of 1 passes silently.
    char const* const kWarning =
        "1 0 the number of values in the enumeration list is different from specified min/max range";
    Case const cases[] = {
        {"two items",
         {{"type", "enumeration"}, {"enum_values", "Sine;Triangle"}},
         nullptr,
         1.0,
         {"Sine", "Triangle"},
         {},
         "wave.enum_values"},
        {"a maximum that disagrees",
         {{"type", "enumeration"}, {"enum_values", "Sine;Triangle"}, {"max", "3"}},
         nullptr,
         1.0,
         {"Sine", "Triangle"},
         {kWarning},
         "wave.enum_values"},
        {"a maximum that agrees",
         {{"type", "enumeration"}, {"enum_values", "Sine;Triangle"}, {"max", "1"}},
         nullptr,
         1.0,
         {"Sine", "Triangle"},
         {},
         "wave.enum_values"},
        {"a trailing separator names an empty item",
         {{"type", "enumeration"}, {"enum_values", "a;b;"}},
         nullptr,
         2.0,
         {"a", "b", ""},
         {},
         "wave.enum_values"},
        {"an axis",
         {{"x_type", "enumeration"}, {"x_enum_values", "Sine;Triangle"}},
         "x_",
         1.0,
         {"Sine", "Triangle"},
         {},
         "wavex_.enum_values"},
        {"starting above 0",
         {{"type", "enumeration"}, {"enum_values", "Sine;Triangle"}, {"min", "2"}},
         nullptr,
         3.0,
         {"Out Of Bounds", "Out Of Bounds", "Sine", "Triangle"},
         {},
         "wave.enum_values"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cases reuse the identifier "wave.enum_values". Without clearing, the second case would
        // be refused as a duplicate and ParseParamInfo would return false.
        decoders.strings.clear();
        CNamedAttributes attributes = Element(c.attributes);
        // The string's identifier is put together from the id, the prefix and ".enum_values", so
        // id "wave" with prefix "x_" yields "wavex_.enum_values".
        attributes.SetValue("id", "wave");
        CParamInfo description;
        EXPECT_TRUE(decoders.ParseParamInfo(description, attributes, c.prefix));
        EXPECT_EQ(1, description.GetType());
        EXPECT_EQ(c.max, description.GetMax());
        CStrings texts;
        // With a min of 2 the values 0 and 1 lie below the range and read "Out Of Bounds"; the
        // first name belongs to 2, not to 0.
        for (std::size_t value = 0; value < c.texts.size(); ++value)
            texts.push_back(Text(description, static_cast<double>(value)));
        EXPECT_EQ(c.texts, texts);
        EXPECT_EQ(c.messages, log.Take());
        // Has to be an ASSERT: the lines below dereference begin(), which is undefined on an empty
        // map.
        ASSERT_EQ(1u, decoders.strings.size());
        EXPECT_EQ(c.stringName, decoders.strings.begin()->first);
        EXPECT_STREQ("Enum Values", decoders.strings.begin()->second->GetInfo().GetName());
    }
}

TEST_F(CElementAttributeDecodersTest, WritingTheEnumerationStringRenamesTheValues)
{
    CParamInfo description;
    decoders.ParseParamInfo(
        description, Element({{"id", "wave"}, {"type", "enumeration"}, {"enum_values", "Sine;Triangle"}}), nullptr);
    // The formatter stays tied to the filed string after parsing. Writing a new list is enough to
    // change the text of value 1 from "Triangle" to "Down", without parsing again.
    decoders.strings.at("wave.enum_values")->SetValue("Up;Down");
    EXPECT_EQ("Down", Text(description, 1.0));
}

TEST_F(CElementAttributeDecodersTest, AnEmptyEnumerationListKeepsTheDescriptionsFormatter)
{
    CParamInfo description;
    // Set beforehand because the attributes give neither end of the range: the minimum of 2 is
    // kept, while the maximum of 9 is overwritten.
    description.SetMin(2.0);
    description.SetMax(9.0);
    EXPECT_TRUE(decoders.ParseParamInfo(
        description, Element({{"id", "wave"}, {"type", "enumeration"}, {"enum_values", ""}}), nullptr));
    // An empty list pulls the maximum down to the minimum, here from 9 to 2.
    EXPECT_EQ(2.0, description.GetMax());
    // The description's own converter: neither names nor the one-decimal formatter.
    EXPECT_EQ("2.00", Text(description, 2.0));
    // The string is filed even though the list is empty, and the call still succeeds.
    EXPECT_EQ(1u, decoders.strings.count("wave.enum_values"));
}

TEST_F(CElementAttributeDecodersTest, ARefusedEnumerationStringFailsButStillNamesTheValues)
{
    CParamInfo first;
    CParamInfo second;
    auto const attributes = Element({{"id", "wave"}, {"type", "enumeration"}, {"enum_values", "Sine;Triangle"}});
    EXPECT_TRUE(decoders.ParseParamInfo(first, attributes, nullptr));
    // The same id leads to the same string identifier, so this second string is refused and the
    // call returns false. The description has its names by then, and the refused list keeps the
    // string alive for the formatting below.
    EXPECT_FALSE(decoders.ParseParamInfo(second, attributes, nullptr));
    EXPECT_EQ("Triangle", Text(second, 1.0));
}

TEST_F(CElementAttributeDecodersTest, OtherDescriptionsGetTheirRangeTextsAndAOneDecimalFormatter)
{
    struct Case
    {
        char const* what;
        CAttributeList attributes;
        // As the cases show, 0 results from "boolean", 1 from "enumeration", and 2 when no type is
        // given.
        int type;
        double min;
        double max;
        double defaultValue;
        char const* text;
    };
    // Each case starts from a fresh description whose range and default are 0. That is why "many"
    // leaves the maximum at 0, and why a boolean with max 4 keeps its minimum of 0.
    Case const cases[] = {
        {"a real parameter",
         {{"min", "-6"}, {"max", "12"}, {"default", "3"}, {"unit", "dB"}},
         2,
         -6.0,
         12.0,
         3.0,
         "0.5"},
        {"a boolean is 0 to 1", {{"type", "boolean"}}, 0, 0.0, 1.0, 0.0, "0.5"},
        {"a boolean's given range wins", {{"type", "boolean"}, {"max", "4"}}, 0, 0.0, 4.0, 0.0, "0.5"},
        {"an enumeration without a list is an integer", {{"type", "enumeration"}}, 1, 0.0, 0.0, 0.0, "0.5"},
        {"a formatter setting", {{"value_format", ".3"}, {"content", "{value} ms"}}, 2, 0.0, 0.0, 0.0, "0.500 ms"},
        {"numbers that do not parse keep what was there", {{"max", "many"}}, 2, 0.0, 0.0, 0.0, "0.5"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CParamInfo description;
        EXPECT_TRUE(decoders.ParseParamInfo(description, Element(c.attributes), nullptr));
        EXPECT_EQ(c.type, description.GetType());
        EXPECT_EQ(c.min, description.GetMin());
        EXPECT_EQ(c.max, description.GetMax());
        EXPECT_EQ(c.defaultValue, description.GetDefault());
        // The value 0.5 is used for each type, so booleans and integers are shown to be formatted
        // with a decimal rather than rounded. A value_format of ".3" with the content "{value} ms"
        // gives "0.500 ms" instead.
        EXPECT_EQ(c.text, Text(description, 0.5));
        // No string is filed without an enum_values attribute, not even for the type
        // "enumeration".
        EXPECT_TRUE(decoders.strings.empty());
    }
}

TEST_F(CElementAttributeDecodersTest, NamesCommentsAndUnitsAreReadWithThePrefixAndAbsentOnesAreEmpty)
{
    CParamInfo description;
    // Filled first to tell "cleared" from "left alone": the absent y_comment must end up empty,
    // not "old".
    description.SetName("old");
    description.SetUnit("old");
    description.SetComment("old");
    // With the prefix "y_" the plain "name" attribute is ignored, so the name becomes "Gain" and
    // not "x".
    decoders.ParseParamInfo(description, Element({{"y_name", "Gain"}, {"y_unit", "dB"}, {"name", "x"}}), "y_");
    EXPECT_STREQ("Gain", description.GetName());
    EXPECT_STREQ("dB", description.GetUnit());
    EXPECT_STREQ("", description.GetComment());
}

TEST_F(CElementAttributeDecodersTest, ValueFormatsAreAcceptedOnlyAsFlagsWidthAndPrecision)
{
    struct Case
    {
        char const* valueFormat;
        // The complete format expected, or null where the setting must be refused.
        char const* format;
    };
    // An accepted setting is placed between "%" and "f", so "+08.2" becomes "%+08.2f" and an empty
    // one "%f". Letters, a "*" and a further conversion are refused, and so is the overlong
    // precision in "1.1000", whereas "1.65" passes.
    Case const cases[] = {
        {".3", "%.3f"},   {"", "%f"},         {"+08.2", "%+08.2f"}, {"1.65", "%1.65f"},
        {"abc", nullptr}, {"3x", nullptr},    {"0%n", nullptr},     {"1.1000", nullptr},
        {"0s", nullptr},  {".2f%s", nullptr}, {"*.2", nullptr},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.valueFormat);
        CParamValueToText converter("%.2f", false, "{value}");
        // True for refused settings too: a bad format is reported but doesn't fail the element.
        EXPECT_TRUE(decoders.ParseValueToText(converter, Element({{"value_format", c.valueFormat}})));
        CStrings const refusal{std::string("1 0 PARAM, '") + c.valueFormat +
                               "' : Invalid value format. Using default."};
        // After a refusal the converter still holds the "%.2f" it was constructed with.
        EXPECT_STREQ(c.format != nullptr ? c.format : "%.2f", converter.GetNumberFormat());
        EXPECT_EQ(c.format != nullptr ? CStrings{} : refusal, log.Take());
    }
}

TEST_F(CElementAttributeDecodersTest, FormatterSwitchesFollowTheirAttributes)
{
    struct Case
    {
        char const* what;
        CAttributeList attributes;
        bool metricPrefix;
        bool dropZeros;
        // Minus 1 is expected when significant_digits is absent or is not a number, replacing the
        // 5 set before the call.
        int digits;
        char const* textTemplate;
    };
    // Only the exact text "true" switches a flag on; "True" and "yes" count as off. An absent
    // content attribute leaves the converter's own template in place.
    Case const cases[] = {
        {"none", {}, false, false, -1, "{value} Hz"},
        {"all",
         {{"value_suffix", "true"}, {"drop_trailing_zeros", "true"}, {"significant_digits", "3"}, {"content", "x"}},
         true,
         true,
         3,
         "x"},
        {"flags are exact", {{"value_suffix", "True"}, {"drop_trailing_zeros", "yes"}}, false, false, -1, "{value} Hz"},
        {"digits that are no number", {{"significant_digits", "many"}}, false, false, -1, "{value} Hz"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Switched the other way first, so that every setting must be written.
        CParamValueToText converter("%.2f", true, "{value} Hz");
        converter.SetRemoveTrailingZeros(true);
        converter.SetSpaceBeforePrefix(true);
        converter.SetSignificantDigits(5);
        decoders.ParseValueToText(converter, Element(c.attributes));
        EXPECT_EQ(c.metricPrefix, converter.GetUseMetricPrefix());
        EXPECT_EQ(c.dropZeros, converter.GetRemoveTrailingZeros());
        // Compared with dropZeros on purpose: no attribute of its own sets the space before the
        // prefix, which follows drop_trailing_zeros.
        EXPECT_EQ(c.dropZeros, converter.GetSpaceBeforePrefix());
        EXPECT_EQ(c.digits, converter.GetSignificantDigits());
        EXPECT_STREQ(c.textTemplate, converter.GetTemplate());
    }
}

TEST_F(CElementAttributeDecodersTest, MuxFunctionsNameAggregatesAndCurveOperationsExactly)
{
    using namespace Vela::DataModel::Objects;
    struct Case
    {
        char const* muxFunction;
        AggregationFunction aggregate;
        // Whether ParseMuxFunction is to return an operation; value is meaningful only when this
        // is true.
        bool operation;
        double value;
    };
    // The curve operations over the constants 6 and 2.
    Case const cases[] = {
        {nullptr, &AggregateMean, false, 0.0}, {"max", &AggregateMax, false, 0.0},
        {"MAX", &AggregateMean, false, 0.0},   {"<=", &AggregateLessEqual, false, 0.0},
        {"+", &AggregateMean, true, 8.0},      {"-", &AggregateMean, true, 4.0},
        {"/", &AggregateMean, true, 3.0},      {"*", &AggregateMean, true, 12.0},
        {"sum", &AggregateMean, false, 0.0},
    };
    // Declared outside the loop because the operation is given their addresses, so they have to
    // outlive it.
    Vela::Math::CConstantFunction const six(6.0);
    Vela::Math::CConstantFunction const two(2.0);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.muxFunction != nullptr ? c.muxFunction : "(absent)");
        CNamedAttributes attributes;
        if (c.muxFunction != nullptr)
            attributes.SetValue("mux_function", c.muxFunction);
        // A name that isn't recognized falls back to the mean, as do the arithmetic signs, "sum"
        // and the wrongly cased "MAX".
        EXPECT_EQ(c.aggregate, CElementAttributeDecoders::ParseAggregateOperation(attributes));
        auto const operation = CElementAttributeDecoders::ParseMuxFunction(attributes);
        ASSERT_EQ(c.operation, operation != nullptr);
        if (operation == nullptr)
            continue;
        // A new operation has no operands, so the count is set before the functions are put in at
        // 0 and 1.
        EXPECT_EQ(0, operation->GetCount());
        operation->SetCount(2);
        // The order decides the result for "-" and "/": with 6 first they give 4 and 3, the other
        // way round they would give -4 and a third.
        operation->SetFunction(0, &six);
        operation->SetFunction(1, &two);
        EXPECT_EQ(c.value, operation->Evaluate(0.0));
    }
}

TEST_F(CElementAttributeDecodersTest, MissingEndsAreReportedByName)
{
    struct Case
    {
        char const* what;
        CAttributeList attributes;
        // The link attribute that must be reported, or null when both ends are there. The
        // connection message uses id1 for "from" and id2 for "to".
        char const* message;
    };
    // An empty end counts as missing. When both ends are missing, each call reports just one, the
    // target.
    Case const cases[] = {
        {"both", {{"from", "a"}, {"to", "b"}, {"id1", "a"}, {"id2", "b"}}, nullptr},
        {"no source", {{"to", "b"}, {"id2", "b"}}, "from"},
        {"an empty source", {{"from", ""}, {"to", "b"}, {"id1", ""}, {"id2", "b"}}, "from"},
        {"no target", {{"from", "a"}, {"id1", "a"}}, "to"},
        {"neither", {}, "to"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CNamedAttributes const attributes = Element(c.attributes);
        // Prefilled so that the checks prove both ends are written even when the call fails: a
        // missing one becomes empty instead of staying "old".
        Vela::Core::CCharString first("old");
        Vela::Core::CCharString second("old");
        EXPECT_EQ(c.message == nullptr, decoders.ReadLinkEnds(attributes, first, second));
        EXPECT_STREQ(attributes.GetValue("from") != nullptr ? attributes.GetValue("from") : "", first);
        EXPECT_STREQ(attributes.GetValue("to") != nullptr ? attributes.GetValue("to") : "", second);
        EXPECT_EQ(c.message == nullptr, decoders.ReadConnectionEnds(attributes, first, second));
        CStrings expected;
        if (c.message != nullptr)
        {
            std::string const name = c.message;
            expected = {"0 0 PARAM: invalid link, missing " + name + " attribute.",
                        "0 0 PARAM: invalid connection, missing " + std::string(name == "to" ? "id2" : "id1") +
                            " attribute."};
        }
        // One message per call, the link's before the connection's. Each names the element the
        // parser stands at, here PARAM.
        EXPECT_EQ(expected, log.Take());
    }
}

TEST_F(CElementAttributeDecodersTest, IdentifierListsReferenceEveryPartEmptyOnesIncluded)
{
    // Null and an empty list add nothing, whereas a list with separators keeps its empty parts:
    // "a;;b;" splits into four, the last one after the closing separator.
    decoders.ReferenceIdList(nullptr);
    decoders.ReferenceIdList("");
    EXPECT_TRUE(references.names.empty());
    decoders.ReferenceIdList("a;;b;");
    EXPECT_EQ((CStrings{"a", "", "b", ""}), references.names);
}

TEST(CElementAttributeDecodersLogTest, DecodersWithoutALogStayQuiet)
{
    Vela::Testing::CRecordingMessageLog parserLog;
    Vela::AppEngine::CSkinParser parser(&parserLog);
    CRecordingReferences references;
    // The parser has its own log and only the decoders go without. Both calls below take a path
    // that reports when a log exists, a missing end and a refused format, and their results must
    // be the same without one.
    CDecoders decoders(nullptr, parser, references);
    CParamValueToText converter("%.2f", false, "{value}");
    Vela::Core::CCharString from;
    Vela::Core::CCharString to;
    EXPECT_FALSE(decoders.ReadLinkEnds(CNamedAttributes(), from, to));
    EXPECT_TRUE(decoders.ParseValueToText(converter, Element({{"value_format", "%n"}})));
}
}
}
