/*
 * Checks who owns the native cursor behind a family of clones, and when it is let go. A small
 * Objective-C class made at run time counts its deallocations, so the tests can tell a native
 * cursor released too early, twice or not at all. Clones share one record, with its native cursor
 * and change event, until one of them is given a native cursor of its own. System cursors belong
 * to the system and have to survive the clones that borrowed them.
 */
#include "Vela/GUI/CCursor.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"
#include "Support/NotificationCounter.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::ObjC::Object;
using Platform::ObjC::Selector;

// A global, because dealloc is a plain function with no place for a test's context. It has to be
// reset before each count.
int g_Deallocs = 0;

void CountDealloc(Object* self, Selector selector)
{
    ++g_Deallocs;
    // NSObject's dealloc frees the memory, so it has to run after the count. Sending dealloc to
    // self instead would come back to this function without end.
    Platform::ObjC::SendSuper<void>(self, Platform::ObjC::FindClass("NSObject"), selector);
}

// A native cursor that counts its deallocation: its one reference goes to the first cursor.
Object* CreateCountingCursor()
{
    // A class name can be registered once per process, so the class is built on the first call and
    // reused by later ones.
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::EnsureRuntime();
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"),
                                                                           "Vela::GUI::Testing.CountingNativeCursor");
        // The override goes in before the class is registered, so that no instance can go
        // uncounted.
        Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("dealloc"), CountDealloc);
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return Platform::ObjC::CreateInstance(s_Class);
}

class CCursorTest : public ::testing::Test
{
protected:
    void SetUp() override { g_Deallocs = 0; }
};

TEST_F(CCursorTest, TheNativeCursorGoesOnceWithTheLastCloneInAnyOrder)
{
    // Starts sorted, since next_permutation returns false after the last order: from 0, 1, 2 the
    // loop covers all six.
    std::array<int, 3> order = {0, 1, 2};
    do
    {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        // SetUp runs once per test, not once per order, so the count is cleared here too.
        g_Deallocs = 0;
        Object* const native = CreateCountingCursor();
        std::array<std::unique_ptr<ICursor>, 3> cursors;
        cursors[0] = std::make_unique<CCursor>(native);
        cursors[1] = cursors[0]->Clone();
        // The const entry clones alike.
        cursors[2] = static_cast<ICursor const&>(*cursors[1]).Clone();
        for (auto const& cursor : cursors)
            EXPECT_EQ(native, cursor->GetNativeCursor());
        cursors[order[0]].reset();
        cursors[order[1]].reset();
        // Two of the three are gone, whichever they were, and the remaining one still holds the
        // native cursor.
        EXPECT_EQ(0, g_Deallocs);
        EXPECT_EQ(native, cursors[order[2]]->GetNativeCursor());
        cursors[order[2]].reset();
        EXPECT_EQ(1, g_Deallocs);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(CCursorTest, SettingTheNativeCursorOfACloneLeavesTheOthersOnTheOldOne)
{
    Object* const oldNative = CreateCountingCursor();
    Object* const newNative = CreateCountingCursor();
    auto original = std::make_unique<CCursor>(oldNative);
    std::unique_ptr<ICursor> clone = original->Clone();
    std::unique_ptr<ICursor> other = original->Clone();
    // The setter is called on the concrete class, hence the cast from ICursor.
    static_cast<CCursor&>(*clone).SetNativeCursor(newNative);
    EXPECT_EQ(newNative, clone->GetNativeCursor());
    EXPECT_EQ(oldNative, original->GetNativeCursor());
    EXPECT_EQ(oldNative, other->GetNativeCursor());
    original.reset();
    other.reset();
    // The clone gave up the old cursor when it was given the new one: with the two others gone
    // nobody holds it, and the count goes to 1 while the clone lives on.
    EXPECT_EQ(1, g_Deallocs);
    EXPECT_EQ(newNative, clone->GetNativeCursor());
    clone.reset();
    EXPECT_EQ(2, g_Deallocs);
}

TEST_F(CCursorTest, ClonesJoiningAndLeavingTellTheRecordsEvent)
{
    CCursor original(CreateCountingCursor());
    Vela::Testing::CNotificationCounter changes(*original.GetChangeEvent());
    std::unique_ptr<ICursor> clone = original.Clone();
    // Take also clears the count, so the 1 expected after the reset below stands for the leaving
    // alone.
    EXPECT_EQ(1, changes.Take());
    // The same event object, not an equal one: listening on one clone is listening on them all.
    EXPECT_EQ(original.GetChangeEvent(), static_cast<CCursor&>(*clone).GetChangeEvent());
    clone.reset();
    EXPECT_EQ(1, changes.Take());
}

TEST_F(CCursorTest, ASystemCursorLookedUpOnFirstUseIsTheSystemsOwnForItsCloneAndOutlivesItsMaker)
{
    struct Case
    {
        int kind;
        Platform::Cocoa::CursorShape shape;
    };
    Case const cases[] = {
        {OSXGUIUtils::kCursorNormal, Platform::Cocoa::CursorShape::Arrow},
        {OSXGUIUtils::kCursorIBeam, Platform::Cocoa::CursorShape::IBeam},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CCursor> cursor = CCursor::CreateSystemCursorOnFirstUse(c.kind);
        // Cloned before the lookup: the clone looks it up for both.
        std::unique_ptr<ICursor> clone = cursor->Clone();
        Object* const system = Platform::Cocoa::GetSystemCursor(c.shape);
        // Stops here on null, as the comparisons below would otherwise hold for a lookup that
        // finds nothing.
        ASSERT_NE(nullptr, system);
        EXPECT_EQ(system, clone->GetNativeCursor());
        EXPECT_EQ(system, cursor->GetNativeCursor());
        cursor.reset();
        EXPECT_EQ(system, clone->GetNativeCursor());
        // The record's reference was its own: the shared cursor stays when the last clone goes.
        clone.reset();
        EXPECT_EQ(system, Platform::Cocoa::GetSystemCursor(c.shape));
        // Asking for the class reads the object itself, which goes further than comparing its
        // address.
        EXPECT_NE(nullptr, Platform::ObjC::GetObjectClass(system));
    }
}

TEST_F(CCursorTest, ACursorWithoutANativeOneClonesToCursorsWithoutOne)
{
    CCursor const empty;
    std::unique_ptr<ICursor> const clone = empty.Clone();
    EXPECT_EQ(nullptr, empty.GetNativeCursor());
    EXPECT_EQ(nullptr, clone->GetNativeCursor());
    // Emptiness passes on through a second generation of clones as well.
    EXPECT_EQ(nullptr, clone->Clone()->GetNativeCursor());
}
}
}
}
