/*
 * Keeps the id of the thread that has the role in one atomic, where the default id means free, so
 * that taking and giving back are single compare-and-exchange steps.
 */
#include "Vela/System/CThreadRole.h"

namespace Vela::System
{
CThreadRole::CThreadRole(char const* name)
    : m_Name(name)
    , m_Thread(std::thread::id())
{
}

bool CThreadRole::Claim()
{
    std::thread::id const caller = std::this_thread::get_id();
    std::thread::id expected;
    // Either the role was free and the caller takes it, or expected now holds its thread.
    return m_Thread.compare_exchange_strong(expected, caller) || expected == caller;
}

bool CThreadRole::IsHeld() const
{
    return m_Thread.load() == std::this_thread::get_id();
}

bool CThreadRole::IsTaken() const
{
    return m_Thread.load() != std::thread::id();
}

void CThreadRole::Release()
{
    m_Thread.store(std::thread::id());
    m_BreachTold.store(false);
}

bool CThreadRole::Take()
{
    std::thread::id expected;
    // Unlike Claim, this fails when the caller's own id is stored, so of nested calls only the
    // outermost gets true.
    return m_Thread.compare_exchange_strong(expected, std::this_thread::get_id());
}

void CThreadRole::GiveBack()
{
    std::thread::id expected = std::this_thread::get_id();
    m_Thread.compare_exchange_strong(expected, std::thread::id());
}

bool CThreadRole::TakeFirstBreach()
{
    // The exchange returns the earlier value, so of several threads arriving together one gets
    // true.
    return !m_BreachTold.exchange(true);
}
}
