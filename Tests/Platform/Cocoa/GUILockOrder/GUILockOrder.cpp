// Takes the image's GUI lock and a critical section on two threads, one after the other, for
// GUILockThreadsTest to read what ThreadSanitizer's deadlock detector says in a process of its
// own: "inverted" takes them in opposite orders, "recursive" takes the GUI lock again inside
// the critical section on the thread that holds it, then both in the outer order.
#include "Platform/Cocoa/GUILock.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CCriticalSection.h"

#include <cstring>
#include <functional>
#include <thread>

namespace
{
void RunOnAThread(std::function<void()> const& work)
{
    std::thread(work).join();
}
}

int main(int argc, char** argv)
{
    using Platform::Cocoa::CGUILock;
    // Outside the plug-in's lock table, so that the checks of the checked builds leave the order
    // to the detector.
    Vela::System::CCriticalSection section;
    auto const lockFirst = [&section]
    {
        CGUILock const lock;
        Vela::Core::CAutoLock const inside(&section);
    };
    auto const sectionFirst = [&section]
    {
        Vela::Core::CAutoLock const outside(&section);
        CGUILock const lock;
    };
    auto const again = [&section]
    {
        CGUILock const lock;
        Vela::Core::CAutoLock const inside(&section);
        CGUILock const recursive;
    };
    if (argc == 2 && std::strcmp(argv[1], "inverted") == 0)
    {
        RunOnAThread(lockFirst);
        RunOnAThread(sectionFirst);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "recursive") == 0)
    {
        RunOnAThread(again);
        RunOnAThread(lockFirst);
        return 0;
    }
    return 2;
}
