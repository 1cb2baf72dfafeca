#pragma once

namespace Vela::Testing
{
// Counts the heap allocations (every plain and array operator new) that the calling
// thread makes while the counter lives: tests of the audio road check its promise not to
// allocate. Linking Vela::AllocationCounter replaces the global operator new and delete of
// the whole test executable with counting ones over malloc and free.
// Thread: the thread that made it; other threads are not counted.
class CAllocationCounter
{
public:
    CAllocationCounter();
    ~CAllocationCounter();

    CAllocationCounter(CAllocationCounter const&) = delete;
    CAllocationCounter& operator=(CAllocationCounter const&) = delete;

    // Allocations since construction.
    long GetCount() const;

private:
    long m_Start;
    bool m_WasCounting;
};
}
