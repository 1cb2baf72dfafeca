#pragma once

#include "Vela/System/CMessageLoop.h"

namespace Vela::System
{
// A message loop whose thread runs from its creation until its deletion: the process-wide
// loop on which the plug-in model is built and refreshed.
class CMessageLoopThread : public CMessageLoop
{
public:
    // Thread: any. Starts the loop thread.
    CMessageLoopThread();
    // Thread: any but the loop thread. Stops and joins the loop thread.
    ~CMessageLoopThread() override;
};
}
