#pragma once

#include "Vela/Core/Containers/ICount.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace Vela::Core
{
// A ring of Item samples whose size is a power of two, so that positions wrap with the mask
// and never with a division: one delay line of the multichannel delay. The user reads and
// writes through GetData, GetMask and the write index, and masks every position it forms;
// nothing checks them. Moved, never copied, so that a container of rings can grow.
//
// Item: a trivially copyable sample type whose value-initialised form is silence.
// Thread: one thread at a time; SetCount allocates (host), the rest never does.
template <typename Item>
class TCircularBuffer : public Containers::ICount
{
public:
    // The largest size a ring takes; larger counts are clamped to it.
    static constexpr int kLargestSize = 1 << 30;

    // The size RoundSize gives count, silent, write index 0.
    explicit TCircularBuffer(int count = 0) { SetCount(count); }
    TCircularBuffer(TCircularBuffer const&) = delete;
    TCircularBuffer& operator=(TCircularBuffer const&) = delete;
    TCircularBuffer(TCircularBuffer&& other) noexcept
        : ICount()
        , m_Samples(std::move(other.m_Samples))
        , m_WriteIndex(other.m_WriteIndex)
        , m_Size(other.m_Size)
    {
        other.m_WriteIndex = 0;
        other.m_Size = 0;
    }
    TCircularBuffer& operator=(TCircularBuffer&&) = delete;

    int GetCount() const override { return static_cast<int>(m_Size); }

    // Thread: host. The size becomes RoundSize(count); a new size replaces the samples with
    // silent ones and keeps the write index (the user masks it). When the allocation fails
    // the ring is empty: no samples, size and mask 0.
    void SetCount(int count) override
    {
        std::uint32_t const size = static_cast<std::uint32_t>(RoundSize(count));
        if (size == m_Size)
            return;
        m_Samples.reset();
        m_Samples.reset(new (std::nothrow) Item[size]());
        m_Size = m_Samples != nullptr ? size : 0;
    }

    // Every sample silent and the write index at 0.
    // Thread: any that owns the ring. No allocation.
    void Clear()
    {
        std::fill(m_Samples.get(), m_Samples.get() + m_Size, Item());
        m_WriteIndex = 0;
    }

    // Null only when the last allocation failed.
    Item* GetData() { return m_Samples.get(); }
    Item const* GetData() const { return m_Samples.get(); }
    std::uint32_t GetMask() const { return m_Size > 0 ? m_Size - 1 : 0; }
    // The slot of the newest sample.
    std::int32_t GetWriteIndex() const { return m_WriteIndex; }
    void SetWriteIndex(std::int32_t index) { m_WriteIndex = index; }

    // count itself when it is above 1 and a power of two; otherwise 2 to the number of binary
    // digits of count (5 and 6 give 8, 1 gives 2); 1 for 0 and below; at most kLargestSize.
    static int RoundSize(int count)
    {
        if (count < 1)
            return 1;
        if (count >= kLargestSize)
            return kLargestSize;
        if (count > 1 && (count & (count - 1)) == 0)
            return count;
        int size = 1;
        while (size <= count)
            size <<= 1;
        return size;
    }

private:
    std::unique_ptr<Item[]> m_Samples;
    std::int32_t m_WriteIndex = 0;
    std::uint32_t m_Size = 0;
};

extern template class TCircularBuffer<float>;
}
