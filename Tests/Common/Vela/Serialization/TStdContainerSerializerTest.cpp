/*
 * Exercises writing a std::list to a stream as a count followed by one child per element, with
 * keys joined from a prefix and the index. XML output is compared as a whole, which also fixes the
 * order of the entries, and a memory stream checks the keys used without a prefix. A stream that
 * refuses every call then shows that one failure makes the result false without cutting the
 * remaining writes short.
 */
#include "Vela/Serialization/TStdContainerSerializer.h"

#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/TSerializableNamedValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

using CTexts = std::list<TSerializableNamedValue<char*>>;

std::string Print(CXmlDataObject const& document)
{
    char* text = nullptr;
    // EXPECT is used because ASSERT macros return without a value and so cannot stand in a
    // function that returns a string. A null text therefore has to be handled below.
    EXPECT_TRUE(document.PrintText(text));
    std::unique_ptr<char[]> const owned(text);
    return text != nullptr ? text : "";
}

TEST(TStdContainerSerializerTest, ElementsAreStoredUnderThePrefixAndTheirIndexAfterTheCount)
{
    CTexts texts;
    texts.emplace_back("title", "Warm");
    texts.emplace_back("mode", "fast");
    CTexts const none;

    struct Case
    {
        char const* name;
        // Points to the lists above, which must stay alive while the table is in use.
        CTexts const* list;
        char const* prefix;
        char const* xml;
    };
    Case const cases[] = {
        {"prefix", &texts, "s",
         "<l sCount=\"2\"><s0 name=\"title\" value=\"Warm\" /><s1 name=\"mode\" value=\"fast\" /></l>"},
        {"empty list", &none, "s", "<l sCount=\"0\" />"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXmlDataObject document("l");
        EXPECT_TRUE(TStdContainerSerializer<CTexts>(*c.list, c.prefix).SerializeTo(document));
        EXPECT_EQ(std::string("<?xml version=\"1.0\" encoding=\"utf-8\" ?>") + c.xml, Print(document));
    }
}

TEST(TStdContainerSerializerTest, WithoutPrefixTheKeysAreCountAndTheBareIndex)
{
    CTexts texts;
    texts.emplace_back("title", "Warm");
    texts.emplace_back("mode", "fast");
    // The cast gives both entries the type char const*; a bare nullptr beside a literal would
    // leave the list without a single element type.
    for (char const* prefix : {static_cast<char const*>(nullptr), ""})
    {
        SCOPED_TRACE(prefix == nullptr ? "null" : "empty");
        CMemDataObject stream;
        EXPECT_TRUE(TStdContainerSerializer<CTexts>(texts, prefix).SerializeTo(stream));
        std::int32_t count = 0;
        // The key is the prefix followed by "Count", so "s" gives "sCount" and no prefix leaves
        // "Count" with its capital letter.
        EXPECT_TRUE(stream.ReadInt("Count", count));
        EXPECT_EQ(2, count);
        EXPECT_TRUE(stream.HasValue("0"));
        EXPECT_TRUE(stream.HasValue("1"));
        // One count and two elements make three entries, so nothing was stored under any further
        // key.
        EXPECT_EQ(3u, stream.GetCount());
    }
}

// Refuses every write and records the names it was asked for.
class CRefusingStream final : public IWriteDataStream
{
public:
    bool WriteBool(char const* name, bool const&) override { return Refuse(name); }
    bool WriteInt(char const* name, std::int32_t const&) override { return Refuse(name); }
    bool WriteFloat(char const* name, float const&) override { return Refuse(name); }
    bool WriteDouble(char const* name, double const&) override { return Refuse(name); }
    bool WriteString(char const* name, char const*) override { return Refuse(name); }
    bool WriteBinary(char const* name, unsigned char const*, std::int32_t) override { return Refuse(name); }
    bool WriteObject(char const* name, ISerialize const&) override { return Refuse(name); }

    std::vector<std::string> names;

private:
    bool Refuse(char const* name)
    {
        // The name is copied into a string, so the record does not depend on how long the caller
        // keeps the key's buffer.
        names.emplace_back(name);
        return false;
    }
};

TEST(TStdContainerSerializerTest, AFailedWriteDoesNotStopTheOnesAfterIt)
{
    CTexts texts;
    texts.emplace_back("title", "Warm");
    texts.emplace_back("mode", "fast");
    CRefusingStream stream;
    EXPECT_FALSE(TStdContainerSerializer<CTexts>(texts, "s").SerializeTo(stream));
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{"sCount", "s0", "s1"}), stream.names);
}
}
}
