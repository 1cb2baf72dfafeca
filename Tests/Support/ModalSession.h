#pragma once

#include "Platform/Cocoa/RunLoop.h"
#include "Vela/GUI/MacOSX/CWindow.h"

namespace Vela::Testing
{
// The window's session of BeginModal, run as the host's passes would run it: the run loop in
// the modal-panel mode until the session ended (as RunModal waits inside the call). False when
// no session began.
inline bool RunModalSession(GUI::CWindow& window)
{
    bool ended = false;
    if (!window.BeginModal([&ended] { ended = true; }))
        return false;
    Platform::Cocoa::RunUntil(Platform::Cocoa::NSModalPanelRunLoopMode, [&ended] { return ended; });
    return true;
}
}
