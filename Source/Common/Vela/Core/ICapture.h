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

// The order of an object's gestures, for a party that began one and must tell later whether
// that gesture still is the one under way, whatever begins and ends it heard meanwhile: the
// events of other threads may reach it late, an earlier gesture's end after its own begin.
class IConstCaptureOrder
{
public:
    // Each begin and each end counts one, so the order is odd while captured; it wraps.
    // Thread: any. No lock.
    virtual unsigned GetCaptureOrder() const = 0;
    virtual ~IConstCaptureOrder() = default;
};

// A gesture that another party may end under the hand of the one that began it (a state that
// the host loads during a drag): a later write of that one would begin the rest anew.
class IConstCaptureCut
{
public:
    // Whether the gesture begun through this object is under way and another party ended it.
    virtual bool IsCaptureCut() const = 0;
    virtual ~IConstCaptureCut() = default;
};
}
