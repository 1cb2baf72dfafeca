#include "VelaExt/VSTPlugin/CChunkTexts.h"

#include "Vela/Core/CCharString.h"

#include <gtest/gtest.h>

#include <atomic>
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

// A host thread reads its chunk while its other threads ask for theirs and resume the effect,
// as many as the store holds: its text stays as it was handed out. (Freed, AddressSanitizer
// reports the read.)
TEST(CChunkTextsThreadsTest, AThreadsTextStaysWhileTheOtherThreadsAskAndResume)
{
    CChunkTexts texts;
    char const* mine = nullptr;
    EXPECT_EQ("mine", KeepCopy(texts, "mine", mine));
    // All alive at once, so that no two of them share a thread id.
    std::atomic<int> kept{0};
    std::vector<std::thread> others;
    for (int i = 1; i < CChunkTexts::kThreads; ++i)
    {
        others.emplace_back(
            [&texts, &kept, i]
            {
                char const* theirs = nullptr;
                EXPECT_EQ(std::to_string(i), KeepCopy(texts, std::to_string(i).c_str(), theirs));
                kept.fetch_add(1);
                while (kept.load() < CChunkTexts::kThreads - 1)
                    std::this_thread::yield();
                if (i % 2 == 0)
                    texts.Release();
            });
    }
    for (std::thread& other : others)
        other.join();
    EXPECT_STREQ("mine", mine);
}
}
}
