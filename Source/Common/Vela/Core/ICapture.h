#pragma once

#include "Vela/Core/IEventProvider.h"

namespace Vela::Core
{
// The state of an edit gesture (a drag on a knob, for instance), read-only. A gesture is one
// flag, never counted.
class IConstCapture
{
public:
    virtual IEventProvider& GetBeginCaptureEventProvider() = 0;
    virtual IEventProvider& GetEndCaptureEventProvider() = 0;
    virtual bool IsCaptured() const = 0;
    virtual ~IConstCapture() = default;
};

// Starts and ends the edit gesture.
class ICapture : public virtual IConstCapture
{
public:
    // Notifies the begin-capture provider only when not captured yet.
    virtual void BeginCapture() = 0;
    // Notifies the end-capture provider only when captured.
    virtual void EndCapture() = 0;
};
}
