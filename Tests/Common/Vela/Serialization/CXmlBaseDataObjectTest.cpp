/*
 * Pins down how CXmlDataObject turns named values and child objects into XML and back in its three
 * layouts. The tests write values, print the document and compare the text, or parse a given text
 * and read from it, so writing and reading are checked both apart and as a round trip. Shared
 * helpers strip the declaration, parse a root element and write a small example with an integer, a
 * string and a child object. Further tests cover number formats, malformed input, refused names
 * and removal.
 */
#include "Vela/Serialization/CXmlBaseDataObject.h"

#include "EveryKindRecord.h"
#include "Support/CommaDecimalLocale.h"
#include "Support/XmlText.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/ISerialize.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;
using Vela::Testing::XmlText;
using namespace Vela::Serialization::Testing;
using ELayout = Vela::Serialization::CXmlBaseDataObject::ELayout;

char const kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// The compact document without its declaration.
std::string PrintRoot(CXmlDataObject const& object)
{
    std::string const text = XmlText(object);
    // Text that does not begin with the declaration is returned whole, so an unexpected print
    // shows up in the comparison instead of being cut.
    return text.rfind(kDeclaration, 0) == 0 ? text.substr(std::strlen(kDeclaration)) : text;
}

// A document parsed from the text of its root element.
std::unique_ptr<CXmlDataObject> Parsed(std::string const& root, ELayout layout = ELayout::Attributes)
{
    auto object = std::make_unique<CXmlDataObject>("Root", layout);
    // EXPECT is needed here because ASSERT returns without a value and does not compile in a
    // function that returns one. After a failure the caller still gets an object, and its own
    // checks fail too.
    EXPECT_TRUE(object->ParseText(root.c_str(), static_cast<std::int32_t>(root.size()))) << root;
    return object;
}

// Writes one double under "D", as the child object of the example document.
class CDepth : public ISerialize, public IDeSerialize
{
public:
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteDouble("D", depth); }
    bool DeSerializeFrom(IReadDataStream const& stream) override { return stream.ReadDouble("D", depth); }
    double depth = 0.5;
};

// A failed ASSERT leaves this helper but not the test that called it, which goes on with a
// half-filled document.
void WriteExample(CXmlDataObject& object)
{
    ASSERT_TRUE(object.WriteInt("A", 3));
    ASSERT_TRUE(object.WriteString("B", "text"));
    ASSERT_TRUE(object.WriteObject("C", CDepth()));
}

TEST(CXmlBaseDataObjectTest, EachLayoutMapsValuesAndChildObjectsOntoItsOwnElements)
{
    struct Case
    {
        ELayout layout;
        char const* root;
    };
    Case const cases[] = {
        {ELayout::Attributes, "<Root A=\"3\" B=\"text\"><C D=\"0.5\" /></Root>"},
        {ELayout::NamedElements, "<Root><A>3</A><B>text</B><C><D>0.5</D></C></Root>"},
        {ELayout::TypedElements, "<Root><INTEGER name=\"A\">3</INTEGER><STRING name=\"B\">text</STRING>"
                                 "<OBJECT name=\"C\"><DOUBLE name=\"D\">0.5</DOUBLE></OBJECT></Root>"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.layout));
        CXmlDataObject object("Root", c.layout);
        WriteExample(object);
        EXPECT_EQ(c.root, PrintRoot(object));

        // Reads from the literal and not from the printed text, so an error made the same way in
        // writing and reading cannot cancel itself out.
        auto const read = Parsed(c.root, c.layout);
        std::int32_t a = 0;
        EXPECT_TRUE(read->ReadInt("A", a));
        EXPECT_EQ(3, a);
        EXPECT_EQ("text", ReadText(*read, "B"));
        CDepth child;
        // Cleared first, since the default of 0.5 is also the expected value and would hide a read
        // that did nothing.
        child.depth = 0.0;
        EXPECT_TRUE(read->ReadObject("C", child));
        EXPECT_EQ(0.5, child.depth);
    }
}

TEST(CXmlBaseDataObjectTest, RewritingANameReplacesItsValueOrChildObjectAndMovesItLast)
{
    CXmlDataObject object("Root");
    WriteExample(object);
    ASSERT_TRUE(object.WriteInt("A", 4));
    EXPECT_EQ("<Root B=\"text\" A=\"4\"><C D=\"0.5\" /></Root>", PrintRoot(object));
    // C was a child element and becomes an attribute. The element has to go, or one name would
    // stand for two things in the same document.
    ASSERT_TRUE(object.WriteString("C", "flat"));
    EXPECT_EQ("<Root B=\"text\" A=\"4\" C=\"flat\" />", PrintRoot(object));
    // The opposite change: the attribute B disappears when a child object takes its name.
    ASSERT_TRUE(object.WriteObject("B", CDepth()));
    EXPECT_EQ("<Root A=\"4\" C=\"flat\"><B D=\"0.5\" /></Root>", PrintRoot(object));

    CXmlDataObject typed("Root", ELayout::TypedElements);
    WriteExample(typed);
    // The old INTEGER element is replaced although the new one has the tag BOOL, because the name
    // attribute identifies a value and the tag does not.
    ASSERT_TRUE(typed.WriteBool("A", true));
    EXPECT_EQ("<Root><STRING name=\"B\">text</STRING><OBJECT name=\"C\"><DOUBLE name=\"D\">0.5</DOUBLE></OBJECT>"
              "<BOOL name=\"A\">1</BOOL></Root>",
              PrintRoot(typed));
}

TEST(CXmlBaseDataObjectTest, NumbersAreWrittenInTheClassicLocaleWhateverTheProcessLocale)
{
    // Stands before the writes and the reads so that both run under it. A locale-dependent parse
    // of 0.25 would stop at the point and give 0.
    VELA_USE_COMMA_DECIMAL_LOCALE(locale);
    CXmlDataObject object("Root");
    ASSERT_TRUE(object.WriteFloat("F", 0.1f));
    ASSERT_TRUE(object.WriteDouble("D", 0.1));
    ASSERT_TRUE(object.WriteDouble("Small", 1e-5));
    ASSERT_TRUE(object.WriteDouble("One", 1.0));
    ASSERT_TRUE(object.WriteFloat("Half", 0.5f));
    ASSERT_TRUE(object.WriteBool("T", true));
    ASSERT_TRUE(object.WriteBool("N", false));
    ASSERT_TRUE(object.WriteInt("I", -42));
    // Floats carry up to 11 significant digits and doubles up to 20, more than the 9 and 17 that
    // restore the exact value. Trailing zeros are dropped, which leaves 1 and 0.5 short.
    EXPECT_EQ("<Root F=\"0.10000000149\" D=\"0.10000000000000000555\" Small=\"1.0000000000000000818e-05\" "
              "One=\"1\" Half=\"0.5\" T=\"1\" N=\"0\" I=\"-42\" />",
              PrintRoot(object));

    auto const read = Parsed("<Root D=\"0.25\" F=\"1.5\" />");
    double d = 0.0;
    float f = 0.0f;
    EXPECT_TRUE(read->ReadDouble("D", d));
    EXPECT_TRUE(read->ReadFloat("F", f));
    EXPECT_EQ(0.25, d);
    EXPECT_EQ(1.5f, f);
}

TEST(CXmlBaseDataObjectTest, NumbersAreReadAsAStreamExtractsThemAndAFoundTextAlwaysReadsTrue)
{
    // 99 marks "the target kept its value".
    struct Case
    {
        char const* text;
        std::int32_t asInt;
        double asDouble;
        float asFloat;
        int asBool; // 0, 1, or 99 for unchanged
    };
    // Each target takes the longest start of the text that suits its type. From "-2.75e1x" the
    // integer stops at the point and gives -2, while the floating-point reads use the exponent,
    // give -27.5 and stop at x. A bool reads an integer the same way and accepts 0 or 1, so
    // "12abc" leaves it alone but "1e999" reads as 1. For a float, 3e38 still fits and 3.5e39 does
    // not.
    Case const cases[] = {
        {"12abc", 12, 12.0, 12.0f, 99},
        {"  7", 7, 7.0, 7.0f, 99},
        {"-2.75e1x", -2, -27.5, -27.5f, 99},
        {"abc", 99, 99.0, 99.0f, 99},
        {"", 99, 99.0, 99.0f, 99},
        {"1", 1, 1.0, 1.0f, 1},
        {" 0", 0, 0.0, 0.0f, 0},
        {"2", 2, 2.0, 2.0f, 99},
        {"true", 99, 99.0, 99.0f, 99},
        {"99999999999", 99, 99999999999.0, 99999999999.0f, 99}, // past the int range
        {"1e999", 1, 99.0, 99.0f, 1},                           // past every range
        {"3e38", 3, 3e38, 3e38f, 99},
        {"3.5e39", 3, 3.5e39, 99.0f, 99},
        {"inf", 99, 99.0, 99.0f, 99}, // what printf writes for an infinity
        {"nan", 99, 99.0, 99.0f, 99},
        {"0x10", 0, 0.0, 0.0f, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The text goes between the quotes unescaped, so a new case must not contain a double
        // quote, < or &.
        auto const read = Parsed(std::string("<Root V=\"") + c.text + "\" />");
        std::int32_t i = 99;
        double d = 99.0;
        float f = 99.0f;
        bool b = false;
        // A true result means that the name was found, not that a number was read. Callers that
        // need to know must preset the target and see whether it changed.
        EXPECT_TRUE(read->ReadInt("V", i));
        EXPECT_TRUE(read->ReadDouble("V", d));
        EXPECT_TRUE(read->ReadFloat("V", f));
        EXPECT_TRUE(read->ReadBool("V", b));
        EXPECT_EQ(c.asInt, i);
        EXPECT_EQ(c.asDouble, d);
        EXPECT_EQ(c.asFloat, f);
        // A bool cannot hold the marker 99, so it is read twice, starting from false and then from
        // true. Unchanged means that it keeps both starting values.
        EXPECT_EQ(c.asBool == 99 ? false : c.asBool == 1, b);
        b = true;
        read->ReadBool("V", b);
        EXPECT_EQ(c.asBool == 99 ? true : c.asBool == 1, b);
    }
}

TEST(CXmlBaseDataObjectTest, AbsentValuesReadFalseAndAChildObjectReadsAsTheEmptyText)
{
    auto const read = Parsed("<Root A=\"1\"><Child X=\"2\" /></Root>");
    std::int32_t value = 5;
    EXPECT_FALSE(read->ReadInt("Missing", value));
    // Child exists, but as an element in the attribute layout. It counts as present and gives an
    // empty text, yet a number read fails and leaves the target at 5.
    EXPECT_FALSE(read->ReadInt("Child", value));
    EXPECT_FALSE(read->ReadInt(nullptr, value));
    EXPECT_EQ(5, value);
    EXPECT_TRUE(read->HasValue("Child"));
    EXPECT_EQ("", ReadText(*read, "Child"));
    EXPECT_EQ("<absent>", ReadText(*read, "Missing"));

    // In element layouts a value without text is there, but holds no number.
    auto const named = Parsed("<Root><Empty /></Root>", ELayout::NamedElements);
    // This differs from an attribute with empty text, for which the number reads in the test above
    // return true.
    EXPECT_FALSE(named->ReadInt("Empty", value));
    EXPECT_EQ("", ReadText(*named, "Empty"));
}

TEST(CXmlBaseDataObjectTest, TypedElementsAreFoundByNameWhateverKindWroteThem)
{
    CXmlDataObject object("Root", ELayout::TypedElements);
    ASSERT_TRUE(object.WriteInt("Count", 7));
    double asDouble = 0.0;
    // The value was written as an INTEGER element and is read as a double; the tag takes no part
    // in the lookup.
    EXPECT_TRUE(object.ReadDouble("Count", asDouble));
    EXPECT_EQ(7.0, asDouble);
    EXPECT_EQ("7", ReadText(object, "Count"));

    // Any element that carries the name is the child object, and a name may be any text.
    ASSERT_TRUE(object.WriteString("not an XML name", "ok"));
    // S sits in a STRING element and still reads as an object. The name with blanks above is
    // accepted because this layout stores names as attribute text and not as tags.
    auto const read =
        Parsed("<Root><STRING name=\"S\"><DOUBLE name=\"D\">0.25</DOUBLE></STRING></Root>", ELayout::TypedElements);
    CDepth child;
    EXPECT_TRUE(read->ReadObject("S", child));
    EXPECT_EQ(0.25, child.depth);
}

TEST(CXmlBaseDataObjectTest, BinaryValuesAreBase64AndMalformedTextReadsFalse)
{
    CXmlDataObject object("Root");
    unsigned char const bytes[] = {0, 1, 254, 255};
    // The bytes 00 01 FE fill one group and give AAH+. The single byte FF that remains gives /w
    // and two padding characters.
    ASSERT_TRUE(object.WriteBinary("Blob", bytes, 4));
    ASSERT_TRUE(object.WriteBinary("Empty", bytes, 0));
    // A negative count is refused and leaves no attribute behind, as the printed document shows.
    EXPECT_FALSE(object.WriteBinary("Negative", bytes, -1));
    EXPECT_EQ("<Root Blob=\"AAH+/w==\" Empty=\"\" />", PrintRoot(object));

    unsigned char* data = nullptr;
    std::int32_t count = -1;
    ASSERT_TRUE(object.ReadBinary("Blob", data, count));
    // ReadBinary hands over an array to be released with delete[]. The pointer variable can be
    // used again below because this owner keeps the first array.
    std::unique_ptr<unsigned char[]> const owned(data);
    ASSERT_EQ(4, count);
    EXPECT_EQ(0, std::memcmp(bytes, data, 4));
    // An empty value is a success with a null pointer and a count of 0, so there is nothing to
    // release.
    EXPECT_TRUE(object.ReadBinary("Empty", data, count));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, count);

    // Two texts have a length that is not a multiple of four; the other two have = where data must
    // stand.
    for (char const* text : {"abc", "ab=c", "=abc", "abcde"})
    {
        SCOPED_TRACE(text);
        auto const read = Parsed(std::string("<Root Bad=\"") + text + "\" />");
        unsigned char marker = 0;
        // Points at a local variable to show that a failed read sets neither the pointer nor the
        // count; the caller must not release anything then.
        unsigned char* untouched = &marker;
        count = 9;
        EXPECT_FALSE(read->ReadBinary("Bad", untouched, count));
        EXPECT_EQ(&marker, untouched);
        EXPECT_EQ(9, count);
    }
}

TEST(CXmlBaseDataObjectTest, NamesThatCouldNotBeReadBackAreRefused)
{
    struct Case
    {
        char const* name;
        bool taken;
    };
    // In these two layouts the name becomes an attribute or a tag, so it must be a valid XML name.
    // A leading digit, a blank, a quote and an empty or null name fail, while bytes above 127 are
    // accepted.
    Case const cases[] = {
        {"gain", true},       {"_x.y-z:1", true}, {"Caf\xc3\xa9", true}, {"1st", false},
        {"two words", false}, {"a\"b", false},    {"", false},           {nullptr, false},
    };
    // The typed layout is left out because it keeps names as attribute text and takes names that
    // are refused here.
    for (ELayout layout : {ELayout::Attributes, ELayout::NamedElements})
    {
        for (Case const& c : cases)
        {
            SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
            CXmlDataObject object("Root", layout);
            EXPECT_EQ(c.taken, object.WriteInt(c.name, 1));
            // Replaces the integer of the same name, so the HasValue checks that follow look at
            // the child object.
            EXPECT_EQ(c.taken, object.WriteObject(c.name, CDepth()));
            EXPECT_EQ(c.taken, object.HasValue(c.name));
            if (c.taken)
            {
                EXPECT_TRUE(Parsed(PrintRoot(object), layout)->HasValue(c.name));
            }
        }
    }
}

TEST(CXmlBaseDataObjectTest, TextsWithMarkupAndLineBreaksComeBackUnchanged)
{
    // Some TinyXML versions pass "&#x" through unescaped on output.
    char const text[] = "<a & \"b\" 'c'>\n\tx &#x41; &#x<";
    for (ELayout layout : {ELayout::Attributes, ELayout::NamedElements, ELayout::TypedElements})
    {
        SCOPED_TRACE(static_cast<int>(layout));
        CXmlDataObject object("Root", layout);
        ASSERT_TRUE(object.WriteString("S", text));
        // A null string is stored as an empty value and not left out, so reading it back finds the
        // name.
        ASSERT_TRUE(object.WriteString("Null", nullptr));
        auto const read = Parsed(PrintRoot(object), layout);
        EXPECT_EQ(text, ReadText(*read, "S"));
        EXPECT_EQ("", ReadText(*read, "Null"));
    }
}

TEST(CXmlBaseDataObjectTest, RemoveValueAndClearTakeValuesAndChildObjectsAway)
{
    CXmlDataObject object("Root");
    WriteExample(object);
    EXPECT_TRUE(object.RemoveValue("A"));
    EXPECT_TRUE(object.RemoveValue("C"));
    // Removing a name that is not there counts as success, so the result does not tell whether
    // anything was removed.
    EXPECT_TRUE(object.RemoveValue("Missing"));
    EXPECT_EQ("<Root B=\"text\" />", PrintRoot(object));
    // Fills the document again so that Clear has attributes as well as a child element to take
    // away.
    WriteExample(object);
    // The root element stays and the document remains usable, unlike after a failed parse.
    object.Clear();
    EXPECT_EQ("<Root />", PrintRoot(object));
    EXPECT_FALSE(object.HasValue("B"));
}

// Every kind of value, written into the document through a memory data object and
// through the data object itself: values whose text must keep every digit, and characters the
// document escapes.
CEveryKind const kEveryKind{-3, 0.1f, 0.1, "Stereo & <Wide>", false};

TEST(CXmlBaseDataObjectTest, EveryKindSurvivesTheDocumentTextInEveryLayout)
{
    for (ELayout layout : {ELayout::Attributes, ELayout::NamedElements, ELayout::TypedElements})
    {
        SCOPED_TRACE(static_cast<int>(layout));
        CXmlDataObject object("Root", layout);
        FillWithEveryKind(object, kEveryKind);
        // Reads from a second object made from the printed text, so the values have to survive as
        // characters and not just in memory.
        ExpectEveryKind(*Parsed(PrintRoot(object), layout), kEveryKind);
    }
}

TEST(CXmlBaseDataObjectTest, AMemoryDataObjectWrittenInAttributesIsReadBackWithEveryKind)
{
    CMemDataObject source;
    FillWithEveryKind(source, kEveryKind);
    CXmlDataObject object("Root");
    ASSERT_TRUE(object.WriteObject("State", source));

    CMemDataObject restored;
    ASSERT_TRUE(Parsed(PrintRoot(object))->ReadObject("State", restored));
    // Equal counts rule out extra or lost entries, which comparing the known values alone would
    // not notice.
    EXPECT_EQ(source.GetCount(), restored.GetCount());
    ExpectEveryKind(restored, kEveryKind);
}
}
}
