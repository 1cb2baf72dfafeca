/*
 * Turns a broken thread rule into a line of text for one process-wide handler. The handler is an
 * atomic pointer, so it can be swapped while other threads report.
 */
#include "Vela/System/ThreadChecks.h"

#include <atomic>
#include <cstdio>

namespace Vela::System
{
namespace
{
void WriteToStandardError(char const* text)
{
    std::fprintf(stderr, "%s\n", text);
}

std::atomic<ThreadBreachHandler> s_BreachHandler{&WriteToStandardError};
}

ThreadBreachHandler SetThreadBreachHandler(ThreadBreachHandler handler)
{
    return s_BreachHandler.exchange(handler != nullptr ? handler : &WriteToStandardError);
}

void ReportThreadBreach(char const* text)
{
    s_BreachHandler.load()(text != nullptr ? text : "");
}

void ExpectThread(CThreadRole& role, char const* call)
{
    // The order matters: TakeFirstBreach runs only after a failed claim, so a passing call cannot
    // use up the one report.
    if (!kThreadChecks || role.Claim() || !role.TakeFirstBreach())
        return;
    // On the stack: the audio thread's calls are checked too.
    char text[160];
    // A longer text is cut to 159 characters and the NUL.
    std::snprintf(text, sizeof(text), "Thread rule broken: %s called outside the %s thread", call, role.GetName());
    ReportThreadBreach(text);
}

CThreadRoleCall::CThreadRoleCall(CThreadRole& role, char const* call)
    : m_Role(role)
    , m_Took(kThreadChecks && role.Take())
{
    if (!kThreadChecks || m_Took || role.IsHeld() || !role.TakeFirstBreach())
        return;
    char text[160];
    std::snprintf(text, sizeof(text), "Thread rule broken: %s called while another thread is in the %s role", call,
                  role.GetName());
    ReportThreadBreach(text);
}

CThreadRoleCall::~CThreadRoleCall()
{
    // A nested or refused call took nothing; giving back here would end the hold of the call that
    // did.
    if (m_Took)
        m_Role.GiveBack();
}
}
