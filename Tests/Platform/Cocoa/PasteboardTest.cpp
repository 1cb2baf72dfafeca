/*
 * Tests the general pasteboard against the in-memory clipboard of the test window system. Each
 * test declares types, writes and reads through the pasteboard's messages, and some look at or
 * replace the clipboard behind it to play another program. The pasteboard is a single object
 * shared by all the tests, so SetUp has to reset the clipboard before each one. The helpers return
 * autoreleased objects, which is why the fixture keeps a pool open from SetUp to TearDown.
 */
#include "Platform/Cocoa/Pasteboard.h"
#include "AppKitTestViews.h"
#include "PasteboardTestAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::ClipboardContents;

using Bytes = std::vector<unsigned char>;

Bytes ToBytes(std::string const& text)
{
    return Bytes(text.begin(), text.end());
}

// An empty clipboard that no one owns, an autorelease pool, and strings made by the test.
class PasteboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taking the clipboard for another program drops what the previous test declared, and the
        // empty contents leave no types to read.
        GetTestWindowSystem().GetMemoryClipboard().TakeForOtherProgram({});
        m_Pool =
            Send<Object*>(Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool")), Sel("init"));
        m_Pasteboard = Platform::Cocoa::GetGeneralPasteboard();
    }
    // Releasing the pool lets go of the strings, arrays and data that the test made through the
    // helpers.
    void TearDown() override { ReleaseObject(m_Pool); }

    Object* String(char const* text) { return MakeString(text); }
    Object* Array(std::vector<char const*> const& names) { return MakeNameArray(names); }
    std::vector<std::string> Types() { return ReadTypes(m_Pasteboard); }
    // The bytes of the type; "nil" when the pasteboard answers none.
    std::string Data(char const* type) { return ReadData(m_Pasteboard, type).value_or("nil"); }
    bool SetData(char const* type, std::string const& bytes) { return WriteData(m_Pasteboard, type, bytes); }

    Object* m_Pool = nullptr;
    Object* m_Pasteboard = nullptr;
};

TEST_F(PasteboardTest, TheGeneralPasteboardIsOnePerImage)
{
    ASSERT_NE(nullptr, m_Pasteboard);
    EXPECT_EQ(m_Pasteboard, Platform::Cocoa::GetGeneralPasteboard());
    EXPECT_EQ(kYes, Send<Bool>(m_Pasteboard, Sel("isKindOfClass:"), Platform::ObjC::FindClass("NSPasteboard")));
    EXPECT_STREQ("NSStringPboardType", Send<char const*>(Platform::Cocoa::NSStringPboardType(), Sel("UTF8String")));
}

TEST_F(PasteboardTest, DeclaredTypesTakeDataAndOthersDoNot)
{
    // The answer is a count that grows with each declaration; the test keeps it to compare with
    // the next one. "A" is named twice but listed once, at its first place.
    std::int64_t const count =
        Send<std::int64_t>(m_Pasteboard, Sel("declareTypes:owner:"), Array({"A", "B", "A"}), m_Pasteboard);
    EXPECT_GT(count, 0);
    EXPECT_EQ(std::vector<std::string>({"A", "B"}), Types());
    // The explicit length of 3 keeps the zero byte inside the value; a plain literal would end at
    // "x".
    EXPECT_TRUE(SetData("A", std::string("x\0y", 3)));
    EXPECT_FALSE(SetData("C", "z"));
    EXPECT_EQ(std::string("x\0y", 3), Data("A"));
    // B is declared but was given no data, C was never declared; both read as nil.
    EXPECT_EQ("nil", Data("B"));
    EXPECT_EQ("nil", Data("C"));
    // Written data has to reach the window system's clipboard under the same type name, not just
    // the pasteboard's own copy.
    ClipboardContents const* const owned = GetTestWindowSystem().GetMemoryClipboard().GetOwnedContents();
    ASSERT_NE(nullptr, owned);
    EXPECT_EQ(ToBytes(std::string("x\0y", 3)), owned->m_Data.at("A"));

    // Declaring again starts over.
    EXPECT_GT(Send<std::int64_t>(m_Pasteboard, Sel("declareTypes:owner:"), Array({}), m_Pasteboard), count);
    EXPECT_TRUE(Types().empty());
    EXPECT_EQ("nil", Data("A"));
}

TEST_F(PasteboardTest, AddedTypesKeepTheDataOfTheOthers)
{
    Send<std::int64_t>(m_Pasteboard, Sel("declareTypes:owner:"), Array({"A"}), static_cast<Object*>(nullptr));
    ASSERT_TRUE(SetData("A", "1"));
    // A is already there, so adding it again neither lists it twice nor loses its "1".
    Send<std::int64_t>(m_Pasteboard, Sel("addTypes:owner:"), Array({"B", "A"}), static_cast<Object*>(nullptr));
    EXPECT_EQ(std::vector<std::string>({"A", "B"}), Types());
    EXPECT_TRUE(SetData("B", "2"));
    EXPECT_EQ("1", Data("A"));
    EXPECT_EQ("2", Data("B"));
}

TEST_F(PasteboardTest, StringsAreUtf8Data)
{
    Object* const type = Platform::Cocoa::NSStringPboardType();
    Send<std::int64_t>(m_Pasteboard, Sel("declareTypes:owner:"), Array({"NSStringPboardType"}),
                       static_cast<Object*>(nullptr));
    // The last letter takes two bytes in UTF-8, C3 A9, so a conversion to another encoding would
    // change the bytes read back as data.
    EXPECT_EQ(kYes, Send<Bool>(m_Pasteboard, Sel("setString:forType:"), String("caf\xC3\xA9"), type));
    EXPECT_EQ("caf\xC3\xA9", Data("NSStringPboardType"));
    EXPECT_STREQ("caf\xC3\xA9",
                 Send<char const*>(Send<Object*>(m_Pasteboard, Sel("stringForType:"), type), Sel("UTF8String")));

    // FF can't occur in UTF-8. The bytes are accepted as data, but reading them as a string gives
    // nil.
    ASSERT_TRUE(SetData("NSStringPboardType", "\xFF"));
    EXPECT_EQ(nullptr, Send<Object*>(m_Pasteboard, Sel("stringForType:"), type));
    EXPECT_EQ(kNo, Send<Bool>(m_Pasteboard, Sel("setString:forType:"), static_cast<Object*>(nullptr), type));
}

TEST_F(PasteboardTest, AnotherProgramTakingTheClipboardDropsTheLocalCopyAndAnswersReads)
{
    Send<std::int64_t>(m_Pasteboard, Sel("declareTypes:owner:"), Array({"A"}), static_cast<Object*>(nullptr));
    ASSERT_TRUE(SetData("A", "mine"));
    // "X" is listed without data, so it shows up among the types and still reads as nil.
    ClipboardContents foreign;
    foreign.m_Types = {"NSStringPboardType", "X"};
    foreign.m_Data["NSStringPboardType"] = ToBytes("theirs");
    GetTestWindowSystem().GetMemoryClipboard().TakeForOtherProgram(foreign);

    EXPECT_EQ(std::vector<std::string>({"NSStringPboardType", "X"}), Types());
    // A was written by this program before the other one took over, so its local copy must not
    // answer any more.
    EXPECT_EQ("nil", Data("A"));
    EXPECT_EQ("nil", Data("X"));
    EXPECT_STREQ("theirs", Send<char const*>(Send<Object*>(m_Pasteboard, Sel("stringForType:"),
                                                           Platform::Cocoa::NSStringPboardType()),
                                             Sel("UTF8String")));
    // Only a declaration takes the clipboard back.
    EXPECT_FALSE(SetData("X", "mine"));
    // While another program owns the clipboard, adding types acts as a new declaration: the result
    // is B alone, with none of the other program's types carried over.
    Send<std::int64_t>(m_Pasteboard, Sel("addTypes:owner:"), Array({"B"}), static_cast<Object*>(nullptr));
    EXPECT_EQ(std::vector<std::string>({"B"}), Types());
    EXPECT_TRUE(SetData("B", "again"));
    EXPECT_EQ("again", Data("B"));
}

TEST_F(PasteboardTest, OffTheGuiThreadThePasteboardIsEmptyAndTakesNothing)
{
    Send<std::int64_t>(m_Pasteboard, Sel("declareTypes:owner:"), Array({"A"}), static_cast<Object*>(nullptr));
    ASSERT_TRUE(SetData("A", "1"));
    // These start at values that the checks below reject, so a thread that failed to set them
    // would not pass.
    std::int64_t typeCount = -1;
    std::int64_t declared = -1;
    Object* data = m_Pasteboard;
    std::thread other(
        [&]
        {
            // Autorelease pools belong to a thread, so the fixture's pool does not serve the
            // objects made here.
            Object* const pool = Send<Object*>(
                Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool")), Sel("init"));
            typeCount = Send<std::int64_t>(Send<Object*>(m_Pasteboard, Sel("types")), Sel("count"));
            declared = Send<std::int64_t>(m_Pasteboard, Sel("declareTypes:owner:"), Array({"B"}),
                                          static_cast<Object*>(nullptr));
            data = Send<Object*>(m_Pasteboard, Sel("dataForType:"), String("A"));
            ReleaseObject(pool);
        });
    // The lambda writes to locals by reference, so the thread has to end before they are read.
    other.join();
    EXPECT_EQ(0, typeCount);
    EXPECT_EQ(0, declared);
    EXPECT_EQ(nullptr, data);
    // The refused declaration of B has left the types and data of the first thread in place.
    EXPECT_EQ("1", Data("A"));
}
}
}
}
