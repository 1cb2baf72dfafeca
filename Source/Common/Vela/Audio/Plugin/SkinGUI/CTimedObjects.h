#pragma once

#include "Vela/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/System/CTimerCommandAdapter.h"

#include <memory>

namespace Vela::System
{
class CCriticalSection;
class ITimerProvider;
}

namespace Vela::Audio::Plugin
{
class CGUIConnections;
class CPresetStatus;

// What the open editor runs on the GUI thread's timers: the proxy of the engine's last MIDI CC
// message, which the controls' set-up menus read, and the updater that takes the current
// preset's name as the presets manager announces a change. Only the GUI thread may stop those
// timers: a release from another thread keeps the objects until the GUI thread's next release.
// The editor owns it; its Open makes them.
// Thread: GUI unless a method says otherwise.
class CTimedObjects
{
public:
    // The editor's parts that the objects read; all outlive this.
    struct CParts
    {
        System::CCriticalSection& editorLock;
        CGUIConnections const& connections;
        CPresetStatus& presetStatus;
    };

    explicit CTimedObjects(CParts const& parts);
    CTimedObjects(CTimedObjects const&) = delete;
    CTimedObjects& operator=(CTimedObjects const&) = delete;

    // The proxy on the first timers (none without a MIDI controller), the updater on the second
    // (none without a presets manager). The caller holds the editor lock.
    void Make(System::ITimerProvider& proxyTimers, System::ITimerProvider& updaterTimers);
    // Thread: any; the caller holds the editor lock, or none while the editor goes. On the GUI
    // thread (or once the editor's views are gone) deletes them, with those that waited; from
    // another thread they wait. Either way the presets manager tells the updater nothing more.
    void Release(bool onGUIThread);
    // Null while none. The caller holds the editor lock.
    CConstMIDICCMessageTimerProxy* GetMIDIMessageProxy() const { return m_Objects.midiMessageProxy.get(); }
    // The presets manager's current preset name into the status; nothing without a presets
    // manager. Thread: any. Takes the editor lock.
    void UpdateCurrentPresetName();

private:
    struct CObjects
    {
        std::unique_ptr<CConstMIDICCMessageTimerProxy> midiMessageProxy;
        std::unique_ptr<System::CTimerCommandAdapter> presetNameUpdater;
        // The updater's to the presets manager's preset changes.
        Core::CSubscription presetNameSubscription;
    };

    CParts const m_Parts;
    CObjects m_Objects;
    // Those that a release off the GUI thread kept.
    CObjects m_Retired;
};
}
