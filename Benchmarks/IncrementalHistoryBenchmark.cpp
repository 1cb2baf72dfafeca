// Memory and time of the undo history over a state the size of the chorus
// plug-in's: nine parameters and its MIDI settings, kept 128 steps deep as the
// plug-in engine keeps it.
#include "Vela/Serialization/CIncrementalHistoryManager.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace
{
// Live heap bytes and allocation count, kept by the replaced operator new below.
std::atomic<std::int64_t> g_liveBytes{0};
// Only ever rises; Free leaves it alone. The difference of two readings is thus the number of
// allocations made, including those already freed.
std::atomic<std::int64_t> g_allocations{0};

// Each block starts with its size, padded to keep the block's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Stores the requested size in front of the block and returns the address after it. With a header
// of 16, a request for 100 bytes takes 116 from malloc but adds 100 to the live count, so the
// header does not distort the figures. Running out of memory ends the program instead of throwing.
void* Allocate(std::size_t size)
{
    void* const block = std::malloc(size + kHeader);
    if (block == nullptr)
        std::abort();
    *static_cast<std::size_t*>(block) = size;
    g_liveBytes += static_cast<std::int64_t>(size);
    ++g_allocations;
    return static_cast<unsigned char*>(block) + kHeader;
}

// Accepts only null or a pointer from Allocate, since it steps back over the header to find the
// size and the address that malloc returned. The size has to be read before the block is freed.
void Free(void* pointer)
{
    if (pointer == nullptr)
        return;
    void* const block = static_cast<unsigned char*>(pointer) - kHeader;
    g_liveBytes -= static_cast<std::int64_t>(*static_cast<std::size_t*>(block));
    std::free(block);
}
}

// Replaces the global operator for the whole program, so allocations inside the history classes
// are counted too. The new and delete forms must be replaced together, because every block passed
// to Free needs the header.
void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void operator delete(void* pointer) noexcept
{
    Free(pointer);
}

void operator delete[](void* pointer) noexcept
{
    Free(pointer);
}

// The size argument is not needed, as the header already holds it.
void operator delete(void* pointer, std::size_t) noexcept
{
    Free(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    Free(pointer);
}

namespace
{
using namespace Vela::Serialization;

// The length of the name, controller and value arrays, which share one index.
constexpr int kParameters = 9;
constexpr int kSteps = 128;
char const* const kParameterNames[kParameters] = {"Gain", "Dry",    "Wet",   "Delay", "Depth",
                                                  "Rate", "Spread", "Shape", "Bypass"};
char const* const kControllerNames[kParameters] = {"CC0", "CC1", "CC2", "CC3", "CC4", "CC5", "CC6", "CC7", "CC8"};

// MIDI settings: channel, learn and pick-up flags and a controller per parameter.
struct CMidiSettings final : ISerializable
{
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool written = stream.WriteInt("Channel", channel) && stream.WriteBool("Learn", learn) &&
                       stream.WriteBool("Pickup", pickup);
        // The write stands on the left of &&, so the remaining controllers are still written after
        // one fails, and the failure is kept in the result.
        for (int index = 0; index < kParameters; ++index)
            written = stream.WriteInt(kControllerNames[index], controllers[index]) && written;
        return written;
    }

    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        stream.ReadInt("Channel", channel);
        stream.ReadBool("Learn", learn);
        stream.ReadBool("Pickup", pickup);
        for (int index = 0; index < kParameters; ++index)
            stream.ReadInt(kControllerNames[index], controllers[index]);
        return true;
    }

    std::int32_t channel = 0;
    bool learn = false;
    bool pickup = true;
    std::int32_t controllers[kParameters] = {20, 21, 22, 23, 24, 25, 26, 27, 28};
};

// Stands in for the plug-in engine's state.
struct CChorusState final : ISerializable
{
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool written = true;
        for (int index = 0; index < kParameters; ++index)
            written = stream.WriteDouble(kParameterNames[index], parameters[index]) && written;
        // Written even when a parameter failed, because the call comes first in the condition.
        return stream.WriteObject("MidiSettings", midi) && written;
    }

    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        for (int index = 0; index < kParameters; ++index)
            stream.ReadDouble(kParameterNames[index], parameters[index]);
        stream.ReadObject("MidiSettings", midi);
        return true;
    }

    // Moves changed parameters (a knob turned, or a preset loaded when all change).
    void Change(int step, int changed)
    {
        // Starts at the step's own parameter and wraps: step 7 with 3 changes moves parameters 7,
        // 8 and 0. Up to kParameters changes, no parameter moves twice in one step.
        for (int index = 0; index < changed; ++index)
            parameters[(step + index) % kParameters] += 0.001;
    }

    double parameters[kParameters] = {0.5, 0.5, 0.5, 0.1, 0.2, 0.3, 0.5, 0.0, 0.0};
    CMidiSettings midi;
};

// Fills a history to its 128 steps, each changing range(0) parameters.
void BM_IncrementalHistorySaves128Steps(benchmark::State& state)
{
    int const changed = static_cast<int>(state.range(0));
    std::int64_t bytes = 0;
    std::int64_t allocations = 0;
    for (auto _ : state)
    {
        CChorusState chorus;
        // The history works on this very object, so chorus is declared first and outlives it.
        auto history = std::make_unique<CIncrementalHistoryManager>(&chorus);
        history->SetMaxUndoLevels(kSteps);
        history->SetIncrementalMode(true);
        // Read once the history exists and is configured, so only what the saves add is counted.
        std::int64_t const bytesBefore = g_liveBytes;
        std::int64_t const allocationsBefore = g_allocations;
        for (int step = 0; step < kSteps; ++step)
        {
            // The change comes before the save, so each saved state differs from the one before.
            chorus.Change(step, changed);
            history->SaveState();
        }
        // Taken while the history is alive: temporaries freed by now have cancelled out of the
        // bytes, but still count among the allocations.
        bytes = g_liveBytes - bytesBefore;
        allocations = g_allocations - allocationsBefore;
        state.PauseTiming();
        // Freed explicitly while the clock is stopped; left to the end of the scope, the
        // destruction would be timed.
        history.reset();
        state.ResumeTiming();
    }
    // The figures come from the last pass. Each pass starts with a fresh state and history.
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / kSteps;
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / kSteps;
}
BENCHMARK(BM_IncrementalHistorySaves128Steps)->Arg(1)->Arg(kParameters);

// The same states as whole copies, for comparison.
void BM_WholeCopies128Steps(benchmark::State& state)
{
    int const changed = static_cast<int>(state.range(0));
    std::int64_t bytes = 0;
    for (auto _ : state)
    {
        CChorusState chorus;
        std::unique_ptr<CMemDataObject[]> copies;
        // Read before the array is made, so the data objects themselves count along with what they
        // hold.
        std::int64_t const bytesBefore = g_liveBytes;
        copies.reset(new CMemDataObject[kSteps]);
        for (int step = 0; step < kSteps; ++step)
        {
            chorus.Change(step, changed);
            // Each copy holds all 21 values, 9 parameters and 12 MIDI fields, however few of them
            // changed.
            chorus.SerializeTo(copies[step]);
        }
        bytes = g_liveBytes - bytesBefore;
        state.PauseTiming();
        copies.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_step"] = static_cast<double>(bytes) / kSteps;
}
BENCHMARK(BM_WholeCopies128Steps)->Arg(1)->Arg(kParameters);

// Walks a full history back to its base and forward again, one difference per step.
void BM_IncrementalHistoryUndoRedo128Steps(benchmark::State& state)
{
    CChorusState chorus;
    CIncrementalHistoryManager history(&chorus);
    history.SetMaxUndoLevels(kSteps);
    history.SetIncrementalMode(true);
    for (int step = 0; step < kSteps; ++step)
    {
        chorus.Change(step, 1);
        history.SaveState();
    }
    for (auto _ : state)
    {
        // Undoing to the end and redoing to the end leaves the history at its newest state, so
        // every pass starts from the same place.
        while (history.CanUndo())
            history.Undo();
        while (history.CanRedo())
            history.Redo();
    }
    // 128 saved states have 127 steps between them, walked in both directions: 254 items per pass.
    state.SetItemsProcessed(state.iterations() * 2 * (kSteps - 1));
}
BENCHMARK(BM_IncrementalHistoryUndoRedo128Steps);
}
