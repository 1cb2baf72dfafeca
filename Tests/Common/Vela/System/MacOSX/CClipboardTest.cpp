/*
 * Checks the macOS clipboard classes through Objective-C messages to a pasteboard backed by an
 * in-memory window system. The fixture empties that clipboard before each case; the cases then
 * write through CClipboard or place another program's contents, and read back through the formats
 * iterator and the data buffer. The last case goes the whole way, from an object through
 * CObjectClipboard to the clipboard and back. Objects made by the Create functions belong to the
 * case, which releases them.
 */
#include "Vela/System/MacOSX/CClipboard.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/Pasteboard.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"
#include "Support/TestWindowSystem.h"
#include "Vela/Serialization/CObjectClipboard.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/System/MacOSX/CNSDataBuffer.h"
#include "Vela/System/MacOSX/COSXClipboardFormatsIter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::System
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::ObjC::Object;
using Platform::ObjC::Send;

Platform::ObjC::Selector Sel(char const* name)
{
    return Platform::ObjC::RegisterSelector(name);
}

void ReleaseObject(Object* object)
{
    Send<void>(object, Sel("release"));
}

// Shared by all instances of the counting class, so a case sets it to 0 before it counts.
int g_AddTypes = 0;

// Counts the message and passes it on to the NSPasteboard implementation, so that the type is
// really added and the clipboard's contents can be checked as well.
std::int64_t CountAddTypes(Object* self, Platform::ObjC::Selector selector, Object* types, Object* owner)
{
    ++g_AddTypes;
    return Platform::ObjC::SendSuper<std::int64_t>(self, Platform::ObjC::FindClass("NSPasteboard"), selector, types,
                                                   owner);
}

// A pasteboard that counts its addTypes:owner: messages; it works on the same clipboard as the
// general one.
Object* CreateCountingPasteboard()
{
    // Built once and kept: the Objective-C runtime accepts a class name only once, so a second
    // call must reuse the class.
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::Cocoa::GetGeneralPasteboard();
        Platform::ObjC::Class* const built =
            Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSPasteboard"), "CountingNSPasteboard");
        Platform::ObjC::AddTypedMethod(built, Sel("addTypes:owner:"), CountAddTypes);
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return Platform::ObjC::CreateInstance(s_Class);
}

// A missing iterator gives the entry "no iterator", so that a failure cannot pass for an empty
// clipboard.
std::vector<std::string> ReadFormats(IClipboard& clipboard)
{
    std::vector<std::string> names;
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const formats =
        clipboard.CreateFormatsIterator();
    if (formats == nullptr)
        return {"no iterator"};
    for (formats->First(); !formats->IsEnd(); formats->Next())
        names.emplace_back(formats->GetValue());
    return names;
}

// Gives the text "null" when there is no data, which keeps a missing format apart from one that
// holds zero bytes and reads as "".
std::string ReadData(IClipboard& clipboard, char const* format)
{
    std::unique_ptr<Vela::Core::IConstBuffer> const data = clipboard.GetFormatData(format);
    if (data == nullptr)
        return "null";
    auto const* const bytes = static_cast<char const*>(data->GetBytes());
    // Built from a range rather than a C string, so zero bytes inside the data are kept.
    return std::string(bytes, bytes + data->GetSize());
}

// The in-memory window system with an empty clipboard that no one owns, and an autorelease pool.
class CClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
        // The window system is shared by all cases, so what an earlier one left is replaced by
        // empty contents that count as another program's; GetOwned is null until a case writes.
        Vela::Testing::InstallTestWindowSystem()->GetMemoryClipboard().TakeForOtherProgram({});
        m_Pool =
            Send<Object*>(Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool")), Sel("init"));
    }
    // Releasing the pool releases the autoreleased objects of the case, so none of them may be
    // used after this.
    void TearDown() override { ReleaseObject(m_Pool); }

    Platform::Cocoa::ClipboardContents const* GetOwned()
    {
        return Vela::Testing::InstallTestWindowSystem()->GetMemoryClipboard().GetOwnedContents();
    }

    Object* m_Pool = nullptr;
};

TEST_F(CClipboardTest, EnsurePasteboardTypeAddsATypeOnce)
{
    Object* const pasteboard = CreateCountingPasteboard();
    g_AddTypes = 0;
    // The first pass adds the type. The second must find it there and hand it out without another
    // addTypes:owner: message, so the count is 1 after both.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        Object* const type = EnsurePasteboardType(pasteboard, "Preset");
        ASSERT_NE(nullptr, type);
        EXPECT_STREQ("Preset", Send<char const*>(type, Sel("UTF8String")));
        // The caller owns the returned string in either case, whether the type was new or already
        // present.
        ReleaseObject(type);
        EXPECT_EQ(1, g_AddTypes);
        ASSERT_NE(nullptr, GetOwned());
        EXPECT_EQ(std::vector<std::string>({"Preset"}), GetOwned()->m_Types);
    }
    EXPECT_EQ(nullptr, EnsurePasteboardType(pasteboard, nullptr));
    // The byte 0xFF never occurs in valid UTF-8, so no type name can be made of it; the count
    // below shows that no message was sent.
    EXPECT_EQ(nullptr, EnsurePasteboardType(pasteboard, "\xFF"));
    EXPECT_EQ(1, g_AddTypes);
    ReleaseObject(pasteboard);
}

TEST_F(CClipboardTest, DataSetUnderFormatsIsListedAndReadBack)
{
    CClipboard& clipboard = CClipboard::GetInstance();
    EXPECT_EQ(&clipboard, &CClipboard::GetInstance());
    ASSERT_TRUE(clipboard.Clear());
    std::string const bytes("a\0b", 3);
    ASSERT_TRUE(clipboard.SetData(bytes.data(), 3, "A"));
    ASSERT_TRUE(clipboard.SetData("x", 1, "B"));
    // Setting a format again replaces its data and keeps its place: the list reads A, B, C and A
    // now holds "y".
    ASSERT_TRUE(clipboard.SetData("y", 1, "A"));
    // Null bytes are accepted with size 0 and make an empty entry; with size 1, as tried further
    // down, they are refused.
    ASSERT_TRUE(clipboard.SetData(nullptr, 0, "C"));
    EXPECT_EQ(std::vector<std::string>({"A", "B", "C"}), ReadFormats(clipboard));
    EXPECT_EQ("y", ReadData(clipboard, "A"));
    EXPECT_EQ("x", ReadData(clipboard, "B"));
    EXPECT_EQ("", ReadData(clipboard, "C"));
    EXPECT_EQ("null", ReadData(clipboard, "D"));
    EXPECT_TRUE(clipboard.IsFormatAvailable("B"));
    EXPECT_FALSE(clipboard.IsFormatAvailable("D"));

    EXPECT_FALSE(clipboard.SetData("x", 1, nullptr));
    EXPECT_FALSE(clipboard.SetData("x", -1, "E"));
    EXPECT_FALSE(clipboard.SetData(nullptr, 1, "E"));
    EXPECT_FALSE(clipboard.IsFormatAvailable(nullptr));
    EXPECT_EQ("null", ReadData(clipboard, nullptr));

    ASSERT_TRUE(clipboard.Clear());
    EXPECT_TRUE(ReadFormats(clipboard).empty());
    EXPECT_EQ("null", ReadData(clipboard, "A"));
}

TEST_F(CClipboardTest, AnotherProgramsDataIsRead)
{
    Platform::Cocoa::ClipboardContents foreign;
    foreign.m_Types = {"NSStringPboardType", "Other"};
    foreign.m_Data["Other"] = {'o', 'k'};
    Vela::Testing::InstallTestWindowSystem()->GetMemoryClipboard().TakeForOtherProgram(foreign);
    CClipboard& clipboard = CClipboard::GetInstance();
    EXPECT_EQ(std::vector<std::string>({"NSStringPboardType", "Other"}), ReadFormats(clipboard));
    EXPECT_EQ("ok", ReadData(clipboard, "Other"));
    // The type is listed but has no data behind it, so a listed format can still read as null.
    EXPECT_EQ("null", ReadData(clipboard, "NSStringPboardType"));
}

TEST_F(CClipboardTest, AClipboardOnAnObjectThatIsNoPasteboardFails)
{
    Object* const string = Platform::Cocoa::CreateString("not a pasteboard");
    // A string object does not answer pasteboard messages, and null answers nothing useful either.
    // Each call has to report failure for both, and the check after the loop shows that the
    // clipboard was not written.
    for (Object* const object : {string, static_cast<Object*>(nullptr)})
    {
        CClipboard clipboard(object);
        EXPECT_FALSE(clipboard.Clear());
        EXPECT_FALSE(clipboard.SetData("x", 1, "A"));
        EXPECT_FALSE(clipboard.IsFormatAvailable("A"));
        EXPECT_EQ(nullptr, clipboard.GetFormatData("A"));
        EXPECT_EQ(nullptr, clipboard.CreateFormatsIterator());
    }
    ReleaseObject(string);
    EXPECT_EQ(nullptr, GetOwned());
}

TEST_F(CClipboardTest, FormatsIteratorReadsTheEmptyTextForWhatIsNoStringAndAtTheEnd)
{
    Object* const name = Platform::Cocoa::CreateString("A");
    Object* const data = Platform::Cocoa::CreateData("x", 1);
    // The second element is data, not a string, which gives the iterator an entry without a name.
    Object* const elements[] = {name, data};
    Object* const types = Platform::Cocoa::CreateArray(elements, 2);
    COSXClipboardFormatsIter formats(types);
    // The iterator is used long after this release, so it must hold a reference of its own to the
    // array.
    ReleaseObject(types);
    // A new iterator stands at the end until First is called, and GetValue at the end gives ""
    // instead of null.
    EXPECT_TRUE(formats.IsEnd());
    formats.First();
    EXPECT_STREQ("A", formats.GetValue());
    formats.Next();
    EXPECT_FALSE(formats.IsEnd());
    // The nameless entry reads as "" too, so only IsEnd tells it from the end of the list.
    EXPECT_STREQ("", formats.GetValue());
    formats.Next();
    EXPECT_TRUE(formats.IsEnd());
    EXPECT_STREQ("", formats.GetValue());
    // Next at the end stays there and does not run past the array.
    formats.Next();
    EXPECT_TRUE(formats.IsEnd());
    formats.First();
    // Unlike First, Reset goes back to the state of a new iterator, which is the end.
    formats.Reset();
    EXPECT_TRUE(formats.IsEnd());
    EXPECT_STREQ("", formats.GetValue());

    CNSDataBuffer const buffer(data);
    ReleaseObject(data);
    ReleaseObject(name);
    EXPECT_EQ(1, buffer.GetSize());
    EXPECT_EQ('x', *static_cast<char const*>(buffer.GetBytes()));
    CNSDataBuffer const none(nullptr);
    EXPECT_EQ(nullptr, none.GetBytes());
    EXPECT_EQ(0, none.GetSize());
}

// A small object with one number and one text, enough to send both kinds of value through the
// clipboard. Both methods must use the same names, "rate" and "name", or reading fails.
class CSettings : public Vela::Serialization::ISerializable
{
public:
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("rate", m_Rate) && stream.WriteString("name", m_Name.c_str());
    }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
    {
        char* name = nullptr;
        if (!stream.ReadDouble("rate", m_Rate) || !stream.ReadString("name", name))
            return false;
        // ReadString hands over an array that the caller must free, so it gets an owner before
        // anything else can return or throw.
        std::unique_ptr<char[]> const owned(name);
        // A successful read may still leave the pointer null, which becomes the empty text.
        m_Name = name != nullptr ? name : "";
        return true;
    }

    double m_Rate = 0.0;
    std::string m_Name;
};

TEST_F(CClipboardTest, ThePresetRoadCopiesAndPastesThroughTheSystemClipboard)
{
    Vela::Serialization::CObjectClipboard objects(CClipboard::GetInstance());
    CSettings copied;
    // 0.25 is exact in binary, so the comparison after the round trip can ask for equality.
    copied.m_Rate = 0.25;
    // Markup characters and a two-byte UTF-8 letter, which would come back changed if writing and
    // reading did not treat them alike.
    copied.m_Name = "Wide <&> \xC3\xA9";
    ASSERT_TRUE(objects.Clear());
    ASSERT_TRUE(objects.CopyData(copied, nullptr, "Preset_Vendor_Chorus_"));
    ASSERT_NE(nullptr, GetOwned());
    // The given name is wrapped in a fixed prefix and suffix to form the clipboard type, so
    // another preset name gives another type and its data is not found below.
    EXPECT_EQ(std::vector<std::string>({"_HarrowAudio_-[Preset_Vendor_Chorus_]-"}), GetOwned()->m_Types);
    EXPECT_TRUE(objects.IsDataAvailable(nullptr, "Preset_Vendor_Chorus_"));
    EXPECT_FALSE(objects.IsDataAvailable(nullptr, "Preset_Vendor_Other_"));
    CSettings pasted;
    ASSERT_TRUE(objects.PasteData(pasted, nullptr, "Preset_Vendor_Chorus_"));
    EXPECT_EQ(copied.m_Rate, pasted.m_Rate);
    EXPECT_EQ(copied.m_Name, pasted.m_Name);
}
}
}
}
