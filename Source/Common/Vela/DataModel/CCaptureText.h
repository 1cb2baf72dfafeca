#pragma once

#include "Vela/Core/CCapture.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/TICaptureValue.h"

namespace Vela::DataModel
{
// A text with a capture state and no description: labels, tooltips and texts shown in
// dialogs. Every SetValue notifies, equal text or not, so a refresh can be forced.
// Thread: one thread at a time (the GUI thread).
class CCaptureText : public virtual TICaptureValue<char const*>
{
public:
    // Copies the text; null gives the empty text.
    explicit CCaptureText(char const* text = nullptr);
    ~CCaptureText() override = default;

    Core::IEventProvider& GetValueChangedEventProvider() override;
    // Never null; valid until the next SetValue.
    char const* GetValue() const override;
    // Copies the text (null clears it) and notifies.
    void SetValue(char const* text) override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;
    void BeginCapture() override;
    void EndCapture() override;

    CCaptureText(CCaptureText const&) = delete;
    CCaptureText& operator=(CCaptureText const&) = delete;

private:
    Core::CCharString m_Text;
    Core::CEventProvider m_ValueChanged;
    Core::CCapture m_Capture;
};
}
