#pragma once

#include <atomic>
#include <thread>

namespace Vela::System
{
// One thread role of one object, such as the engine's audio thread: unknown until the first
// call of the role claims the calling thread, and unknown again when the owner releases it
// (a host may choose another audio thread after a suspend). A role that moves from thread to
// thread between calls (a host's processing, on any of its threads) is taken for each call
// and given back at its end (CThreadRoleCall).
// Thread: any. No allocation, no lock.
class CThreadRole
{
public:
    // The name is a static text ("audio", "GUI") used in reports.
    explicit CThreadRole(char const* name);

    // True when the calling thread has the role, which it takes when nobody has it yet.
    bool Claim();
    // Whether the calling thread has the role, and whether any thread has it; neither claims.
    bool IsHeld() const;
    bool IsTaken() const;
    // Forgets the thread: the next Claim takes its caller, and the next breach is told again.
    void Release();
    // For one call: true when the role was free and the calling thread took it; false when the
    // caller has it already or another thread has it.
    bool Take();
    // Frees a role that Take gave the calling thread (nothing when another thread has it since
    // a Release); a breach told stays told.
    void GiveBack();
    // True for the first breach of the role told since it was made or released: a host that
    // moved its processing to another thread breaks the rule at every block, which says
    // nothing new after the first report.
    bool TakeFirstBreach();
    char const* GetName() const { return m_Name; }

    CThreadRole(CThreadRole const&) = delete;
    CThreadRole& operator=(CThreadRole const&) = delete;

private:
    char const* m_Name;
    // A default id stands for no thread.
    std::atomic<std::thread::id> m_Thread;
    std::atomic<bool> m_BreachTold{false};
};
}
