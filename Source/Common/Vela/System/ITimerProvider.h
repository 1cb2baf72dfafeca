#pragma once

#include "Vela/Core/ICommand.h"

namespace Vela::System
{
// Runs commands periodically on the provider's timer thread, periods in milliseconds.
// A timer is identified by its command, which stays the caller's while it is registered.
// An implementation may be bound to one thread: the GUI's provider (COSXTimerProvider) is used
// only on its run loop's thread and fires a period of 0 or below once.
class ITimerProvider
{
public:
    // From now on the provider executes the command about once per period. A negative period
    // counts as 0. A null command is ignored.
    // Thread: any.
    virtual void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) = 0;
    // Stops the timer of that command; with deleteCommand the command is then deleted, also
    // when it had no timer. Once this returns on a thread other than the timer thread, the
    // command is not running and never runs again, so the caller may free what it uses.
    // Called from a timer command on the timer thread (removing its own timer or another) it
    // does not wait, and the removed command never runs again.
    // Thread: any. From another thread it waits while the command runs: the caller must not
    // hold a lock that the command takes.
    virtual void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) = 0;
    virtual ~ITimerProvider() = default;
};
}
