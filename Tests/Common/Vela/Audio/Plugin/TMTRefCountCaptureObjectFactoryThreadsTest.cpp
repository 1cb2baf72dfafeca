#include "CaptureFactoryKinds.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CCriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Testing;
using CFactory = CCustomPropertyKind::RefCountFactory;
using CItem = CFactory::CItem;

constexpr int kWritesPerWriter = 3000;

// Alternates between a few contents, so that many writes are equal to the current value and
// take the path that compares against an item another writer may be retiring.
void Write(CFactory& factory, int first)
{
    for (int i = 0; i < kWritesPerWriter; ++i)
        factory.SetValue(CTestPropertyValue(first + i % 3));
}

// A GUI and a state restore write one input while the audio side takes each new item under the
// engine's input lock, keeps reading it and lets the previous one go, and a reader copies the
// value. Nothing may be freed on the audio side, nothing leaks and nothing is read after free
// (the sanitizers check the last two).
TEST(TMTRefCountCaptureObjectFactoryThreadsTest, WritersAndTheAudioSideShareItemsWithoutFreeingOnAudio)
{
    int const liveBefore = CTestPropertyValue::GetLiveCount();
    int const freedOnAudioBefore = CTestPropertyValue::GetFreedOnAudioThreadCount();
    {
        Vela::System::CCriticalSection inputLock{Platform::Locks::ELock::InputObjects};
        CFactory factory;
        factory.SetValue(CTestPropertyValue(0));
        factory.SetLock(&inputLock);

        std::atomic<int> writersDone{0};
        std::atomic<int> badReads{0};
        CItem* held = nullptr;

        std::thread audio(
            [&]
            {
                CTestPropertyValue::MarkAudioThread();
                bool last = false;
                while (!last)
                {
                    // Read the flag before the pass, so that the final pass sees the final value.
                    last = writersDone.load() == 2;
                    {
                        Vela::Core::CAutoLock const lock(&inputLock);
                        if (factory.IsPending())
                        {
                            CItem* const item = factory.GetCurrentItem();
                            item->AddRef();
                            if (held != nullptr)
                                held->Release();
                            held = item;
                            factory.ClearPending();
                        }
                    }
                    if (held != nullptr && CTestPropertyValue::ContentOf(held->GetValue()) < 0)
                        badReads.fetch_add(1);
                    std::this_thread::yield();
                }
            });
        std::thread reader(
            [&]
            {
                while (writersDone.load() < 2)
                {
                    auto* const copy = factory.CreateValue();
                    if (CTestPropertyValue::ContentOf(*copy) < 0)
                        badReads.fetch_add(1);
                    delete copy;
                }
            });
        std::thread gui(
            [&]
            {
                Write(factory, 1);
                writersDone.fetch_add(1);
            });
        std::thread restore(
            [&]
            {
                Write(factory, 2);
                writersDone.fetch_add(1);
            });
        gui.join();
        restore.join();
        reader.join();
        audio.join();

        EXPECT_EQ(0, badReads.load());
        EXPECT_EQ(factory.GetCurrentItem(), held);
        EXPECT_EQ(freedOnAudioBefore, CTestPropertyValue::GetFreedOnAudioThreadCount());

        held->Release();
        factory.ReleaseUnusedValues();
        // Only the current item is left.
        EXPECT_EQ(liveBefore + 1, CTestPropertyValue::GetLiveCount());
    }
    EXPECT_EQ(liveBefore, CTestPropertyValue::GetLiveCount());
}
}
}
