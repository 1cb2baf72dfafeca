/*
 * Checks the envelope that CTypeSerializer puts around an object: an isNull flag, the class
 * identifier under "type", then the object itself under a name derived from that identifier. On
 * the writing side a recording stream keeps the entries in order and can refuse one name, which
 * shows where writing stops. On the reading side a stream that answers to a single object name
 * shows which content names ReadContent accepts.
 */
#include "Vela/Serialization/CTypeSerializer.h"

#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ITypeSerializable.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

// The lower-case b in the third group matters: the expected content name below encodes the
// identifier byte for byte, without changing its case.
constexpr char kBinaryFunctionGuid[] = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";

// Records what is written, in order, and refuses the one name it is told to refuse.
class CRecordingStream final : public IWriteDataStream
{
public:
    explicit CRecordingStream(std::string refused = {})
        : m_Refused(std::move(refused))
    {
    }

    bool WriteBool(char const* name, bool const& value) override { return Record(name, value ? "true" : "false"); }
    bool WriteInt(char const* name, std::int32_t const& value) override { return Record(name, std::to_string(value)); }
    bool WriteFloat(char const* name, float const&) override { return Record(name, "float"); }
    bool WriteDouble(char const* name, double const&) override { return Record(name, "double"); }
    bool WriteString(char const* name, char const* value) override { return Record(name, value ? value : "<null>"); }
    bool WriteBinary(char const* name, unsigned char const*, std::int32_t) override { return Record(name, "binary"); }
    bool WriteObject(char const* name, ISerialize const& object) override
    {
        // The object's own entry is recorded before its content, so a refused object name means
        // the object is never asked to serialize.
        if (!Record(name, "object"))
            return false;
        // The child gets the same refused name, which lets a test refuse a value inside the nested
        // object, such as x.
        CRecordingStream child(m_Refused);
        bool const written = object.SerializeTo(child);
        // The child's entries are taken over even when the object failed, so the counts in the
        // refusal test include what was written before the failure.
        entries.insert(entries.end(), child.entries.begin(), child.entries.end());
        return written;
    }

    std::vector<std::string> entries;

private:
    bool Record(char const* name, std::string const& value)
    {
        // The name is compared as a C string and must not be null.
        if (m_Refused == name)
            return false;
        entries.push_back(std::string(name) + "=" + value);
        return true;
    }

    std::string m_Refused;
};

// Holds one integer under a class identifier chosen by the test. The identifier is kept as a
// pointer and not copied, so the text passed in must outlive the object; a null pointer stands for
// an object without a class.
class CTypedThing final : public ITypeSerializable
{
public:
    explicit CTypedThing(char const* classId)
        : m_ClassId(classId)
    {
    }
    char const* GetClassGUID() const override { return m_ClassId; }
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt("x", x); }
    bool DeSerializeFrom(IReadDataStream const& stream) override { return stream.ReadInt("x", x); }

    // Differs from the 42 that COneObjectStream delivers, so a read that did not happen can be
    // recognised.
    std::int32_t x = 7;

private:
    char const* m_ClassId;
};

std::string ContentName(char const* classId)
{
    // NewContentName hands over an array that the caller must release with delete[]; the returned
    // string is a copy made before that happens.
    std::unique_ptr<char[]> const name(CTypeSerializer::NewContentName(classId));
    return name ? name.get() : "<null>";
}

TEST(CTypeSerializerTest, ContentNameIsBase64OfContentAndTheWholeIdentifier)
{
    std::string const name = ContentName(kBinaryFunctionGuid);
    EXPECT_EQ("Y29udGVudHtDM0ZFMENGQS03QUFDLTQxM2ItQjgwMy1BOUI4ODVCODZFRTF9", name);
    // The encoded text is "content" (7 bytes) plus the identifier with its braces (38 bytes).
    // These 45 bytes make 15 groups of three and so 60 characters, with no = padding at the end.
    EXPECT_EQ(60u, name.size());
    for (char const c : name)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_EQ("<null>", ContentName(nullptr));
}

TEST(CTypeSerializerTest, WritesIsNullTypeAndContentInThatOrder)
{
    CTypedThing const thing(kBinaryFunctionGuid);
    CRecordingStream stream;
    EXPECT_TRUE(CTypeSerializer(&thing).SerializeTo(stream));
    std::vector<std::string> const expected = {
        "isNull=false",
        std::string("type=") + kBinaryFunctionGuid,
        ContentName(kBinaryFunctionGuid) + "=object",
        "x=7",
    };
    EXPECT_EQ(expected, stream.entries);
}

TEST(CTypeSerializerTest, NullObjectOrObjectWithoutClassWritesOnlyIsNull)
{
    CRecordingStream nullStream;
    EXPECT_TRUE(CTypeSerializer(nullptr).SerializeTo(nullStream));
    EXPECT_EQ(std::vector<std::string>{"isNull=true"}, nullStream.entries);

    // The object exists, so isNull is false, but without a class identifier there is neither a
    // type nor a content name to write.
    CTypedThing const anonymous(nullptr);
    CRecordingStream anonymousStream;
    EXPECT_TRUE(CTypeSerializer(&anonymous).SerializeTo(anonymousStream));
    EXPECT_EQ(std::vector<std::string>{"isNull=false"}, anonymousStream.entries);
}

TEST(CTypeSerializerTest, RefusedWriteFailsAndKeepsWhatWasWritten)
{
    CTypedThing const thing(kBinaryFunctionGuid);
    struct Case
    {
        std::string refused;
        std::size_t kept;
    };
    // Refusing x keeps 3 entries and not 2, because the object entry is recorded before its
    // content: isNull, type and the content object are already there when x fails.
    Case const cases[] = {{"isNull", 0}, {"type", 1}, {ContentName(kBinaryFunctionGuid), 2}, {"x", 3}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.refused);
        CRecordingStream stream(c.refused);
        EXPECT_FALSE(CTypeSerializer(&thing).SerializeTo(stream));
        EXPECT_EQ(c.kept, stream.entries.size());
    }
}

// Answers ReadObject for one name only, with a child holding "x" = 42.
class COneObjectStream final : public IReadDataStream
{
public:
    explicit COneObjectStream(std::string name)
        : m_Name(std::move(name))
    {
    }
    bool IsIncremental() const override { return false; }
    bool ReadBool(char const*, bool&) const override { return false; }
    bool ReadInt(char const* name, std::int32_t& value) const override
    {
        if (std::strcmp(name, "x") != 0)
            return false;
        value = 42;
        return true;
    }
    bool ReadFloat(char const*, float&) const override { return false; }
    bool ReadDouble(char const*, double&) const override { return false; }
    bool ReadString(char const*, char*&) const override { return false; }
    bool ReadBinary(char const*, unsigned char*&, std::int32_t&) const override { return false; }
    // The stream serves as its own child, so the object reads x from this same instance.
    bool ReadObject(char const* name, IDeSerialize& object) const override
    {
        return m_Name == name && object.DeSerializeFrom(*this);
    }

private:
    std::string m_Name;
};

TEST(CTypeSerializerTest, ReaderFallsBackToThePlainContentName)
{
    struct Case
    {
        std::string storedUnder;
        bool read;
    };
    // The last row is one letter longer than the plain name and shows that the name has to match
    // exactly.
    Case const cases[] = {{ContentName(kBinaryFunctionGuid), true}, {"content", true}, {"contents", false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.storedUnder);
        CTypedThing thing(kBinaryFunctionGuid);
        EXPECT_EQ(c.read, CTypeSerializer::ReadContent(COneObjectStream(c.storedUnder), kBinaryFunctionGuid, thing));
        // When no content is found, the object keeps the 7 it started with.
        EXPECT_EQ(c.read ? 42 : 7, thing.x);
    }
}
}
}
