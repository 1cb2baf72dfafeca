#pragma once

#include "VelaExt/VSTPlugin/CParamEvents.h"

#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"

#include <atomic>
#include <thread>

namespace Platform::VST2
{
class AudioEffectX;
}

namespace VelaExt::VSTPlugin
{
// One host parameter seen as a parameter capture object: the engine reads and writes it like
// its own parameters, every framework-side write reaches the host (as automation while an edit
// gesture runs), and every host write becomes a value change here. The host knows the value
// only as a float in [0, 1], mapped through the parameter's MIDI and automation setting.
// Owned by a CVSTParamsAdapter, which binds it to the effect once before any other thread
// sees it.
// Thread: any. The value, the captured flag, the host's edit and the host-automation count are
// atomics, since the audio thread writes and reads them while the host and GUI threads do too;
// the three events (CParamEvents) call listeners on the writing thread, under their own locks,
// which the audio thread only tries: what it cannot deliver at once is delivered in order by the
// parameter's next notification or by the effect's loop (DeliverOwedEvents).
class CVSTParamAdapter
    : public virtual Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>
{
public:
    // Unbound: an empty real description, value 0, host automation on, not captured.
    CVSTParamAdapter();
    CVSTParamAdapter(CVSTParamAdapter const&) = delete;
    CVSTParamAdapter& operator=(CVSTParamAdapter const&) = delete;
    ~CVSTParamAdapter() override = default;

    // Copies the description, takes its default as the value, and from then on reports to
    // effect under hostIndex. The effect and the setting must outlive the adapter; a null
    // setting leaves the adapter deaf to the host (normalised value 0).
    // Thread: host, before the adapter is shared.
    void Bind(Platform::VST2::AudioEffectX* effect, Vela::DataModel::Objects::IConstParamInfo const& info,
              Vela::Audio::Plugin::IMIDICCSetting const* setting, int hostIndex);

    Vela::Core::IEventProvider& GetValueChangedEventProvider() override;
    double GetValue() const override;
    Vela::DataModel::IConstObjectInfo const& GetObjectInfo() const override;
    Vela::DataModel::Objects::IConstParamInfo const& GetInfo() const override;
    // A write from the framework side (engine, GUI, MIDI), passed on to the host's parameter:
    // as automation when host automation is on and the host heard the running gesture begin,
    // and then only when the host's value changes; otherwise as a plain set. A NaN is ignored, any other value is
    // clamped to the description's range. Notifies when the value changed.
    // Thread: any. Calls the host; notifies as CParamEvents::Notify when the value changed.
    void SetValue(double value) override;
    // The gesture, mirrored to the host's begin-edit and end-edit while host automation is on;
    // an end reaches the host exactly when its begin did, and after it, also when another thread
    // ends the gesture while the begin's host call runs (that call's thread then sends the end).
    // A host's state call makes no call to the host: the end of a gesture that a load in one
    // ends is owed, and the thread that sent the begin sends it (SendOwedEnd).
    // Thread: GUI, host or audio. Notifies as CParamEvents::Notify.
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override;
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Vela::Core::IEventProvider& GetEndCaptureEventProvider() override;

    // A write from the host, in [0, 1] (clamped; a NaN is ignored). Nothing happens when the
    // host already sees this value or when it maps onto the stored value, so the host's echo
    // of the adapter's own SetValue changes nothing. True when the value changed.
    // Thread: host or audio. Notifies as CParamEvents::Notify when the value changed.
    bool SetNormalizedValue(float normalized);
    // The value as the host sees it. Thread: any. No allocation, no lock.
    float GetNormalizedValue() const;
    // A write from the filter's output side, clamped like SetValue: sets the host's parameter
    // and never automates.
    // Thread: audio or host. Calls the host; notifies as CParamEvents::Notify when the value
    // changed.
    void PublishValue(double value);

    int GetHostIndex() const { return m_HostIndex; }

    // Sends the end that a host's state call owes the host, when the calling thread sent the
    // gesture's begin and is in no host state call: the editor's thread at its next pass (a
    // drag that a load ended), or the thread's next begin or end of this parameter. From the
    // thread of the begin, the end follows it even while that thread still holds the begin.
    // Thread: any. Calls the host when it sends the end.
    void SendOwedEnd();

    // Delivers the notifications that the audio thread could not deliver at once
    // (CParamEvents::DeliverOwed).
    // Thread: loop. Tries the events' locks, never waits.
    void DeliverOwedEvents();

    // The host's state call (effGetChunk, effSetChunk) on the calling thread, for the scope's
    // length: gestures that a load ends there owe their end to the host.
    // Thread: host, any of its threads. No lock.
    class CHostStateCall
    {
    public:
        CHostStateCall();
        ~CHostStateCall();
        CHostStateCall(CHostStateCall const&) = delete;
        CHostStateCall& operator=(CHostStateCall const&) = delete;
    };

    // Host automation off on the adapter for the scope's length, as a state load has it
    // (CVSTParamsAdapter::CHostAutomationPause pauses whole lists).
    // Thread: host, any of its threads. No lock.
    class CHostAutomationPause
    {
    public:
        explicit CHostAutomationPause(CVSTParamAdapter& adapter)
            : m_Adapter(adapter)
        {
            m_Adapter.PauseHostAutomation();
        }
        ~CHostAutomationPause() { m_Adapter.ResumeHostAutomation(); }
        CHostAutomationPause(CHostAutomationPause const&) = delete;
        CHostAutomationPause& operator=(CHostAutomationPause const&) = delete;

    private:
        CVSTParamAdapter& m_Adapter;
    };

private:
    // Its pause of whole lists switches host automation off and on.
    friend class CVSTParamsAdapter;

    // While paused (a state being loaded), writes never reach the host as automation, and
    // gestures that begin do not reach it at all. Counted, since loads run on several threads
    // at once: automation is on again once every pause ended.
    // Thread: host, any of its threads. No lock.
    void PauseHostAutomation() { m_HostAutomationOff.fetch_add(1); }
    void ResumeHostAutomation() { m_HostAutomationOff.fetch_sub(1); }
    bool IsHostAutomationOn() const { return m_HostAutomationOff.load() == 0; }
    float ToNormalized(double value) const;
    // Stores the value and answers whether it differs from the one it replaced.
    bool StoreValue(double value);
    // Sends the host's end-edit, then lets the next gesture's begin through.
    // Thread: the one that took the edit to Ending.
    void SendEnd();
    // The value inside the description's range: whatever a document, a preset or a MIDI
    // setting's limits hold, the host's value, its text and the filter's value agree.
    double WithinRange(double value) const;

    // The pauses not yet ended.
    std::atomic<int> m_HostAutomationOff;
    int m_HostIndex;
    Platform::VST2::AudioEffectX* m_Effect;
    Vela::DataModel::Objects::CParamInfo m_Info;
    Vela::Audio::Plugin::IMIDICCSetting const* m_Setting;
    CParamEvents m_Events;
    std::atomic<bool> m_Captured;
    // The host's edit: none, its begin being sent, begun, or ending: its end asked while the
    // begin is being sent (the thread that sends the begin then sends it) or its end being sent.
    // No lock is held across the host's calls; the host hears each end after its begin, and the
    // next begin after that end. Owed: a host's state call ended the gesture, whose end the
    // begin's thread sends.
    enum class EHostEdit
    {
        Idle,
        Beginning,
        Open,
        Ending,
        Owed
    };
    std::atomic<EHostEdit> m_HostEdit;
    // The thread that sent the host's last begin.
    std::atomic<std::thread::id> m_BeginThread;
    std::atomic<double> m_Value;
};
}
