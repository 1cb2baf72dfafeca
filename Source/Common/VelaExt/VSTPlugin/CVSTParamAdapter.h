#pragma once

#include "VelaExt/VSTPlugin/CParamEvents.h"

#include "Platform/VST2/AudioEffect.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"

#include <atomic>
#include <cstdint>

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
// Thread: any. The value, the gesture, the host's edit and the host-automation count are
// atomics, since the audio thread writes and reads them while the host and GUI threads do too;
// the gesture and its three events are one order (CParamEvents), whose listeners the audio
// thread never waits for: what it cannot deliver at once is delivered in order by the
// parameter's next notification or by the effect's loop (DeliverOwedEvents).
class CVSTParamAdapter
    : public virtual Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>,
      public virtual Vela::Core::IConstCaptureOrder,
      private Platform::VST2::IHostCallOwner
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
    // A write from the framework side (engine, GUI, MIDI), stored, then passed on to the host:
    // as automation inside the host's open edit (see BeginCapture) when host automation is on,
    // and then only when the host last heard or gave another value; otherwise as a plain set,
    // which the host reads with getParameter (while host automation is paused, the host's own
    // word, as its set). A NaN is ignored, any other value is clamped to the description's range.
    // Thread: any. Calls the host; notifies as CParamEvents::Notify when the value changed.
    void SetValue(double value) override;
    // The gesture, mirrored to the host's begin-edit and end-edit, host automation on or not
    // (a load's own gestures, inside its state call, excepted). The host has at most one edit of
    // the parameter open, whatever threads make gestures: a gesture that begins while the edit
    // is open joins it. One thread at a time calls the host for the parameter, and what another
    // thread could not send then is owed (the turn: CVSTParamAdapter.cpp; Source/LOCKS.md, "A
    // parameter's gestures"), so the host hears each end after its begin and every automation
    // between them, and no gesture is lost.
    // Thread: GUI, host or audio. Notifies as CParamEvents::Notify.
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override;
    unsigned GetCaptureOrder() const override;
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Vela::Core::IEventProvider& GetEndCaptureEventProvider() override;

    // A write from the host, in [0, 1] (clamped; a NaN is ignored), first sending what the host
    // is owed (SendOwed). Nothing changes when the host already sees this value or when it maps
    // onto the stored value. True when the value changed.
    // Thread: host or audio. Calls the host when something was owed; notifies as
    // CParamEvents::Notify when the value changed.
    bool SetNormalizedValue(float normalized);
    // The value as the host reads it (getParameter): while calls of the parameter are on their
    // way to the host (held, rule 1 of LOCKS.md), the value it last heard, so that a begin that
    // reaches the host after the value was written finds the value from before the edit, and an
    // automation the value it carries; otherwise the value.
    // Thread: any. No allocation, no lock.
    float GetNormalizedValue() const;
    // A write from the filter's output side, clamped like SetValue: sets the host's parameter,
    // which the host reads with getParameter, and never automates.
    // Thread: audio or host. Calls the host when something was owed (SendOwed); notifies as
    // CParamEvents::Notify when the value changed.
    void PublishValue(double value);

    int GetHostIndex() const { return m_HostIndex; }

    // Sends what the host is owed for the parameter (a value, an edit's end, a begin: see
    // CVSTParamAdapter.cpp) that the last heard call could not send, such as the end of a gesture
    // that ended in a host's state call, unless the calling thread is in a host's state call or
    // another thread's calls of the parameter are still on their way; a value (and a begin)
    // waits for the end of a state load, an end does not. Every change of the parameter sends it
    // first, and the effect's editor at its next idle and close (CVSTPlug::SendOwedEdits).
    // Thread: any. Calls the host when something is owed.
    void SendOwed();

    // Delivers the notifications that the audio thread could not deliver at once
    // (CParamEvents::DeliverOwed).
    // Thread: loop. Tries the events' locks, never waits.
    void DeliverOwedEvents();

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

    // While paused (a state being loaded), writes never reach the host as automation: each is
    // the host's own word, as its set; begins and ends still reach it. Counted, since loads run
    // on several threads at once: automation is on again once every pause ended.
    // Thread: host, any of its threads. No lock.
    void PauseHostAutomation() { m_HostAutomationOff.fetch_add(1); }
    void ResumeHostAutomation() { m_HostAutomationOff.fetch_sub(1); }
    bool IsHostAutomationOn() const { return m_HostAutomationOff.load() == 0; }
    float ToNormalized(double value) const;
    // A write while host automation is paused: what the host last gave, and reads.
    void GiveAsTheHost(double value);
    // Whether the value as stored differs from the one the host last heard or gave.
    bool IsNewToTheHost() const;
    // Stores the value and answers whether it differs from the one it replaced.
    bool StoreValue(double value);
    // SendOwed once something is owed.
    void SendWhatIsOwed();
    // The host's edit follows the gesture: begins it unless one is open, ends it if one is.
    // Thread: any. Calls the host when no other thread's calls of the parameter are on their way.
    void BeginHostEdit();
    void EndHostEdit();
    // A framework-side write the host hears as automation inside the open edit, when the calling
    // thread may call the host for the parameter; otherwise owed to the open or wanted edit while
    // another thread's calls are on their way, or a plain set.
    void AutomateWrite(double value);
    // The host's automation of the value, inside the calling thread's turn.
    void Automate();
    // What an automation carries as it reaches the host (the value as stored, whether it waited
    // or not), and whether it goes (not while a state load runs, nor when the host last heard or
    // gave that value). Once the host heard a call of the calling thread's turn, the last one
    // sends what waited for it (SendOwed).
    // Thread: the one that made the call, at once or as it delivers its held calls.
    bool Reach(float& value, bool held) override;
    void Heard() override;
    // What the host last heard or set, normalized.
    float GetHeardNormalized() const;
    // The value the host heard follows the value just stored while none of the parameter's calls
    // is on its way, where the host reads the value itself.
    void FollowValueWhileNothingOnItsWay(double value);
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
    // The host's edit in one word, and the turn it keeps (CVSTParamAdapter.cpp): open or not, its
    // end owed, a begin wanted and whether its gesture ended, a value owed, and the parameter's
    // calls on their way to the host with the thread that made them. No lock is held across the
    // host's calls.
    std::atomic<std::uint64_t> m_HostEdit;
    std::atomic<double> m_Value;
    // What the host last heard or set, which getParameter answers while calls are on their way
    // (GetNormalizedValue): the normalized value that an automation carried or the host set, or,
    // while that is NaN, the value stored when the last call was heard.
    std::atomic<double> m_HostHeardValue;
    std::atomic<float> m_HostHeardNormalized;
    // What the host last heard or gave, normalized: the value of its own set, of a write while
    // host automation is paused, or of the last automation; never a plain change, which the host
    // did not hear. An automation that would carry it tells the host nothing new.
    std::atomic<float> m_HostWord;
};
}
