/*
 * Exercises elements that pair a name with an int, a double or a text. Writing is checked by
 * reading the raw entries back from a memory stream. Reading is checked by one template that
 * removes entries from a full record and compares the element with what it held before. All three
 * kinds run through the same six cases and differ only in whether an incremental stream may lack
 * an entry.
 */
#include "Vela/Serialization/TSerializableNamedValue.h"

#include "Support/CIncrementalView.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

// Returns distinct markers for a failed read and for a null text, so a failing comparison shows
// which one happened. The result string is copied from the buffer before owned frees it.
std::string ReadText(CMemDataObject const& stream, char const* name)
{
    char* text = nullptr;
    if (!stream.ReadString(name, text))
        return "<absent>";
    std::unique_ptr<char[]> const owned(text);
    return text != nullptr ? text : "<null>";
}

TEST(TSerializableNamedValueTest, EachKindWritesItsNameAndItsValueAsItsOwnKind)
{
    CMemDataObject integer;
    ASSERT_TRUE((TSerializableNamedValue<int>("lfo.count", 3).SerializeTo(integer)));
    std::int32_t integerValue = 0;
    double wrongKind = 0.0;
    EXPECT_EQ("lfo.count", ReadText(integer, "name"));
    EXPECT_TRUE(integer.ReadInt("value", integerValue));
    EXPECT_EQ(3, integerValue);
    // An int entry must not be readable as a double, which shows that the value was stored as its
    // own kind and not converted.
    EXPECT_FALSE(integer.ReadDouble("value", wrongKind));

    CMemDataObject real;
    ASSERT_TRUE((TSerializableNamedValue<double>("knob1", 0.5).SerializeTo(real)));
    double realValue = 0.0;
    EXPECT_EQ("knob1", ReadText(real, "name"));
    EXPECT_TRUE(real.ReadDouble("value", realValue));
    EXPECT_EQ(0.5, realValue);

    CMemDataObject text;
    ASSERT_TRUE((TSerializableNamedValue<char*>("title", "Warm").SerializeTo(text)));
    EXPECT_EQ("title", ReadText(text, "name"));
    EXPECT_EQ("Warm", ReadText(text, "value"));
    EXPECT_EQ(2u, text.GetCount());
}

// Reads streams holding both, one or none of "name" and "value" into an element named "old"
// that holds kept: what is absent is kept, and the result follows the kind's rule.
template <typename Value, typename Stored>
void ExpectReadRules(Stored stored, Stored kept, bool incrementalAcceptsMissing)
{
    struct Case
    {
        char const* name;
        bool withName;
        bool withValue;
        bool incremental;
    };
    Case const cases[] = {
        {"both, complete", true, true, false},          {"name only, complete", true, false, false},
        {"value only, complete", false, true, false},   {"name only, incremental", true, false, true},
        {"value only, incremental", false, true, true}, {"nothing, incremental", false, false, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemDataObject stream;
        // The record is written whole and trimmed afterwards, so the entries that stay have
        // exactly the form the serialiser gives them.
        ASSERT_TRUE((TSerializableNamedValue<Value>("new", stored).SerializeTo(stream)));
        if (!c.withName)
            stream.RemoveValue("name");
        if (!c.withValue)
            stream.RemoveValue("value");
        Vela::Testing::CIncrementalView const view(stream);
        IReadDataStream const& source = c.incremental ? static_cast<IReadDataStream const&>(view) : stream;

        TSerializableNamedValue<Value> element("old", kept);
        // With "name only, incremental" this is false for an int and true for a text; with both
        // entries present it is true for every kind.
        bool const expected = (c.withName && c.withValue) || (c.incremental && incrementalAcceptsMissing);
        EXPECT_EQ(expected, element.DeSerializeFrom(source));
        // Checked even when the read fails: "value only, complete" returns false, yet the element
        // ends with the stored value and the name "old".
        EXPECT_STREQ(c.withName ? "new" : "old", element.name.GetString());
        EXPECT_TRUE(element.value == (c.withValue ? stored : kept));
    }
}

TEST(TSerializableNamedValueTest, AbsentValuesAreKeptAndOnlyTextsAcceptAnIncrementalStreamWithoutThem)
{
    {
        SCOPED_TRACE("int");
        ExpectReadRules<int>(7, 1, false);
    }
    {
        SCOPED_TRACE("double");
        ExpectReadRules<double>(0.25, 1.0, false);
    }
    {
        SCOPED_TRACE("text");
        // The two types differ here because the element is declared for char*, while string
        // literals are char const*.
        ExpectReadRules<char*, char const*>("seven", "one", true);
    }
}
}
}
