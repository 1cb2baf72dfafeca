/*
 * Tests copying objects to a clipboard and pasting them back, using a clipboard kept in memory so
 * that the stored bytes can be examined or planted. Each copy is stored under a format name made
 * of a fixed prefix, the scope, "]-" and the kind, and its data is an XML document ending in NUL.
 * The root ClipboardData element may carry a DataType naming the class, and its Data child holds
 * the values. Availability of data is answered from format names, while creating an object also
 * needs a usable DataType. Creating and filling are separate steps: CreatePastedObject makes the
 * object and PasteData then loads its values.
 */
#include "Vela/Serialization/CObjectClipboard.h"

#include "CountedShapes.h"
#include "Vela/Core/Containers/TStdConstValueIterator.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/System/IClipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Vela::Serialization::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Bytes = std::vector<char>;
using Format = std::pair<std::string, Bytes>;

// Lets the generic iterator yield format names from the stored pairs. The pointer refers into the
// pair's string, so it lasts only as long as that entry is unchanged.
struct FormatNameAccessor
{
    static char const* Get(Format const& format) { return format.first.c_str(); }
};

// Owns its bytes, so a buffer obtained from the clipboard stays valid after the clipboard is
// cleared or the format is overwritten.
class CBytes : public Vela::Core::IConstBuffer
{
public:
    explicit CBytes(Bytes bytes)
        : m_Bytes(std::move(bytes))
    {
    }
    // An empty vector may return any pointer from data(), so null is returned explicitly for empty
    // data.
    void const* GetBytes() const override { return m_Bytes.empty() ? nullptr : m_Bytes.data(); }
    std::int32_t GetSize() const override { return std::int32_t(m_Bytes.size()); }

private:
    Bytes m_Bytes;
};

// A clipboard of named formats in memory, in the order they were first set.
class CMemoryClipboard : public Vela::System::IClipboard
{
public:
    bool Clear() override
    {
        m_Formats.clear();
        return true;
    }
    bool SetData(void const* bytes, std::int32_t size, char const* format) override
    {
        auto const* const first = static_cast<char const*>(bytes);
        // Copies exactly size bytes; a terminating NUL is stored only if the caller counts it in.
        Bytes data(first, first + size);
        for (Format& existing : m_Formats)
        {
            if (existing.first == format)
            {
                // Overwriting in place keeps the format's position, so setting a format again does
                // not change the order of the formats.
                existing.second = std::move(data);
                return true;
            }
        }
        m_Formats.emplace_back(format, std::move(data));
        return true;
    }
    bool IsFormatAvailable(char const* format) override { return Find(format) != nullptr; }
    std::unique_ptr<Vela::Core::IConstBuffer> GetFormatData(char const* format) override
    {
        Format const* const found = Find(format);
        return found == nullptr ? nullptr : std::make_unique<CBytes>(found->second);
    }
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> CreateFormatsIterator() override
    {
        return std::make_unique<
            Vela::Containers::TStdConstValueIterator<char const*, std::vector<Format>, FormatNameAccessor>>(m_Formats);
    }

    // Plants raw data as another program might: no NUL is added, and the entry is appended without
    // looking for an existing format of that name.
    void Put(std::string const& format, std::string const& text)
    {
        m_Formats.emplace_back(format, Bytes(text.begin(), text.end()));
    }
    std::vector<Format> const& GetFormats() const { return m_Formats; }

private:
    Format const* Find(char const* format) const
    {
        for (Format const& existing : m_Formats)
        {
            if (existing.first == format)
                return &existing;
        }
        return nullptr;
    }

    std::vector<Format> m_Formats;
};

// A plain serialisable value with no class identifier.
class CValue : public ISerializable
{
public:
    bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt("value", m_Value); }
    bool DeSerializeFrom(IReadDataStream const& stream) override { return stream.ReadInt("value", m_Value); }

    std::int32_t m_Value = 0;
};

// The scope follows the opening bracket and "]-" closes it, so scope "P" with kind "K" gives this
// prefix followed by "P]-K".
constexpr char kPrefix[] = "_HarrowAudio_-[";

class CObjectClipboardTest : public ::testing::Test
{
protected:
    // The document of the only format, parsed back, and its text with the stored NUL.
    std::string ReadOnlyDocument(CXmlDataObject& document)
    {
        // Checks here are EXPECT and not ASSERT because a fatal assertion can be used only in a
        // function returning void.
        EXPECT_EQ(1U, m_Clipboard.GetFormats().size());
        Bytes const& bytes = m_Clipboard.GetFormats().front().second;
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ('\0', bytes.back());
        // Equal lengths mean that the final NUL is the only one in the data.
        EXPECT_EQ(bytes.size() - 1, std::strlen(bytes.data()));
        EXPECT_TRUE(document.ParseText(bytes.data(), std::int32_t(bytes.size())));
        return std::string(bytes.data());
    }

    CMemoryClipboard m_Clipboard;
    // Must be declared after m_Clipboard: members are constructed in declaration order, and this
    // one is built from the clipboard.
    CObjectClipboard m_Objects{m_Clipboard};
};

TEST_F(CObjectClipboardTest, CopyDataWithoutKindNamesTheScopeAndWritesNoDataType)
{
    CValue value;
    value.m_Value = 42;
    ASSERT_TRUE(m_Objects.CopyData(value, nullptr, "P"));
    // With neither a kind nor a class to name, the format ends right after the scope.
    EXPECT_EQ(std::string(kPrefix) + "P]-", m_Clipboard.GetFormats().front().first);
    CXmlDataObject document("Root");
    std::string const text = ReadOnlyDocument(document);
    // Position 0 means that nothing, such as a byte order mark, precedes the XML declaration.
    EXPECT_EQ(0U, text.find("<?xml"));
    EXPECT_NE(std::string::npos, text.find("<ClipboardData><Data value=\"42\""));
    char* dataType = nullptr;
    EXPECT_FALSE(document.ReadString("DataType", dataType));
}

TEST_F(CObjectClipboardTest, CopyObjectWithoutKindNamesTheClassAndWritesItAsDataType)
{
    ASSERT_TRUE(m_Objects.CopyObject(CRound(3), nullptr, "P"));
    EXPECT_EQ(std::string(kPrefix) + "P]-" + kRoundClass, m_Clipboard.GetFormats().front().first);
    CXmlDataObject document("Root");
    ReadOnlyDocument(document);
    char* dataType = nullptr;
    ASSERT_TRUE(document.ReadString("DataType", dataType));
    // The text read is an array the caller has to free; the assertion before it ensures that there
    // is one.
    std::unique_ptr<char[]> const owned(dataType);
    EXPECT_STREQ(kRoundClass, dataType);
}

TEST_F(CObjectClipboardTest, AvailabilityFollowsScopeKindAndRegisteredClasses)
{
    CValue const value;
    ASSERT_TRUE(m_Objects.CopyData(value, "K", "P"));
    ASSERT_TRUE(m_Objects.CopyObject(CRound(), nullptr, "R"));
    // The data here looks like a format name, but only names count, so scope "Q" stays
    // unavailable. The next entry has the prefix and "Q" but no closing "]-", and is ignored as
    // well.
    m_Clipboard.Put("text/plain", "_HarrowAudio_-[Q]-");
    m_Clipboard.Put(std::string(kPrefix) + "Q", "no end of the scope");
    struct Case
    {
        char const* m_Kind;
        char const* m_Scope;
        bool m_Available;
    };
    // Two formats can match: kind "K" in scope "P" and the round class in scope "R". A null kind
    // or scope accepts any. The shape interface matches in "R" because the round class is one of
    // its classes, but not in "P", where "K" is no such class; asking for the box class does not
    // find the round one.
    Case const cases[] = {
        {nullptr, "P", true},          {nullptr, "Q", false},    {nullptr, nullptr, true}, {"K", "P", true},
        {"K", nullptr, true},          {"L", "P", false},        {"K", "R", false},        {kShapeInterface, "R", true},
        {kShapeInterface, "P", false}, {kRoundClass, "R", true}, {kBoxClass, "R", false},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(std::string(current.m_Kind != nullptr ? current.m_Kind : "null") + " in " +
                     (current.m_Scope != nullptr ? current.m_Scope : "null"));
        EXPECT_EQ(current.m_Available, m_Objects.IsDataAvailable(current.m_Kind, current.m_Scope));
    }

    ASSERT_TRUE(m_Objects.Clear());
    for (Case const& current : cases)
        EXPECT_FALSE(m_Objects.IsDataAvailable(current.m_Kind, current.m_Scope));
}

TEST_F(CObjectClipboardTest, AScopeHoldingTheScopeEndIsCutThere)
{
    CValue const value;
    ASSERT_TRUE(m_Objects.CopyData(value, "K", "a]-b"));
    // The first "]-" ends the scope when the name is read, so "a]-b]-K" splits into scope "a" and
    // kind "b]-K". Neither the full scope "a]-b" nor the kind "K" can therefore be found again.
    EXPECT_EQ(std::string(kPrefix) + "a]-b]-K", m_Clipboard.GetFormats().front().first);
    EXPECT_TRUE(m_Objects.IsDataAvailable(nullptr, "a"));
    EXPECT_TRUE(m_Objects.IsDataAvailable("b]-K", "a"));
    EXPECT_FALSE(m_Objects.IsDataAvailable(nullptr, "a]-b"));
    EXPECT_FALSE(m_Objects.IsDataAvailable("K", nullptr));
}

TEST_F(CObjectClipboardTest, ACopiedObjectIsCreatedAndFilledWithEqualValues)
{
    ASSERT_TRUE(m_Objects.CopyObject(CBox(7), nullptr, "P"));
    EXPECT_TRUE(m_Objects.IsObjectAvailable(kShapeInterface, "P"));
    EXPECT_FALSE(m_Objects.IsObjectAvailable(kShapeInterface, "Q"));
    EXPECT_EQ(nullptr, m_Objects.CreatePastedObject(kShapeInterface, "Q"));
    // The caller owns the created object, so it goes straight into a unique_ptr.
    std::unique_ptr<ICountedShape> const pasted(
        static_cast<ICountedShape*>(m_Objects.CreatePastedObject(kShapeInterface, "P")));
    ASSERT_NE(nullptr, pasted);
    EXPECT_STREQ(kBoxClass, pasted->GetClassGUID());
    // The size is still 1 and not the copied 7, since creating the object does not load its data;
    // PasteData does that below.
    EXPECT_EQ(1, pasted->size);
    ASSERT_TRUE(m_Objects.PasteData(*pasted, kShapeInterface, "P"));
    EXPECT_EQ(7, pasted->size);
}

TEST_F(CObjectClipboardTest, DataNamedByTheInterfaceIsAnObjectOnlyWithARegisteredDataType)
{
    struct Case
    {
        char const* m_Name;
        std::string m_Document;
        bool m_Object;
    };
    std::string const declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
    Case const cases[] = {
        {"registered class",
         declaration + "<ClipboardData DataType=\"" + kRoundClass + "\"><Data size=\"2\"/></ClipboardData>", true},
        {"no data type", declaration + "<ClipboardData><Data size=\"2\"/></ClipboardData>", false},
        {"class of another interface", declaration + "<ClipboardData DataType=\"{X}\"><Data/></ClipboardData>", false},
        {"no document", "not XML", false},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Name);
        m_Clipboard.Clear();
        // The format is named by the interface itself, so data counts as available in each case,
        // and only the DataType decides whether an object can be created.
        m_Clipboard.Put(std::string(kPrefix) + "P]-" + kShapeInterface, current.m_Document);
        EXPECT_TRUE(m_Objects.IsDataAvailable(kShapeInterface, "P"));
        EXPECT_EQ(current.m_Object, m_Objects.IsObjectAvailable(kShapeInterface, "P"));
        std::unique_ptr<ICountedShape> const pasted(
            static_cast<ICountedShape*>(m_Objects.CreatePastedObject(kShapeInterface, "P")));
        EXPECT_EQ(current.m_Object, pasted != nullptr);
    }
    // A null kind accepts any data, but for objects an interface has to be given.
    EXPECT_FALSE(m_Objects.IsObjectAvailable(nullptr, "P"));
    EXPECT_EQ(nullptr, m_Objects.CreatePastedObject(nullptr, "P"));
}

TEST_F(CObjectClipboardTest, BrokenOrHostileDataIsNotPasted)
{
    CValue value;
    ASSERT_TRUE(m_Objects.CopyData(value, nullptr, "P"));
    // Building the string from a char pointer stops at the stored NUL, so the copy holds the
    // document text without it.
    std::string const whole(m_Clipboard.GetFormats().front().second.data());
    struct Case
    {
        char const* m_Name;
        std::string m_Text;
    };
    Case const cases[] = {
        {"no Data", "<?xml version=\"1.0\" encoding=\"utf-8\" ?><ClipboardData/>"},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"no NUL and no end", "<ClipboardData><Data value=\"1\""},
        {"empty", ""},
        {"nested past the limit", std::string(100000, '<')},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Name);
        m_Clipboard.Clear();
        m_Clipboard.Put(std::string(kPrefix) + "P]-", current.m_Text);
        // Reset on each pass so that the check after the failed paste shows the value was not
        // touched.
        value.m_Value = 5;
        EXPECT_FALSE(m_Objects.PasteData(value, nullptr, "P"));
        EXPECT_EQ(5, value.m_Value);
    }
    m_Clipboard.Clear();
    m_Clipboard.Put(std::string(kPrefix) + "P]-", whole);
    // The document is intact this time, and only the wrong scope makes the paste fail.
    EXPECT_FALSE(m_Objects.PasteData(value, nullptr, "Q"));
    // Succeeds although the planted text has no NUL, so the terminator is not required for
    // pasting. The value turns from 5 to 0, the number held when it was copied.
    EXPECT_TRUE(m_Objects.PasteData(value, nullptr, "P"));
    EXPECT_EQ(0, value.m_Value);
}
}
}
}
