#pragma once

#include "Vela/Audio/Plugin/IMIDICCMessage.h"
#include "Vela/System/CMTEventProvider.h"

#include <atomic>
#include <cstdint>

namespace Vela::Audio::Plugin
{
// The last control change of the engine, updated by the VST 2 wrapper once per batch of
// host events, and the per-batch record that the engine's MIDI input writes.
// Thread: any. The values are atomics: a reader on another thread may see channel, number
// and value of two different updates for a moment, never a torn value. Updates notify on
// the updating thread. Set is the audio thread's: it only tries the events' locks, so a
// notification is skipped while another thread subscribes to an event or notifies it (only
// flag-setting proxies listen there, and the next update raises the flag again); listeners
// that need another thread attach to a CConstMIDICCMessageTimerProxy.
class CMIDICCMessage : public virtual IMIDICCMessage
{
public:
    // Channel, number and value 0.
    CMIDICCMessage();

    int GetChannel() const override;
    int GetNumber() const override;
    int GetValue() const override;
    Core::IEventProvider& GetChangedEventProvider() const override;
    Core::IEventProvider& GetReceivedEventProvider() const override;

    void SetChannel(int channel) override;
    void SetNumber(int number) override;
    void SetValue(int value) override;
    void Set(IConstMIDICCMessage const& source, bool force) override;

    // Stores the three values without notifying anyone: the engine's MIDI input fills the
    // batch record this way and the wrapper publishes it with Set after the batch.
    // Thread: audio. No allocation, no lock, no log, no file.
    void Write(int channel, int number, int value);

private:
    std::atomic<std::int32_t> m_Channel;
    std::atomic<std::int32_t> m_Number;
    std::atomic<std::int32_t> m_Value;
    mutable System::CMTEventProvider m_Changed;
    mutable System::CMTEventProvider m_Received;
};
}
