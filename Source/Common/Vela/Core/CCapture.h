#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ICapture.h"

namespace Vela::Core
{
// The capture state of an edit gesture: begin and end are each announced once per gesture,
// so nested begins are not counted and one end closes the gesture.
// Thread: one thread at a time.
class CCapture : public ICapture, public virtual IConstCapture
{
public:
    CCapture() = default;

    IEventProvider& GetBeginCaptureEventProvider() override;
    IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;
    void BeginCapture() override;
    void EndCapture() override;
    // Announce a gesture without entering or leaving it: for objects that pass on the
    // gestures of the objects they are computed from, and so are never captured themselves.
    void NotifyBeginCapture();
    void NotifyEndCapture();

private:
    CEventProvider m_BeginCapture;
    CEventProvider m_EndCapture;
    bool m_Captured = false;
};
}
