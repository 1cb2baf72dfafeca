/*
 * Drives the default notification center through messages alone and checks who hears a post, in
 * which order and for how long. GetObserverClass builds an observer class at run time; its
 * instances write to g_Log when the center calls them, and the tests compare that log after each
 * post. The fixture's Observe, Remove and Post wrap the center's selectors. The observer methods
 * are plain functions that find their label and hook by self, so that state lives in file globals,
 * which TearDown has to empty before the next test.
 */
#include "Platform/Cocoa/NotificationCenter.h"

#include "Platform/Cocoa/Foundation.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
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

// Observers log "label:name" for each notification they receive, keep its object and may run
// a hook then; as Cocoa objects do, they leave the center in their dealloc.
std::vector<std::string> g_Log;
// Holds no reference: after a delivery the object may already be gone, so compare the address and
// don't send it messages.
Object* g_LastObject = nullptr;
// Doubles as the list of live observers: MakeObserver adds an entry, dealloc erases it, and
// TearDown releases whatever is left.
std::map<Object*, std::string> g_Labels;
// A hook runs at each delivery to its observer for as long as it stays in the table, so one meant
// to act once has to take itself out.
std::map<Object*, std::function<void()>> g_Hooks;

void Observe(Object* self, Selector, Object* notification)
{
    Object* const name = Send<Object*>(notification, RegisterSelector("name"));
    // Logged before the hook runs, so an observer that removes itself in its hook still shows up
    // in that delivery.
    g_Log.push_back(g_Labels[self] + ":" + Send<char const*>(name, RegisterSelector("UTF8String")));
    g_LastObject = Send<Object*>(notification, RegisterSelector("object"));
    // A copy, as the hook may clear the table.
    if (auto const found = g_Hooks.find(self); found != g_Hooks.end())
        std::function<void()>(found->second)();
}

void DeallocObserver(Object* self, Selector selector)
{
    // The center keeps no reference to its observers, so a registration left behind here would let
    // a later post message a dead object.
    Send<void>(GetDefaultCenter(), RegisterSelector("removeObserver:"), self);
    // This is what makes the loop in TearDown advance and end.
    g_Labels.erase(self);
    CountDealloc(self, selector);
}

Class* GetObserverClass()
{
    // Built on the first call and kept, so the class name is registered a single time however many
    // observers are made.
    static Class* const s_Class = []
    {
        EnsureRuntime();
        Class* const built = AllocateClass(FindClass("NSObject"), "Platform::Cocoa::Testing.Observer");
        // The selector has to match the one that the fixture's Observe hands to the center, and
        // both methods go in before the class is registered.
        AddTypedMethods(built, {{"observe:", Observe}, {"dealloc", DeallocObserver}});
        RegisterClass(built);
        return built;
    }();
    return s_Class;
}

class NotificationCenterTest : public ::testing::Test
{
protected:
    // Also called by a test between its cases. Each last release runs DeallocObserver, which
    // erases the entry from g_Labels; that is why the loop takes begin() anew each time instead of
    // iterating over a map that changes under it.
    void TearDown() override
    {
        g_Hooks.clear();
        while (!g_Labels.empty())
            Release(g_Labels.begin()->first);
        g_Log.clear();
    }

    // The caller gets the one reference from creation. A test may release it itself; otherwise
    // TearDown does.
    static Object* MakeObserver(char const* label)
    {
        Object* const observer = CreateInstance(GetObserverClass());
        g_Labels[observer] = label;
        return observer;
    }

    // Inside the fixture this name hides the free function Observe, which is the method body. A
    // null name or object registers for any name or any object.
    static void Observe(Object* observer, Object* name, Object* object)
    {
        Send<void>(GetDefaultCenter(), RegisterSelector("addObserver:selector:name:object:"), observer,
                   RegisterSelector("observe:"), name, object);
    }

    // Null widens the removal in the same way: with both null, the observer loses all its
    // registrations.
    static void Remove(Object* observer, Object* name, Object* object)
    {
        Send<void>(GetDefaultCenter(), RegisterSelector("removeObserver:name:object:"), observer, name, object);
    }

    // Delivery is over when this returns, so the tests read g_Log right after it.
    static void Post(Object* name, Object* object)
    {
        Send<void>(GetDefaultCenter(), RegisterSelector("postNotificationName:object:"), name, object);
    }
};

TEST_F(NotificationCenterTest, NamesAreTheSystemsTextsAndTheCenterIsOnePerImage)
{
    struct Case
    {
        Object* (*m_Name)();
        char const* m_Text;
    };
    std::vector<Case> const cases = {
        {NSWindowDidResizeNotification, "NSWindowDidResizeNotification"},
        {NSWindowDidMoveNotification, "NSWindowDidMoveNotification"},
        {NSWindowWillCloseNotification, "NSWindowWillCloseNotification"},
        {NSViewFrameDidChangeNotification, "NSViewFrameDidChangeNotification"},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Text);
        ASSERT_NE(nullptr, current.m_Name());
        // Compares pointers: each call has to give the same string object, not merely an equal
        // text.
        EXPECT_EQ(current.m_Name(), current.m_Name());
        EXPECT_STREQ(current.m_Text, Send<char const*>(current.m_Name(), RegisterSelector("UTF8String")));
    }
    ASSERT_NE(nullptr, GetDefaultCenter());
    EXPECT_EQ(GetDefaultCenter(), GetDefaultCenter());
}

// Five registrations differ in name, object or both, so each post shows which of them match and in
// what order.
TEST_F(NotificationCenterTest, PostReachesTheObserversOfItsNameAndObjectInRegistrationOrder)
{
    Object* const window = CreateCounter();
    Object* const otherWindow = CreateCounter();
    Observe(MakeObserver("resize-of-window"), NSWindowDidResizeNotification(), window);
    Observe(MakeObserver("any-name-of-window"), nullptr, window);
    Observe(MakeObserver("resize-of-any"), NSWindowDidResizeNotification(), nullptr);
    Observe(MakeObserver("move-of-window"), NSWindowDidMoveNotification(), window);
    Observe(MakeObserver("resize-of-other"), NSWindowDidResizeNotification(), otherWindow);
    struct Case
    {
        Object* m_Object;
        std::vector<std::string> m_Log;
    };
    // A post for window skips "move-of-window" by name and "resize-of-other" by object. A post
    // without an object reaches just the registration made for any object; "any-name-of-window"
    // stays out because it asks for window.
    std::vector<Case> const cases = {
        {window,
         {"resize-of-window:NSWindowDidResizeNotification", "any-name-of-window:NSWindowDidResizeNotification",
          "resize-of-any:NSWindowDidResizeNotification"}},
        {otherWindow, {"resize-of-any:NSWindowDidResizeNotification", "resize-of-other:NSWindowDidResizeNotification"}},
        {nullptr, {"resize-of-any:NSWindowDidResizeNotification"}},
    };
    for (std::size_t index = 0; index < cases.size(); ++index)
    {
        SCOPED_TRACE(index);
        g_Log.clear();
        // A name made anew matches by its text.
        Object* const name = CreateString("NSWindowDidResizeNotification");
        Post(name, cases[index].m_Object);
        Release(name);
        EXPECT_EQ(cases[index].m_Log, g_Log);
    }
    Release(window);
    Release(otherWindow);
}

// A window whose observer releases it during its will-close notification lives to the end of
// the delivery; an observer that the center does not retain goes with its last release.
TEST_F(NotificationCenterTest, NotificationHoldsItsObjectAndTheCenterDoesNotHoldTheObserver)
{
    // The counter is shared by the whole program, so it starts from zero here to make the counts
    // below exact.
    g_Deallocs = 0;
    Object* const window = CreateCounter();
    Object* const observer = MakeObserver("observer");
    Observe(observer, NSWindowWillCloseNotification(), window);
    // Stays -1 if the hook never runs, which the check for 0 would then catch.
    int deallocsInDelivery = -1;
    g_Hooks[observer] = [window, &deallocsInDelivery]
    {
        // Gives up the test's own reference, so from here the window lives on what the delivery
        // holds. That is why this test has no release of window at its end.
        Release(window);
        deallocsInDelivery = g_Deallocs.load();
    };
    Post(NSWindowWillCloseNotification(), window);
    EXPECT_EQ(std::vector<std::string>{"observer:NSWindowWillCloseNotification"}, g_Log);
    EXPECT_EQ(window, g_LastObject);
    EXPECT_EQ(0, deallocsInDelivery);
    // The window went when the post ended: 0 deallocs inside the hook, 1 after it.
    EXPECT_EQ(1, g_Deallocs.load());

    g_Log.clear();
    // The count goes from 1 to 2 on this single release, which shows that registering added no
    // reference.
    Release(observer);
    EXPECT_EQ(2, g_Deallocs.load());
    Post(NSWindowWillCloseNotification(), nullptr);
    EXPECT_TRUE(g_Log.empty());
}

TEST_F(NotificationCenterTest, RemovalTakesOnlyTheRegistrationsOfItsNameAndObject)
{
    Object* const window = CreateCounter();
    Object* const observer = MakeObserver("observer");
    Observe(observer, NSWindowDidResizeNotification(), window);
    Observe(observer, NSWindowDidMoveNotification(), window);
    Observe(observer, NSWindowDidMoveNotification(), nullptr);
    // Takes the second registration alone. The third has the same name but was made for any
    // object, so the move post below is still logged, once.
    Remove(observer, NSWindowDidMoveNotification(), window);
    Post(NSWindowDidResizeNotification(), window);
    Post(NSWindowDidMoveNotification(), window);
    EXPECT_EQ(
        (std::vector<std::string>{"observer:NSWindowDidResizeNotification", "observer:NSWindowDidMoveNotification"}),
        g_Log);
    g_Log.clear();
    Remove(observer, nullptr, nullptr);
    Post(NSWindowDidResizeNotification(), window);
    Post(NSWindowDidMoveNotification(), window);
    EXPECT_TRUE(g_Log.empty());
    Release(window);
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringADeliveryIsNotCalledAfterItsRemoval)
{
    struct Case
    {
        char const* m_Name;
        // Indexes into the observers a, b, c, which are also registered in that order.
        int m_Remover;
        int m_Removed;
        std::vector<std::string> m_First;
        std::vector<std::string> m_Second;
    };
    // Three observers a, b, c of one name; one of them removes one, while the first post is delivered.
    std::vector<Case> const cases = {
        {"a removes c", 0, 2, {"a", "b"}, {"a", "b"}},
        {"b removes itself", 1, 1, {"a", "b", "c"}, {"a", "c"}},
        {"c removes a", 2, 0, {"a", "b", "c"}, {"b", "c"}},
        {"a removes b", 0, 1, {"a", "c"}, {"a", "c"}},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Name);
        Object* const observers[] = {MakeObserver("a"), MakeObserver("b"), MakeObserver("c")};
        for (Object* const observer : observers)
            Observe(observer, NSViewFrameDidChangeNotification(), nullptr);
        Object* const removed = observers[current.m_Removed];
        // Removes and then clears the table, so the second post runs no hook and shows the plain
        // result of the removal. Clearing destroys the stored function while its copy is still
        // running.
        g_Hooks[observers[current.m_Remover]] = [removed]
        {
            Remove(removed, nullptr, nullptr);
            g_Hooks.clear();
        };
        std::vector<std::vector<std::string>> posts;
        for (int post = 0; post < 2; ++post)
        {
            g_Log.clear();
            Post(NSViewFrameDidChangeNotification(), nullptr);
            std::vector<std::string> labels;
            // Keeps the part before the colon, so "a:NSViewFrameDidChangeNotification" becomes
            // "a".
            for (std::string const& entry : g_Log)
                labels.push_back(entry.substr(0, entry.find(':')));
            posts.push_back(labels);
        }
        EXPECT_EQ(current.m_First, posts[0]);
        EXPECT_EQ(current.m_Second, posts[1]);
        // Releases this case's observers; otherwise they would also hear the posts of the next
        // case. The framework's own call afterwards finds the tables empty.
        TearDown();
    }
}
}
}
}
