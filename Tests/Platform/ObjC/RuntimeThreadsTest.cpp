/*
 * Runs the runtime from several threads at once, and checks that values stored per thread stay
 * apart. In the first test one thread makes and messages objects, a second builds and disposes of
 * classes, and a third gives up the last reference handed to it through a shared array. In the
 * second test a worker thread sets values, and callbacks log what happens to them when they are
 * replaced and when the thread ends.
 */
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/ThreadValues.h"
#include "TestMethods.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace Platform::ObjC::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::ObjC;

// Two threads send bump at the same time, so a plain int would lose counts.
std::atomic<int> g_Bumps{0};

std::int64_t Bump(Object*, Selector)
{
    return g_Bumps.fetch_add(1) + 1;
}

// Objects are made, messaged and released on any thread, while the GUI thread builds classes:
// sends take no lock, so only the build-before-register rule keeps them apart.
TEST(RuntimeThreadsTest, ObjectsLiveAndAreMessagedWhileAnotherThreadBuildsClasses)
{
    Class* const worker = AllocateClass(FindClass("NSObject"), "RuntimeThreadsTest.Worker");
    Platform::ObjC::AddTypedMethods(worker, {{"bump", Bump}});
    AddInstanceVariable(worker, "m_Data", 8, 3);
    RegisterClass(worker);
    Selector const bump = RegisterSelector("bump");
    Selector const retain = RegisterSelector("retain");
    Selector const release = RegisterSelector("release");
    Selector const autorelease = RegisterSelector("autorelease");
    Selector const init = RegisterSelector("init");
    constexpr int kRounds = 500;
    g_Bumps = 0;

    // Made on one thread, released on the other, as callback objects are.
    std::vector<Object*> handedOver(kRounds, nullptr);
    std::atomic<int> handedCount{0};

    std::thread messenger(
        [&]
        {
            for (int round = 0; round < kRounds; ++round)
            {
                Object* const pool = Send<Object*>(CreateInstance(FindClass("NSAutoreleasePool")), init);
                Object* const object = CreateInstance(worker);
                // The references go from 1 to 2 here. The pool gives back one and the releaser
                // thread the other, so whichever of the two comes last runs dealloc, on its own
                // thread.
                Send<Object*>(object, retain);
                SetInstanceVariable(object, "m_Data", object);
                Send<std::int64_t>(object, bump);
                Send<Bool>(object, RegisterSelector("respondsToSelector:"), bump);
                Send<Object*>(object, autorelease);
                handedOver[round] = object;
                // The release store publishes the array element written just before it. The
                // releaser's acquire load of the count therefore sees a valid pointer for each
                // index below that count.
                handedCount.store(round + 1, std::memory_order_release);
                Send<void>(pool, release);
            }
        });
    std::thread builder(
        [&]
        {
            for (int round = 0; round < kRounds; ++round)
            {
                std::string const name = "RuntimeThreadsTest.Built" + std::to_string(round);
                Class* const built = AllocateClass(worker, name.c_str());
                Platform::ObjC::AddTypedMethods(built, {{"bump", Bump}});
                AddInstanceVariable(built, "m_More", 8, 3);
                RegisterClass(built);
                // Looks the class up by name rather than using the pointer at hand, so the lookup
                // runs too while other threads send messages.
                Object* const object = CreateInstance(FindClass(name.c_str()));
                Send<std::int64_t>(object, bump);
                Send<void>(object, release);
                // The instance is already released, so the class can go. Half of the classes stay
                // registered, and the table keeps growing while names are also removed from it.
                if (round % 2 == 0)
                    DisposeClass(built);
            }
        });
    std::thread releaser(
        [&]
        {
            for (int released = 0; released < kRounds;)
            {
                if (released < handedCount.load(std::memory_order_acquire))
                    Send<void>(handedOver[released++], release);
                else
                    std::this_thread::yield();
            }
        });
    messenger.join();
    builder.join();
    releaser.join();
    // The messenger and the builder each bump once per round, so 500 rounds give 1000.
    EXPECT_EQ(2 * kRounds, g_Bumps.load());
}

// Needs no lock: the worker thread writes it, and the test touches it only before starting that
// thread and after joining it.
std::vector<std::string> g_ValueEvents;

void ValueEnded(void* value)
{
    g_ValueEvents.push_back(std::string("ended ") + static_cast<char const*>(value));
}

void ValueDestroyed(void* value)
{
    g_ValueEvents.push_back(std::string("destroyed ") + static_cast<char const*>(value));
}

// The first function is called for the value a thread still holds when it ends, the second for a
// value that is replaced.
ThreadValueKind const kRunLoopKind{ValueEnded, ValueDestroyed};
ThreadValueKind const kIdentityKind{nullptr, ValueDestroyed};

TEST(ThreadValuesThreadsTest, EachThreadHasItsOwnValuesAndIsToldWhenItEnds)
{
    g_ValueEvents.clear();
    char first[] = "first";
    char second[] = "second";
    char identity[] = "identity";
    std::thread worker(
        [&]
        {
            EXPECT_EQ(nullptr, GetThreadValue(kRunLoopKind));
            SetThreadValue(kRunLoopKind, first);
            SetThreadValue(kRunLoopKind, second);
            SetThreadValue(kIdentityKind, identity);
            EXPECT_EQ(second, GetThreadValue(kRunLoopKind));
            EXPECT_EQ(identity, GetThreadValue(kIdentityKind));
        });
    worker.join();
    EXPECT_EQ(nullptr, GetThreadValue(kRunLoopKind));
    // Setting the second value destroys the first, and the thread's end reports the second as
    // ended. The identity value logs nothing, because its kind has no function for the end of a
    // thread.
    EXPECT_EQ((std::vector<std::string>{"destroyed first", "ended second"}), g_ValueEvents);
}
}
}
}
