#pragma once

namespace Vela::Testing
{
// Counts the heap allocations (every plain and array operator new) that the calling
// thread makes while the counter lives, and the bytes they ask for: tests of the audio road
// check its promise not to allocate, tests of set-up calls the memory they take. Linking Vela::AllocationCounter replaces the global operator new and delete of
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
    // Bytes those allocations asked for, whether or not they were freed since.
    long long GetBytes() const;

private:
    long m_Start;
    long long m_StartBytes;
    bool m_WasCounting;
};
}
