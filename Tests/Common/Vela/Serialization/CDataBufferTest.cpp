/*
 * Tests a cell that holds one value of one kind, marked by a tag from -1 for nothing to 6 for
 * binary. A Set call replaces both value and tag, and a Get call succeeds only for the kind the
 * tag names. SerializeTo writes the cell as the entries "type" and "value", and DeSerializeFrom
 * reads them back, checking that the bytes fit the tag. CMemDataObject plays two parts here, as
 * the child object inside a cell and as the stream a cell is written to. Text and binary results
 * are arrays the caller frees, and a null result with a true return means the value has no bytes.
 */
#include "Vela/Serialization/CDataBuffer.h"

#include "Support/CIncrementalView.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Serialization;

// Asks the cell for every kind and reports the ones it answered, as tag numbers.
std::string KindsAnswered(CDataBuffer const& cell)
{
    std::string kinds;
    CMemDataObject child;
    bool b = false;
    std::int32_t i = 0;
    float f = 0.0f;
    double d = 0.0;
    // Both pointers start as null so that the delete[] calls below are harmless when the cell
    // refuses the request.
    char* text = nullptr;
    unsigned char* bytes = nullptr;
    std::int32_t count = 0;
    if (cell.GetObject(child))
        kinds += '0';
    if (cell.GetBool(b))
        kinds += '1';
    if (cell.GetInt(i))
        kinds += '2';
    if (cell.GetFloat(f))
        kinds += '3';
    if (cell.GetDouble(d))
        kinds += '4';
    if (cell.GetString(text))
        kinds += '5';
    if (cell.GetBinary(bytes, count))
        kinds += '6';
    delete[] text;
    delete[] bytes;
    return kinds;
}

// The cell holds the null text: it reads back as null, and it equals the null text.
void ExpectNullText(CDataBuffer const& cell)
{
    // A sentinel that only a null result replaces.
    char* value = reinterpret_cast<char*>(1);
    // The true return matters: a null text is a value the cell holds, not a refused request.
    EXPECT_TRUE(cell.GetString(value));
    EXPECT_EQ(nullptr, value);
    EXPECT_TRUE(cell.EqualsString(nullptr));
}

TEST(CDataBufferTest, EachCellAnswersOnlyItsOwnKind)
{
    // An object with no values in it still makes the cell an object cell.
    CMemDataObject const emptyObject;
    unsigned char const bytes[] = {1, 2, 3};
    struct Case
    {
        char const* what;
        // Plain function pointers accept only lambdas without captures, so the object and the
        // bytes are passed in as arguments.
        void (*set)(CDataBuffer&, CMemDataObject const&, unsigned char const*);
        std::int32_t type;
    };
    Case const cases[] = {
        {"nothing", [](CDataBuffer&, CMemDataObject const&, unsigned char const*) {}, CDataBuffer::kNothing},
        {"object", [](CDataBuffer& c, CMemDataObject const& o, unsigned char const*) { c.SetObject(o); },
         CDataBuffer::kObject},
        {"bool", [](CDataBuffer& c, CMemDataObject const&, unsigned char const*) { c.SetBool(true); },
         CDataBuffer::kBool},
        {"int", [](CDataBuffer& c, CMemDataObject const&, unsigned char const*) { c.SetInt(5); }, CDataBuffer::kInt},
        {"float", [](CDataBuffer& c, CMemDataObject const&, unsigned char const*) { c.SetFloat(0.5f); },
         CDataBuffer::kFloat},
        {"double", [](CDataBuffer& c, CMemDataObject const&, unsigned char const*) { c.SetDouble(0.25); },
         CDataBuffer::kDouble},
        {"text", [](CDataBuffer& c, CMemDataObject const&, unsigned char const*) { c.SetString("abc"); },
         CDataBuffer::kString},
        {"binary", [](CDataBuffer& c, CMemDataObject const&, unsigned char const* b) { c.SetBinary(b, 3); },
         CDataBuffer::kBinary},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CDataBuffer cell;
        c.set(cell, emptyObject, bytes);
        EXPECT_EQ(c.type, cell.GetType());
        // The digits from KindsAnswered equal the tags, so a text cell must give exactly "5".
        // Nothing is special: its tag would print as "-1", while no getter answers.
        EXPECT_EQ(c.type == CDataBuffer::kNothing ? std::string() : std::to_string(c.type), KindsAnswered(cell));
    }
}

TEST(CDataBufferTest, ValuesComeBackAsTheyWereSet)
{
    CDataBuffer cell;
    std::int32_t i = 0;
    double d = 7.0;
    ASSERT_TRUE(cell.SetInt(5));
    EXPECT_TRUE(cell.GetInt(i));
    EXPECT_EQ(5, i);
    // A refused Get leaves its output alone, so d keeps the 7.0 it started with.
    EXPECT_FALSE(cell.GetDouble(d));
    EXPECT_EQ(7.0, d);

    ASSERT_TRUE(cell.SetDouble(-1.5e300));
    EXPECT_TRUE(cell.GetDouble(d));
    EXPECT_EQ(-1.5e300, d);

    ASSERT_TRUE(cell.SetString("Gain"));
    char* text = nullptr;
    ASSERT_TRUE(cell.GetString(text));
    std::unique_ptr<char[]> const ownedText(text);
    EXPECT_STREQ("Gain", text);

    // The zero in front shows that the length comes from the count and not from a terminating NUL.
    unsigned char const bytes[] = {0, 255, 7};
    ASSERT_TRUE(cell.SetBinary(bytes, 3));
    unsigned char* data = nullptr;
    std::int32_t count = 0;
    ASSERT_TRUE(cell.GetBinary(data, count));
    std::unique_ptr<unsigned char[]> const ownedData(data);
    ASSERT_EQ(3, count);
    EXPECT_EQ(0, std::memcmp(bytes, data, 3));
}

TEST(CDataBufferTest, NullTextAndEmptyBinaryHoldNoBytes)
{
    CDataBuffer text;
    ASSERT_TRUE(text.SetString(nullptr));
    ExpectNullText(text);
    // Null text and empty text differ: the first has no bytes, the second still has its NUL.
    EXPECT_FALSE(text.EqualsString(""));

    CDataBuffer binary;
    unsigned char const byte = 9;
    // With a count of 0 the pointer does not matter: the value reads back as null, and it equals
    // an empty value given with or without a pointer.
    ASSERT_TRUE(binary.SetBinary(&byte, 0));
    unsigned char* data = nullptr;
    std::int32_t count = 5;
    EXPECT_TRUE(binary.GetBinary(data, count));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, count);
    EXPECT_TRUE(binary.EqualsBinary(nullptr, 0));
    EXPECT_TRUE(binary.EqualsBinary(&byte, 0));
    EXPECT_FALSE(binary.EqualsBinary(&byte, 1));
}

TEST(CDataBufferTest, MalformedBinaryArgumentsAreRefused)
{
    CDataBuffer cell;
    unsigned char const byte = 1;
    EXPECT_FALSE(cell.SetBinary(&byte, -1));
    EXPECT_FALSE(cell.SetBinary(nullptr, 4));
    unsigned char* data = nullptr;
    std::int32_t count = 3;
    // The refused calls still changed the cell: a new cell would refuse GetBinary, but this one
    // now answers as an empty binary. A caller cannot count on the former value after a false
    // result.
    EXPECT_TRUE(cell.GetBinary(data, count));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, count);
}

TEST(CDataBufferTest, EqualityNeedsTheSameKindAndTreatsNaNAsEqual)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    CDataBuffer d;
    d.SetDouble(1.0);
    EXPECT_TRUE(d.EqualsDouble(1.0));
    EXPECT_FALSE(d.EqualsDouble(2.0));
    // A NaN on either side counts as equal: a cell of 1.0 equals NaN, and below a NaN cell equals
    // -3.0. Equality is therefore not transitive, since 1.0 and 2.0 stay different.
    EXPECT_TRUE(d.EqualsDouble(nan));
    // The number is the same but the kind is not, and the kind decides first; there is no
    // conversion between float and double, nor between int and double below.
    EXPECT_FALSE(d.EqualsFloat(1.0f));
    d.SetDouble(nan);
    EXPECT_TRUE(d.EqualsDouble(-3.0));

    CDataBuffer f;
    f.SetFloat(2.0f);
    EXPECT_TRUE(f.EqualsFloat(std::nanf("")));
    EXPECT_FALSE(f.EqualsFloat(2.5f));

    CDataBuffer i;
    i.SetInt(4);
    EXPECT_TRUE(i.EqualsInt(4));
    EXPECT_FALSE(i.EqualsInt(5));
    EXPECT_FALSE(i.EqualsDouble(4.0));
    EXPECT_FALSE(i.EqualsBool(true));

    CDataBuffer b;
    b.SetBool(false);
    EXPECT_TRUE(b.EqualsBool(false));
    EXPECT_FALSE(b.EqualsBool(true));

    CDataBuffer s;
    s.SetString("a");
    EXPECT_TRUE(s.EqualsString("a"));
    EXPECT_FALSE(s.EqualsString("b"));
    EXPECT_FALSE(s.EqualsString(nullptr));
}

TEST(CDataBufferTest, SerialisedCellIsTypeAndValueAndReadsBack)
{
    CDataBuffer source;
    source.SetDouble(0.125);
    CMemDataObject stream;
    ASSERT_TRUE(source.SerializeTo(stream));
    // The count proves that the cell adds nothing beyond "type" and "value".
    EXPECT_EQ(2u, stream.GetCount());
    std::int32_t type = 0;
    EXPECT_TRUE(stream.ReadInt("type", type));
    EXPECT_EQ(CDataBuffer::kDouble, type);

    CDataBuffer copy;
    ASSERT_TRUE(copy.DeSerializeFrom(stream));
    EXPECT_TRUE(copy.EqualsDouble(0.125));

    CDataBuffer const empty;
    // An empty cell still writes both entries, the tag -1 and a binary value without bytes, so a
    // reader finds the same layout for it.
    CMemDataObject emptyStream;
    ASSERT_TRUE(empty.SerializeTo(emptyStream));
    EXPECT_TRUE(emptyStream.ReadInt("type", type));
    EXPECT_EQ(-1, type);
    // The non-null start value shows that ReadBinary really stores null rather than leaving the
    // pointer as it was.
    unsigned char* data = reinterpret_cast<unsigned char*>(1);
    std::int32_t count = 5;
    EXPECT_TRUE(emptyStream.ReadBinary("value", data, count));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, count);
}

TEST(CDataBufferTest, CellsReadFromAStreamMustFitTheirTag)
{
    struct Case
    {
        char const* what;
        std::int32_t type;
        // A std::string carries its own length, so the bytes may contain a NUL. The first case
        // needs the explicit length 3, because construction from the literal alone would stop
        // after "ab".
        std::string bytes;
        bool accepted;
    };
    // Numbers need their exact size, and text must end in NUL unless it has no bytes at all. The
    // last two tags, 7 and -2, lie just outside the valid range of -1 to 6.
    Case const cases[] = {
        {"text with its NUL", CDataBuffer::kString, std::string("ab\0", 3), true},
        {"text without NUL", CDataBuffer::kString, "ab", false},
        {"text of no bytes is the null text", CDataBuffer::kString, "", true},
        {"int of four bytes", CDataBuffer::kInt, "abcd", true},
        {"int of three bytes", CDataBuffer::kInt, "abc", false},
        {"double of four bytes", CDataBuffer::kDouble, "abcd", false},
        {"float of eight bytes", CDataBuffer::kFloat, "abcdefgh", false},
        {"bool of two bytes", CDataBuffer::kBool, "ab", false},
        {"bool of no bytes", CDataBuffer::kBool, "", false},
        {"nothing with bytes", CDataBuffer::kNothing, "a", false},
        {"nothing without bytes", CDataBuffer::kNothing, "", true},
        {"empty binary", CDataBuffer::kBinary, "", true},
        {"tag above the table", 7, "abcd", false},
        {"tag below the table", -2, "", false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMemDataObject stream;
        stream.WriteInt("type", c.type);
        stream.WriteBinary("value", reinterpret_cast<unsigned char const*>(c.bytes.data()),
                           static_cast<std::int32_t>(c.bytes.size()));
        CDataBuffer cell;
        // The cell starts with a valid int so that a refused stream has something to clear:
        // afterwards the tag must be kNothing, and the old 99 must not be readable.
        cell.SetInt(99);
        EXPECT_EQ(c.accepted, cell.DeSerializeFrom(stream));
        EXPECT_EQ(c.accepted ? c.type : CDataBuffer::kNothing, cell.GetType());
        if (!c.accepted)
        {
            EXPECT_EQ("", KindsAnswered(cell));
        }
    }
}

TEST(CDataBufferTest, ZeroLengthValuesReadBackHoldNoBytes)
{
    CMemDataObject stream;
    stream.WriteInt("type", CDataBuffer::kString);
    // This is how a null text looks in a stream: the string tag with a value of zero length.
    stream.WriteBinary("value", nullptr, 0);
    CDataBuffer cell;
    ASSERT_TRUE(cell.DeSerializeFrom(stream));
    ExpectNullText(cell);
}

TEST(CDataBufferTest, StreamWithoutTypeKeepsThePreviousTag)
{
    CMemDataObject stream;
    std::int32_t const stored = 12;
    // The raw memory of the integer is written, so the test does not depend on the byte order of
    // the machine.
    stream.WriteBinary("value", reinterpret_cast<unsigned char const*>(&stored), sizeof stored);
    CDataBuffer cell;
    cell.SetInt(1);
    // False does not mean unchanged here. The missing type makes the call fail, but the int tag
    // left by SetInt(1) stays and the four stored bytes fit it, so the value becomes 12. Contrast
    // this with a misfitting value, which empties the cell.
    EXPECT_FALSE(cell.DeSerializeFrom(stream));
    std::int32_t value = 0;
    EXPECT_TRUE(cell.GetInt(value));
    EXPECT_EQ(12, value);
}

TEST(CDataBufferTest, ObjectCellWithoutItsObjectKeepsAChildOnlyInAnIncrementalStream)
{
    CMemDataObject stream;
    stream.WriteInt("type", CDataBuffer::kObject);

    // Written back, a cell holding a child writes it as an object, one without a
    // child writes an empty binary value: it is never taken for an object.
    unsigned char* data = nullptr;
    std::int32_t count = 0;
    CMemDataObject child;

    CDataBuffer complete;
    // The tag promises an object but the stream has no "value", so reading fails and the cell is
    // left without a child.
    EXPECT_FALSE(complete.DeSerializeFrom(stream));
    EXPECT_FALSE(complete.GetObject(child));
    CMemDataObject completeWritten;
    EXPECT_TRUE(complete.SerializeTo(completeWritten));
    EXPECT_TRUE(completeWritten.ReadBinary("value", data, count));
    EXPECT_EQ(nullptr, data);

    CDataBuffer incremental;
    // The view wraps the same stream, so the different outcome comes from reading it as
    // incremental. The call returns false as before; only writing the cell out again reveals the
    // child it kept.
    EXPECT_FALSE(incremental.DeSerializeFrom(Vela::Testing::CIncrementalView(stream)));
    CMemDataObject incrementalWritten;
    EXPECT_TRUE(incremental.SerializeTo(incrementalWritten));
    // ReadBinary refuses because "value" is now an object, and HasValue rules out the other
    // explanation, that the entry is absent.
    EXPECT_FALSE(incrementalWritten.ReadBinary("value", data, count));
    EXPECT_TRUE(incrementalWritten.HasValue("value"));
}

TEST(CDataBufferTest, ObjectCellHoldsWhatTheObjectWrote)
{
    CMemDataObject inner;
    inner.WriteInt("Mode", 3);
    CDataBuffer cell;
    ASSERT_TRUE(cell.SetObject(inner));
    CMemDataObject read;
    // GetObject writes the held content into an object the caller supplies, so there is nothing to
    // free afterwards.
    ASSERT_TRUE(cell.GetObject(read));
    std::int32_t mode = 0;
    EXPECT_TRUE(read.ReadInt("Mode", mode));
    EXPECT_EQ(3, mode);

    CMemDataObject stream;
    // The child travels nested inside the stream, so the copy has to rebuild it before GetObject
    // can answer.
    ASSERT_TRUE(cell.SerializeTo(stream));
    CDataBuffer copy;
    ASSERT_TRUE(copy.DeSerializeFrom(stream));
    CMemDataObject copied;
    ASSERT_TRUE(copy.GetObject(copied));
    EXPECT_TRUE(copied.ReadInt("Mode", mode));
}

TEST(CDataBufferTest, RegistryCreatesADataBufferByItsIdentifierOnly)
{
    using namespace Vela::Runtime;
    // Creation by identifier looks up the same text as class and as interface, so the class must
    // be registered under its own identifier twice.
    EXPECT_TRUE(IsObjectRegistered(ClassGuid::CDataBuffer, ClassGuid::CDataBuffer));
    std::unique_ptr<CDataBuffer> const made(
        static_cast<CDataBuffer*>(CObjectsFactory::GetInstance()->CreateObjectByGuid(ClassGuid::CDataBuffer)));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(CDataBuffer::kNothing, made->GetType());
    EXPECT_STREQ(ClassGuid::CDataBuffer, made->GetClassGUID());
    // Knowing the class is not enough: with another interface identifier the result is null, so no
    // object is left to delete.
    EXPECT_EQ(nullptr, CreateObject(ClassGuid::CDataBuffer, InterfaceGuid::IFunction));
    EXPECT_FALSE(IsObjectRegistered(ClassGuid::CDataBuffer, InterfaceGuid::IFunction));
}
}
}
