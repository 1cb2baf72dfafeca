#pragma once

#include "Vela/System/CThreadRole.h"

namespace Vela::System
{
// Whether ExpectThread checks anything: in debug builds only, like assert.
#ifdef NDEBUG
inline constexpr bool kThreadChecks = false;
#else
inline constexpr bool kThreadChecks = true;
#endif

// Receives the text of each broken thread rule. The default handler writes it to the
// standard error stream.
using ThreadBreachHandler = void (*)(char const* text);

// Installs a handler (null restores the default) and returns the one it replaces, so that a
// test can collect the reports and put the previous handler back.
// Thread: any.
ThreadBreachHandler SetThreadBreachHandler(ThreadBreachHandler handler);

// Hands the text to the current handler.
// Thread: any. The default handler writes to a stream: on the audio thread only for a breach.
void ReportThreadBreach(char const* text);

// One call of a role that moves between threads from call to call, such as an effect's
// processing, which a host may run on any of its threads, one block on one and the next on
// another: in debug builds the calling thread has the role for the scope's length (an
// ExpectThread inside it passes), and a call made while another thread has the role, two
// threads in the role at once, is reported once until the role is released. Nested calls of
// one thread are one call. Release builds check nothing.
// Thread: any. No allocation, no lock; only a breach is written to a stream.
class CThreadRoleCall
{
public:
    CThreadRoleCall(CThreadRole& role, char const* call);
    ~CThreadRoleCall();
    CThreadRoleCall(CThreadRoleCall const&) = delete;
    CThreadRoleCall& operator=(CThreadRoleCall const&) = delete;

private:
    CThreadRole& m_Role;
    // Whether this call took the role, which its end then gives back.
    bool m_Took;
};

// At the entry of a call whose header names its thread: in debug builds, reports the call
// when the role belongs to another thread, once until the role is released; the role's first
// call claims it. Release builds check nothing.
// Thread: any. No allocation, no lock.
void ExpectThread(CThreadRole& role, char const* call);
}
