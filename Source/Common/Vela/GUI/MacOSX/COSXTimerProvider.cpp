/*
 * Keeps one repeating run-loop timer per command and calls the command's Execute when its timer
 * fires. The map from command to timer is the record of what is registered, and adding, removing,
 * destroying and moving between run loops all work on it. A timer carries its command as a bare
 * pointer, so a command has to be removed here before it is deleted elsewhere. Timers made while
 * no run loop is bound wait in the map until SetRunLoop attaches them.
 */
#include "Vela/GUI/MacOSX/COSXTimerProvider.h"

#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Vela/System/ThreadChecks.h"

#include <cassert>

namespace Vela::GUI
{
namespace
{
// Room for the timers of a window and its widgets without rehashing.
constexpr std::size_t kBucketHint = 100;

void ExecuteCommand(Platform::Cocoa::RunLoopTimer*, void* info)
{
    if (info != nullptr)
        static_cast<Vela::Core::ICommand*>(info)->Execute();
}
}

COSXTimerProvider::COSXTimerProvider(Platform::Cocoa::RunLoop* runLoop)
    : m_RunLoop(runLoop)
    , m_Timers(kBucketHint)
{
}

COSXTimerProvider::~COSXTimerProvider()
{
    // Without timers the run loop is not touched.
    if (!m_Timers.empty())
        CheckThread();
    for (auto const& [command, timer] : m_Timers)
    {
        Platform::Cocoa::RemoveTimer(m_RunLoop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
        Platform::Cocoa::ReleaseTimer(timer);
    }
}

void COSXTimerProvider::AddTimer(int periodMilliseconds, Vela::Core::ICommand* command)
{
    CheckThread();
    if (command == nullptr)
        return;
    // emplace keeps an existing entry, so without this the new timer would run unrecorded and
    // could not be stopped. The command itself is still needed, hence false.
    RemoveTimer(command, false);
    // Milliseconds to seconds: 250 gives 0.25, used for the first fire date and for the repeat.
    double const interval = periodMilliseconds * 0.001;
    Platform::Cocoa::RunLoopTimer* const timer =
        Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime() + interval, interval, ExecuteCommand, command);
    if (m_RunLoop != nullptr)
        Platform::Cocoa::AddTimer(m_RunLoop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
    m_Timers.emplace(command, timer);
}

void COSXTimerProvider::RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand)
{
    CheckThread();
    auto const found = m_Timers.find(command);
    if (found != m_Timers.end())
    {
        Platform::Cocoa::RunLoopTimer* const timer = found->second;
        m_Timers.erase(found);
        Platform::Cocoa::RemoveTimer(m_RunLoop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
        Platform::Cocoa::ReleaseTimer(timer);
    }
    // Deleting comes last, once the timer that points at the command is gone.
    if (deleteCommand)
        delete command;
}

void COSXTimerProvider::SetRunLoop(Platform::Cocoa::RunLoop* runLoop)
{
    [[maybe_unused]] Platform::Cocoa::RunLoop* const caller = runLoop != nullptr ? runLoop : m_RunLoop;
    assert((caller == nullptr || caller == Platform::Cocoa::GetCurrentRunLoop()) &&
           "COSXTimerProvider is bound on its new run loop's thread and unbound on its old one's");
    if (runLoop == m_RunLoop)
        return;
    for (auto const& [command, timer] : m_Timers)
    {
        Platform::Cocoa::RemoveTimer(m_RunLoop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
        Platform::Cocoa::AddTimer(runLoop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
    }
    m_RunLoop = runLoop;
}

void COSXTimerProvider::UnbindFromCurrentThread()
{
    // SetRunLoop asserts that unbinding happens on the old loop's thread, so the loop is compared
    // first.
    if (m_RunLoop != nullptr && m_RunLoop == Platform::Cocoa::GetCurrentRunLoop())
        SetRunLoop(nullptr);
}

void COSXTimerProvider::CheckThread() const
{
    // An unbound provider has no thread to be held to, so its callers pass.
    if (!System::kThreadChecks || m_RunLoop == nullptr || m_RunLoop == Platform::Cocoa::GetCurrentRunLoop() ||
        Platform::Cocoa::CGUILock::IsHeldByCurrentThread())
        return;
    // Reported, never fatal: the plug-in lives in the host's process.
    if (!m_BreachReported.exchange(true))
        System::ReportThreadBreach(
            "Thread rule broken: COSXTimerProvider used outside its run loop's thread without the GUI lock");
}
}
