#pragma once

#include "Vela/Core/IEventProvider.h"

namespace Vela::Audio::Plugin
{
// The last MIDI control change that arrived, read-only: channel (1 to 16 once a message
// arrived, 0 before), controller number and value (0 to 127).
class IConstMIDICCMessage
{
public:
    virtual int GetChannel() const = 0;
    virtual int GetNumber() const = 0;
    virtual int GetValue() const = 0;
    // Notified when channel, number or value changed.
    virtual Core::IEventProvider& GetChangedEventProvider() const = 0;
    // Notified on every update, changed or not.
    virtual Core::IEventProvider& GetReceivedEventProvider() const = 0;
    virtual ~IConstMIDICCMessage() = default;
};

// The writable message. Each setter notifies the changed events when its value changed and
// the received events in every case.
class IMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
    virtual void SetChannel(int channel) = 0;
    virtual void SetNumber(int number) = 0;
    virtual void SetValue(int value) = 0;
    // Takes all three values of source at once; with force the changed events fire even
    // when nothing differs.
    virtual void Set(IConstMIDICCMessage const& source, bool force) = 0;
};
}
