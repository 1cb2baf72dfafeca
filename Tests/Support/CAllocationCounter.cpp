#include "Support/CAllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
thread_local long long t_bytes = 0;

void* Allocate(std::size_t size)
{
    if (t_counting)
    {
        ++t_allocations;
        t_bytes += static_cast<long long>(size);
    }
    // malloc(0) may answer null; operator new must not.
    return std::malloc(size > 0 ? size : 1);
}
}

namespace Vela::Testing
{
CAllocationCounter::CAllocationCounter()
    : m_Start(t_allocations)
    , m_StartBytes(t_bytes)
    , m_WasCounting(t_counting)
{
    t_counting = true;
}

CAllocationCounter::~CAllocationCounter()
{
    t_counting = m_WasCounting;
}

long CAllocationCounter::GetCount() const
{
    return t_allocations - m_Start;
}

long long CAllocationCounter::GetBytes() const
{
    return t_bytes - m_StartBytes;
}
}

// The whole family over malloc and free, so that every delete, sized or not, meets memory
// of the allocator it expects (AddressSanitizer checks the pairing). Tests never exhaust
// memory, so a failed malloc ends the test program.
void* operator new(std::size_t size)
{
    void* const block = Allocate(size);
    if (block == nullptr)
        std::abort();
    return block;
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, std::nothrow_t const&) noexcept
{
    return Allocate(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::nothrow_t const&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::nothrow_t const&) noexcept
{
    std::free(block);
}
