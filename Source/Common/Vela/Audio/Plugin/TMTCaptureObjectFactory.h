#pragma once

#include "Vela/Audio/Plugin/TMTCaptureObjectFactoryBase.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TValueFactory.h"

namespace Vela::Audio::Plugin
{
// Holds one of a filter's output values (a text, curve, surface or custom property) for the
// threads that show it: the engine attaches the filter's own object under the object lock,
// readers copy it under the same lock, and changes are announced with no lock held.
// Value: char const* or Object const&; Info: the kind's description interface; CInfo: its
// class, default-constructible and assignable from an Info.
// Thread: any, as each operation says.
template <class Value, class Info, class CInfo>
class TMTCaptureObjectFactory : public TMTCaptureObjectFactoryBase<Value, Info, CInfo>
{
public:
    using CCopy = typename Core::TIConstValueFactory<Value>::CCopy;

    TMTCaptureObjectFactory() = default;
    ~TMTCaptureObjectFactory() override = default;

    // Thread: any. Takes the object lock. Null while nothing is held, and for a null text.
    CCopy CreateValue() const override
    {
        Core::CAutoLock const lock(this->GetObjectLock());
        return m_Holder.CreateValue();
    }

    // Thread: any. Stores a copy under the object lock, then notifies with no lock held. Every
    // call marks the value pending and notifies, an unchanged text included.
    void SetValue(Value value) override
    {
        {
            Core::CAutoLock const lock(this->GetObjectLock());
            m_Holder.SetValue(value);
            this->MarkPending();
        }
        this->NotifyValueChanged();
    }

    // Thread: audio, host or loop (the engine's output publication), holding the object lock.
    // Refers to a value that the caller owns and
    // keeps alive as long as the factory may read it; a value this factory owned is released.
    void AttachValue(Value value)
    {
        m_Holder.Attach(value);
        this->MarkPending();
    }

private:
    // Its own provider has no listener: the factory announces through its locked events.
    Core::TValueFactory<Value, Core::CEventProvider> m_Holder;
};
}
