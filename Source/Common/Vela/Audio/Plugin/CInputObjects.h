#pragma once

#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/DSP/IFilterProperties.h"
#include "Vela/Audio/Plugin/CaptureObjectFactoryKinds.h"
#include "Vela/Core/INotify.h"
#include "Vela/Core/TCommand.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CMessageLoop.h"

namespace Vela::Audio::Plugin
{
// The plug-in engine's input objects: one reference-counted factory per input string, curve,
// surface and custom property that the filter declares, the input objects lock that every
// one of them answers to, and the timer that frees the values they replaced once nobody holds
// them. Owned by the engine; the GUI, state and preset loading write through the factories.
// The input objects lock's rank among the plug-in's locks: Source/LOCKS.md.
class CInputObjects
{
public:
    // Thread: host, while the engine is built. One factory per description of the filter,
    // each on its description's default and pending.
    explicit CInputObjects(Vela::Audio::DSP::IFilter const& filter);
    CInputObjects(CInputObjects const&) = delete;
    CInputObjects& operator=(CInputObjects const&) = delete;
    // Thread: host. Stops the release timer first.
    ~CInputObjects();

    // Calls visit with the factories of each kind in the order strings, curves, surfaces,
    // custom properties: the one way every operation below that concerns all kinds walks them.
    // Thread: the caller's; takes no lock of its own.
    template <class Visitor>
    void ForEachKind(Visitor&& visit)
    {
        visit(m_Strings);
        visit(m_Curves);
        visit(m_Surfaces);
        visit(m_CustomProperties);
    }
    template <class Visitor>
    void ForEachKind(Visitor&& visit) const
    {
        visit(m_Strings);
        visit(m_Curves);
        visit(m_Surfaces);
        visit(m_CustomProperties);
    }

    // Thread: any. True when the filter declared an input object of any kind.
    bool HasAny() const;
    // Thread: host. Subscribes listener (not owned, not null) to the change events of every
    // factory, or removes it from them.
    void AddListener(Vela::Core::INotify* listener);
    void RemoveListener(Vela::Core::INotify* listener);
    // Thread: host or GUI. Every factory back to its description's default; each takes the
    // input objects lock.
    void ResetToDefaults();
    // Thread: loop (the release timer) and host (the engine's shut-down). Frees replaced values
    // that nobody holds any more; takes each factory's list lock.
    void ReleaseUnusedValues();

    // Thread: audio or host, under the processing lock. Takes the input objects lock when the
    // filter declared input objects. Moves the current item of every pending factory into its
    // slot of end and flags it, kind by kind; true when any was pending. No allocation, and no
    // item freed: the factories keep every item they replaced.
    bool CollectPending(Vela::Audio::DSP::IFilterProperties& end);

    // Thread: host, while the engine is built. Adds a 100 ms timer to loop (not owned; it must
    // run the timer until StopReleaseTimer) that runs ReleaseUnusedValues.
    void StartReleaseTimer(Vela::System::CMessageLoop& loop);
    // Thread: host. Removes the timer and waits for a run in progress; nothing without one.
    void StopReleaseTimer();

    // The lock of every factory, recursive, for a caller that walks them as one.
    Vela::Core::ILock& GetLock() { return m_Lock; }
    CMTRefCountStringFactories& GetStrings() { return m_Strings; }
    CMTRefCountStringFactories const& GetStrings() const { return m_Strings; }
    CMTRefCountCurveFactories& GetCurves() { return m_Curves; }
    CMTRefCountCurveFactories const& GetCurves() const { return m_Curves; }
    CMTRefCountSurfaceFactories& GetSurfaces() { return m_Surfaces; }
    CMTRefCountSurfaceFactories const& GetSurfaces() const { return m_Surfaces; }
    CMTRefCountCustomPropertyFactories& GetCustomProperties() { return m_CustomProperties; }
    CMTRefCountCustomPropertyFactories const& GetCustomProperties() const { return m_CustomProperties; }

private:
    // Before the factories, which keep a pointer to it.
    Vela::System::CCriticalSection m_Lock;
    CMTRefCountStringFactories m_Strings;
    CMTRefCountCurveFactories m_Curves;
    CMTRefCountSurfaceFactories m_Surfaces;
    CMTRefCountCustomPropertyFactories m_CustomProperties;
    Vela::System::CMessageLoop* m_Loop;
    // Owned until the loop deletes it when StopReleaseTimer removes its timer.
    Vela::Core::TCommand<CInputObjects>* m_ReleaseTimerCommand;
};
}
