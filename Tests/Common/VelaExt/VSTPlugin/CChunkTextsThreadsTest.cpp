#include "VelaExt/VSTPlugin/CChunkTexts.h"

#include "Vela/Core/CCharString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using VelaExt::VSTPlugin::CChunkTexts;

// The text kept for the calling thread, and its size with the NUL.
std::string KeepCopy(CChunkTexts& texts, char const* text, char const*& kept)
{
    int size = 0;
    kept = texts.Keep(text != nullptr ? Vela::Core::CCharString(text).Duplicate() : nullptr, size);
    EXPECT_EQ(static_cast<int>(std::string(kept).size()) + 1, size);
    return kept;
}

// Waits until count reaches target.
void AwaitCount(std::atomic<int> const& count, int target)
{
    while (count.load() < target)
        std::this_thread::yield();
}

// A host thread reads its chunk while its other threads ask for theirs and resume the effect,
// a pool of workers of any size: its text stays as it was handed out. (Freed, AddressSanitizer
// reports the read; overwritten, the comparison fails.)
TEST(CChunkTextsThreadsTest, AThreadsTextStaysWhileTheOtherThreadsAskAndResume)
{
    for (int const otherCount : {16, 17, 64})
    {
        SCOPED_TRACE(otherCount);
        CChunkTexts texts;
        char const* mine = nullptr;
        EXPECT_EQ("mine", KeepCopy(texts, "mine", mine));
        // All alive at once, so that no two of them share a thread id.
        std::atomic<int> kept{0};
        std::vector<std::thread> others;
        for (int i = 1; i <= otherCount; ++i)
        {
            others.emplace_back(
                [&texts, &kept, otherCount, i]
                {
                    char const* theirs = nullptr;
                    EXPECT_EQ(std::to_string(i), KeepCopy(texts, std::to_string(i).c_str(), theirs));
                    kept.fetch_add(1);
                    AwaitCount(kept, otherCount);
                    if (i % 2 == 0)
                        texts.Release();
                });
        }
        for (std::thread& other : others)
            other.join();
        EXPECT_STREQ("mine", mine);
    }
}

// Every thread of a large pool asks, and only once all have asked does each copy its text:
// each copies its own text whole.
TEST(CChunkTextsThreadsTest, EveryThreadOfAPoolCopiesItsOwnTextAfterAllAsked)
{
    for (int const threadCount : {17, 32, 64})
    {
        SCOPED_TRACE(threadCount);
        CChunkTexts texts;
        std::atomic<int> kept{0};
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < threadCount; ++i)
        {
            threads.emplace_back(
                [&texts, &kept, &wrong, threadCount, i]
                {
                    std::string const text = "text of thread " + std::to_string(i);
                    char const* theirs = nullptr;
                    KeepCopy(texts, text.c_str(), theirs);
                    kept.fetch_add(1);
                    AwaitCount(kept, threadCount);
                    if (std::string(theirs) != text)
                        wrong.fetch_add(1);
                });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(0, wrong.load());
    }
}

// A host that makes a thread per save: the text of each thread that ended goes at the next
// thread's ask, while the store lives, so that no more than one is left behind, and a thread
// that still lives keeps its own.
TEST(CChunkTextsThreadsTest, AnEndedThreadsTextGoesAtTheNextAsk)
{
    CChunkTexts texts;
    char const* mine = nullptr;
    KeepCopy(texts, "mine", mine);
    for (int i = 0; i < 100; ++i)
    {
        std::thread saver(
            [&texts, i]
            {
                char const* theirs = nullptr;
                KeepCopy(texts, std::to_string(i).c_str(), theirs);
                EXPECT_EQ(2, texts.GetCount());
            });
        saver.join();
        ASSERT_EQ(2, texts.GetCount()) << "after thread " << i;
    }
    EXPECT_STREQ("mine", mine);
}

// A save that a worker prepares and the host's main thread writes once the worker is done: the
// worker's text stays whole after the worker ended, until the next ask or resume from any
// thread frees it. (Freed as the worker ends, AddressSanitizer reports the read.)
TEST(CChunkTextsThreadsTest, AnEndedThreadsTextStaysUntilTheNextAskOrResume)
{
    for (bool const resume : {false, true})
    {
        SCOPED_TRACE(resume ? "resume" : "ask");
        CChunkTexts texts;
        char const* theirs = nullptr;
        std::thread worker([&texts, &theirs] { KeepCopy(texts, "prepared by the worker", theirs); });
        worker.join();
        EXPECT_EQ("prepared by the worker", std::string(theirs));
        if (resume)
        {
            texts.Release();
            EXPECT_EQ(0, texts.GetCount());
        }
        else
        {
            char const* mine = nullptr;
            KeepCopy(texts, "mine", mine);
            EXPECT_EQ(1, texts.GetCount());
        }
    }
}

// A thread that asked two stores ends after one of them went: it marks its text in the other
// for the next resume and touches nothing of the one gone (AddressSanitizer reports a touch).
TEST(CChunkTextsThreadsTest, AThreadThatEndsAfterAStoreWentLeavesThatStoreAlone)
{
    auto gone = std::make_unique<CChunkTexts>();
    CChunkTexts stays;
    std::atomic<int> step{0};
    std::thread asker(
        [&]
        {
            char const* kept = nullptr;
            KeepCopy(*gone, "gone", kept);
            KeepCopy(stays, "stays", kept);
            step.store(1);
            AwaitCount(step, 2);
        });
    AwaitCount(step, 1);
    EXPECT_EQ(1, gone->GetCount());
    gone.reset();
    step.store(2);
    asker.join();
    EXPECT_EQ(1, stays.GetCount());
    stays.Release();
    EXPECT_EQ(0, stays.GetCount());
}
}
}
