#pragma once

#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/ITimerProvider.h"

namespace Vela::GUI
{
// The native side shared by widgets and windows: the Cocoa object, once created, and the
// thread that made it, which other threads reach through the invoker.
class ISystemObject
{
public:
    // Lets the native object go; the object can be created anew.
    // Thread: GUI.
    virtual void Destroy() = 0;
    // Fires when the native object goes, by Destroy or by the system.
    // Thread: GUI.
    virtual Vela::Core::IEventProvider& GetDestroyEvent() = 0;
    // Thread: GUI.
    virtual bool IsCreated() const = 0;
    // The native object's size; the cached size without one.
    // Thread: GUI.
    virtual Vela::Core::C2DSize GetNativeSize() const = 0;
    // The drawable area at (0, 0) in the object's own coordinates.
    // Thread: GUI.
    virtual Vela::Core::C2DRectangle GetClientRect() const = 0;
    // Timers that fire on the thread that created the native object.
    // Thread: GUI.
    virtual Vela::System::ITimerProvider& GetTimerProvider() = 0;
    // Runs commands on the thread that created the native object.
    // Thread: any.
    virtual Vela::System::IThreadInvoker& GetThreadInvoker() = 0;
    virtual ~ISystemObject() = default;
};
}
