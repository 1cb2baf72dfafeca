/*
 * Sends Objective-C messages to string, array, data, thread and run loop objects and compares the
 * answers. Ownership is checked through counter objects: a test drops its own references and
 * watches g_Deallocs, while g_Hits tells how many performed calls have run. Both counts are shared
 * between tests, so a test that reads one sets it to zero first. Queued calls wait until the test
 * drives the run loop with RunOnce, so the checks on either side of that call pin down when the
 * work happens.
 */
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::ObjC;
using namespace Platform::Cocoa;

TEST(FoundationTest, StringLengthCountsUtf16Units)
{
    struct Case
    {
        char const* m_Text;
        // Counted in UTF-16 units, not bytes or characters: the last row has six bytes and three
        // characters but four units.
        std::int64_t m_Length;
        // A character above 0xFFFF takes two units. For U+1D11E, subtracting 0x10000 leaves
        // 0xD11E; its upper bits, 0x34, give 0xD834 and its low ten bits, 0x11E, give 0xDD1E.
        std::vector<std::uint16_t> m_Units;
    };
    // The last literal is split before "b" because a hex escape takes in every hex digit after it,
    // and \x9Eb would not fit a char.
    std::vector<Case> const cases = {
        {"", 0, {}},
        {"a", 1, {0x61}},
        {"\xC3\xA9", 1, {0xE9}},
        {"\xF0\x9D\x84\x9E", 2, {0xD834, 0xDD1E}},
        {"a\xF0\x9D\x84\x9E"
         "b",
         4,
         {0x61, 0xD834, 0xDD1E, 0x62}},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Text);
        Object* const string = CreateString(current.m_Text);
        ASSERT_NE(nullptr, string);
        EXPECT_EQ(current.m_Length, Send<std::int64_t>(string, RegisterSelector("length")));
        // Wrapping one side in std::string compares the text; two char pointers would be compared
        // by address.
        EXPECT_EQ(std::string(current.m_Text), Send<char const*>(string, RegisterSelector("UTF8String")));
        for (std::size_t index = 0; index < current.m_Units.size(); ++index)
            EXPECT_EQ(current.m_Units[index], Send<std::uint16_t>(string, RegisterSelector("characterAtIndex:"),
                                                                  static_cast<std::int64_t>(index)));
        // The length is the first index past the end, and zero is expected there. For the empty
        // string this is index 0.
        EXPECT_EQ(0, Send<std::uint16_t>(string, RegisterSelector("characterAtIndex:"), current.m_Length));
        Release(string);
    }
}

TEST(FoundationTest, NullOrInvalidTextGivesNil)
{
    std::vector<char const*> const cases = {
        nullptr,
        "\xC3",             // cut short
        "\xC0\xAF",         // overlong
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // past the last code point
        "a\xFF"
        "b",
        "\xE2\x82",
    };
    for (std::size_t index = 0; index < cases.size(); ++index)
    {
        // Traces the index, not the text, since an entry may be null or malformed.
        SCOPED_TRACE(index);
        EXPECT_EQ(nullptr, CreateString(cases[index]));
    }
}

TEST(FoundationTest, ArrayHoldsItsObjectsUntilItGoesAndAnswersThemByIndex)
{
    g_Deallocs = 0;
    Object* const objects[] = {CreateCounter(), CreateCounter()};
    Object* const array = CreateArray(objects, 2);
    ASSERT_NE(nullptr, array);
    // From here the array holds the last references, so the pointers in objects are good only
    // until the array is released.
    Release(objects[0]);
    Release(objects[1]);
    EXPECT_EQ(0, g_Deallocs.load());
    EXPECT_EQ(2, Send<std::int64_t>(array, RegisterSelector("count")));
    struct Case
    {
        std::int64_t m_Index;
        Object* m_Object;
    };
    // Index 2 equals the count and -1 lies below the range; both expect nil.
    std::vector<Case> const cases = {{0, objects[0]}, {1, objects[1]}, {2, nullptr}, {-1, nullptr}};
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Index);
        EXPECT_EQ(current.m_Object, Send<Object*>(array, RegisterSelector("objectAtIndex:"), current.m_Index));
    }
    Release(array);
    EXPECT_EQ(2, g_Deallocs.load());
}

TEST(FoundationTest, ArrayOfNoObjectsIsEmptyAndOneWithANilObjectIsNotMade)
{
    Object* const empty = CreateArray(nullptr, 0);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0, Send<std::int64_t>(empty, RegisterSelector("count")));
    Release(empty);

    g_Deallocs = 0;
    Object* const counter = CreateCounter();
    // The valid object comes first, so an array that retained it before meeting the nil would have
    // to give it back.
    Object* const withNil[] = {counter, nullptr};
    EXPECT_EQ(nullptr, CreateArray(withNil, 2));
    EXPECT_EQ(nullptr, CreateArray(withNil, -1));
    // A null source is refused once the count is above zero; with a count of zero it made the
    // empty array above.
    EXPECT_EQ(nullptr, CreateArray(nullptr, 1));
    // Refused arrays keep no reference.
    Release(counter);
    EXPECT_EQ(1, g_Deallocs.load());
}

TEST(FoundationTest, StringsAreEqualByTextAndArraysFindObjectsByEquality)
{
    Object* const first = CreateString("Preset");
    Object* const same = CreateString("Preset");
    Object* const other = CreateString("Preset2");
    Object* const counter = CreateCounter();
    // The string with different text sits at index 0, so a search that took any string as a match
    // would answer 0 instead of 1.
    Object* const objects[] = {other, first, counter};
    Object* const array = CreateArray(objects, 3);
    ASSERT_NE(nullptr, array);
    EXPECT_EQ(kYes, Send<Bool>(first, RegisterSelector("isEqual:"), same));
    EXPECT_EQ(kNo, Send<Bool>(first, RegisterSelector("isEqual:"), other));
    EXPECT_EQ(kNo, Send<Bool>(first, RegisterSelector("isEqual:"), counter));
    EXPECT_EQ(kNo, Send<Bool>(first, RegisterSelector("isEqual:"), static_cast<Object*>(nullptr)));
    struct Case
    {
        char const* m_Name;
        Object* m_Wanted;
        std::int64_t m_Index;
    };
    Object* const otherCounter = CreateCounter();
    // The first row's string is not in the array itself and is found at 1 through its equal text.
    // Counters match by identity, so the second counter is not found.
    std::vector<Case> const cases = {
        {"equal text", same, 1},
        {"the object itself", other, 0},
        {"an object without isEqual:", counter, 2},
        {"another object without isEqual:", otherCounter, NSNotFound},
        {"nil", nullptr, NSNotFound},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Name);
        EXPECT_EQ(current.m_Index, Send<std::int64_t>(array, RegisterSelector("indexOfObject:"), current.m_Wanted));
    }
    for (Object* const object : {array, first, same, other, counter, otherCounter})
        Release(object);
}

TEST(FoundationTest, MutableArrayRetainsWhatItAdds)
{
    // The classes are looked up by name below, so they have to be registered by then.
    EnsureFoundation();
    g_Deallocs = 0;
    Object* const array = Send<Object*>(CreateInstance(FindClass("NSMutableArray")),
                                        RegisterSelector("initWithCapacity:"), std::int64_t{1});
    ASSERT_NE(nullptr, array);
    EXPECT_EQ(kYes, Send<Bool>(array, RegisterSelector("isKindOfClass:"), FindClass("NSArray")));
    Object* const counter = CreateCounter();
    Send<void>(array, RegisterSelector("addObject:"), counter);
    // Adding nil is expected to change nothing, which is why the count below is 1, not 2.
    Send<void>(array, RegisterSelector("addObject:"), static_cast<Object*>(nullptr));
    Release(counter);
    EXPECT_EQ(0, g_Deallocs.load());
    EXPECT_EQ(1, Send<std::int64_t>(array, RegisterSelector("count")));
    EXPECT_EQ(counter, Send<Object*>(array, RegisterSelector("objectAtIndex:"), std::int64_t{0}));
    Release(array);
    EXPECT_EQ(1, g_Deallocs.load());
    EXPECT_EQ(nullptr, Send<Object*>(CreateInstance(FindClass("NSMutableArray")), RegisterSelector("initWithCapacity:"),
                                     std::int64_t{-1}));
}

TEST(FoundationTest, DataHoldsACopyOfItsBytes)
{
    unsigned char bytes[] = {1, 0, 255};
    Object* const data = CreateData(bytes, 3);
    ASSERT_NE(nullptr, data);
    // Changing the source after creation tells a copy from a borrowed pointer: the data must still
    // begin with 1, not 9.
    bytes[0] = 9;
    // Asserted because three bytes are read through the pointer below, and a shorter buffer would
    // be overrun.
    ASSERT_EQ(3, Send<std::int64_t>(data, RegisterSelector("length")));
    auto const* const copy = static_cast<unsigned char const*>(Send<void const*>(data, RegisterSelector("bytes")));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(std::vector<unsigned char>({1, 0, 255}), std::vector<unsigned char>(copy, copy + 3));
    Release(data);

    Object* const empty = CreateData(nullptr, 0);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0, Send<std::int64_t>(empty, RegisterSelector("length")));
    EXPECT_EQ(nullptr, Send<void const*>(empty, RegisterSelector("bytes")));
    Release(empty);
    EXPECT_EQ(nullptr, CreateData(nullptr, 1));
    EXPECT_EQ(nullptr, CreateData(bytes, -1));
}

TEST(FoundationTest, ThreadAndRunLoopObjectsAnswerForTheCallingThread)
{
    Object* const thread = GetCurrentThread();
    ASSERT_NE(nullptr, thread);
    EXPECT_EQ(thread, GetCurrentThread());
    EXPECT_EQ(GetCurrentNSRunLoop(), GetCurrentNSRunLoop());
    // Ties the two views of the loop together: the object must answer with the very pointer that
    // GetCurrentRunLoop gives.
    EXPECT_EQ(static_cast<void*>(GetCurrentRunLoop()),
              Send<void*>(GetCurrentNSRunLoop(), RegisterSelector("getCFRunLoop")));
}

TEST(FoundationTest, PerformOnOwnThreadRunsAtOnceWhenWaitingAndAtTheNextPassOtherwise)
{
    Object* const counter = CreateCounter();
    Selector const hit = RegisterSelector("hit");
    g_Hits = 0;
    // Waiting for a later pass of its own thread's loop would never end, so the call has to run
    // before this returns.
    ASSERT_TRUE(PerformSelectorOnThread(counter, hit, GetCurrentThread(), nullptr, true));
    EXPECT_EQ(1, g_Hits.load());
    ASSERT_TRUE(PerformSelectorOnThread(counter, hit, GetCurrentThread(), nullptr, false));
    ASSERT_TRUE(PerformSelectorOnThread(counter, hit, GetCurrentThread(), nullptr, false));
    EXPECT_EQ(1, g_Hits.load());
    // A single pass runs both queued calls, taking the hits from 1 to 3. It runs in the modal
    // panel mode, so queued calls must not be tied to the default mode.
    RunOnce(NSModalPanelRunLoopMode);
    EXPECT_EQ(3, g_Hits.load());
    Release(counter);
}

TEST(FoundationTest, PerformRetainsItsReceiverUntilItRan)
{
    g_Deallocs = 0;
    Object* const counter = CreateCounter();
    ASSERT_TRUE(PerformSelectorOnThread(counter, RegisterSelector("hit"), GetCurrentThread(), nullptr, false));
    // The queued call now holds the last reference; the receiver goes once the pass has run it.
    Release(counter);
    EXPECT_EQ(0, g_Deallocs.load());
    RunOnce(kCFRunLoopDefaultMode);
    EXPECT_EQ(1, g_Deallocs.load());
}

// An owner that drops its calls gets its receiver back at once, not at a pass that may come
// only after the image's classes went; calls to other receivers stay queued.
TEST(FoundationTest, CancelledPerformsAreReleasedAtOnceAndNeverRun)
{
    g_Deallocs = 0;
    g_Hits = 0;
    Object* const cancelled = CreateCounter();
    Object* const kept = CreateCounter();
    Selector const hit = RegisterSelector("hit");
    ASSERT_TRUE(PerformSelectorOnThread(cancelled, hit, GetCurrentThread(), nullptr, false));
    ASSERT_TRUE(PerformSelectorOnThread(kept, hit, GetCurrentThread(), nullptr, false));
    ASSERT_TRUE(PerformSelectorOnThread(cancelled, hit, GetCurrentThread(), nullptr, false));
    Release(cancelled);
    // Two queued calls hold the last references to this receiver, so the pointer is still valid
    // here, but not after the cancel drops both.
    CancelPerformsOnThread(cancelled, GetCurrentThread());
    EXPECT_EQ(1, g_Deallocs.load());
    RunOnce(kCFRunLoopDefaultMode);
    // Three calls were queued and two cancelled, which leaves the one to the other receiver.
    EXPECT_EQ(1, g_Hits.load());
    Release(kept);
    EXPECT_EQ(2, g_Deallocs.load());
}

TEST(FoundationTest, PerformOnAnObjectThatIsNoThreadQueuesNothing)
{
    Object* const counter = CreateCounter();
    g_Hits = 0;
    // The counter also stands in the thread's place: a valid object, but of the wrong kind.
    EXPECT_FALSE(PerformSelectorOnThread(counter, RegisterSelector("hit"), counter, nullptr, false));
    EXPECT_FALSE(PerformSelectorOnThread(counter, RegisterSelector("hit"), nullptr, nullptr, true));
    // The pass would run anything queued in spite of the false result.
    RunOnce(kCFRunLoopDefaultMode);
    EXPECT_EQ(0, g_Hits.load());
    Release(counter);
}
}
}
}
