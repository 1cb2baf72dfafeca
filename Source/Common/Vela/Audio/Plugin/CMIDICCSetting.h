#pragma once

#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/System/CMTEventProvider.h"

#include <atomic>
#include <cstdint>

namespace Vela::Audio::Plugin
{
// The names the record stores for the message types, indexed by EMIDICCSettingType.
extern char const* const MIDICCSettingTypeNames[kMIDICCSettingTypeCount];

// The MIDI CC setting of one parameter and its stored record, shared by the plug-in state,
// the default settings document and the presets. Output settings (the host-visible extra
// parameters) are constructed with automation off; CInputMIDICCSetting is the input side.
// Thread: any. The values are atomics, because the audio thread reads them while the GUI, a
// state load or MIDI learn write them; a reader may still see the values of two updates
// mixed. The change events take their own lock and call listeners on the writing thread.
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ISerializable
{
public:
    // Channel, number, min and max 0, MIDI off, curve "Linear", type "CC"; automation on or
    // off as asked, and that flag is also the one that records older than version 3 get.
    explicit CMIDICCSetting(bool automationEnabled = false);
    // Copies every value, the default automation flag included; listeners are not copied.
    CMIDICCSetting(CMIDICCSetting const& other);
    // Copies what the interface shows. The source's default automation flag is out of
    // reach, so its current automation flag stands in for it.
    explicit CMIDICCSetting(IMIDICCSetting const& other);
    ~CMIDICCSetting() override = default;

    // Copies every value, the default automation flag included, and notifies nobody.
    CMIDICCSetting& Assign(CMIDICCSetting const& other);
    CMIDICCSetting& operator=(CMIDICCSetting const& other);

    void SetMIDIEnabled(bool enabled) override;
    bool IsMIDIEnabled() const override;
    int GetType() const override;
    void SetType(int type) override;
    int GetChannel() const override;
    void SetChannel(int channel) override;
    int GetNumber() const override;
    void SetNumber(int number) override;
    void SetAutomationEnabled(bool enabled) override;
    bool IsAutomationEnabled() const override;
    int GetCurve() const override;
    void SetCurve(int curve) override;
    double GetMin() const override;
    // A NaN is never stored.
    void SetMin(double min) override;
    double GetMax() const override;
    // A NaN is never stored.
    void SetMax(double max) override;
    Core::IEventProvider& GetChangedEventProvider() const override;

    // Learning, counted: a control's menu and its set-up window may each have a learner on.
    // While one is on, the engine's MIDI input writes the channel and number of each control
    // change into an input setting before it maps the change (Learn), so that the change that
    // teaches a controller moves the parameter through it, and the learner announces the
    // writes on its own thread (AnnounceLearnt). Neither the count nor what is unannounced is
    // copied.
    // Thread: the learner's.
    void BeginLearning();
    // Announces what Learn changed as the last learner stops.
    void EndLearning();
    // Thread: audio. No allocation, no lock. While learning, stores the channel (1 to 16) and
    // the controller number (0 to 127) without notifying; outside those ranges, nothing.
    void Learn(int channel, int number);
    // Notifies the change events once when Learn changed a value since the last call.
    // Thread: the learner's.
    void AnnounceLearnt();

    // Writes the record (version 3). False when a write failed or the curve or the type is
    // outside its table; that key is then left out and the others are still written.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Reads a record of any version, or the changed keys of an incremental stream. False
    // when a key is missing or a name, or a number, is not acceptable; every key that can
    // be read is still applied. Notifies the change events once when anything changed.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

private:
    // The values at one moment, to compare a record's effect with.
    struct CValues
    {
        std::int32_t channel;
        std::int32_t number;
        bool midiEnabled;
        bool automationEnabled;
        double min;
        double max;
        std::int32_t curve;
        std::int32_t type;

        bool operator==(CValues const& other) const;
    };

    CValues LoadValues() const;
    void StoreValues(CValues const& values);
    void NotifyChanged() const;
    bool ReadFlags(Serialization::IReadDataStream const& stream, std::int32_t version);
    bool ReadCurve(Serialization::IReadDataStream const& stream);
    bool ReadLimit(Serialization::IReadDataStream const& stream, char const* name, std::atomic<double>& limit);
    bool ReadType(Serialization::IReadDataStream const& stream);

    std::atomic<std::int32_t> m_Channel;
    std::atomic<std::int32_t> m_Number;
    std::atomic<bool> m_MIDIEnabled;
    std::atomic<bool> m_AutomationEnabled;
    std::atomic<bool> m_DefaultAutomationEnabled;
    std::atomic<double> m_Min;
    std::atomic<double> m_Max;
    std::atomic<std::int32_t> m_Curve;
    std::atomic<std::int32_t> m_Type;
    mutable System::CMTEventProvider m_Changed;
    std::atomic<int> m_Learners{0};
    // Set by Learn on the audio thread, taken by AnnounceLearnt.
    std::atomic<bool> m_LearntUnannounced{false};
};
}
