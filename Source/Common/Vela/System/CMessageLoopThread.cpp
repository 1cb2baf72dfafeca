/*
 * Starts the inherited loop on construction and stops it on destruction.
 */
#include "Vela/System/CMessageLoopThread.h"

namespace Vela::System
{
CMessageLoopThread::CMessageLoopThread()
{
    Start();
}

CMessageLoopThread::~CMessageLoopThread()
{
    Stop();
}
}
