#pragma once

#include "Vela/Audio/DSP/COutputDataSync.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/Plugin/CaptureObjectFactoryKinds.h"
#include "Vela/Audio/Plugin/IPluginGUIConnections.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/ILock.h"
#include "Vela/DataModel/Objects/CMTCaptureParam.h"
#include "Vela/System/CCriticalSection.h"

namespace Vela::Audio::Plugin
{
// Brings a filter's output values into the data model for the plug-in engine that owns it: one
// thread-safe parameter per output parameter, one factory per output string, curve, surface
// and custom property (each referring to the filter's own value), the output objects lock that
// those factories answer to, the pending flag of a publication that a busy reader refused, and
// the pacing of refreshes (the filter's own output data sync, else the publisher's).
// The output objects lock's rank among the plug-in's locks: Source/LOCKS.md.
// Thread: every publishing call runs under the engine's processing lock, on the audio thread,
// the host's (Initialize, resume) or the engine's loop (the idle refresh); readers copy output
// values on any thread.
class COutputPublisher
{
public:
    using COutputParams = Vela::CoreUtilities::TDynamicCollection<
        Vela::DataModel::Objects::CMTCaptureParam,
        Vela::DataModel::TIConstCaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>,
        IPluginGUIConnections::COutputParams>;

    // Thread: host, while the engine is built. The filter is not owned and must stay alive
    // until ReleaseFilter; filterLock (not owned) is null when the filter needs none. Every
    // output parameter starts on its description's default, every factory pending.
    COutputPublisher(Vela::Audio::DSP::IFilter& filter, Vela::Core::ILock* filterLock);
    COutputPublisher(COutputPublisher const&) = delete;
    COutputPublisher& operator=(COutputPublisher const&) = delete;

    // Thread: host, at the engine's shut-down, after the last publishing call and before the
    // filter goes. Publications then do nothing and the publisher's own pacing counts.
    void ReleaseFilter();

    // The filter's output data sync when it has one, else the publisher's own.
    // Thread: under the processing lock, which is the only guard of the pacing.
    Vela::Audio::DSP::IOutputDataSync& GetSync();
    // Thread: audio or loop, under the processing lock. Counts samples on the publisher's own
    // pacing only when the filter has none. No allocation, no lock.
    void AddProcessedSamples(int sampleCount);
    // Thread: host (Initialize), under the processing lock. The publisher's own pacing only.
    void SetSampleRate(double sampleRate);
    // Thread: host, while the engine is built. Both the publisher's pacing and the filter's.
    void SetInitialRefreshRate(double rate);
    // Thread: any, under the processing lock. The pacing in use only.
    void SetRefreshRate(double rate);
    // Thread: audio, host or loop, under the processing lock. True when a refresh is due; the
    // pacing then restarts. No allocation, no lock.
    bool TakeDue();

    // Publishes the filter's output parameters, then its other output values; false when the
    // output objects lock was busy (never with force) and only the parameters went out. A
    // filter without output objects publishes its parameters and takes no lock.
    // Thread: audio, host or loop, under the processing lock. With force (host) waits for the
    // output objects lock, otherwise only tries it; takes the filter lock inside it. Announces
    // with no lock of its own held. No allocation.
    bool Publish(bool force);
    // Publishes when due, and retries a publication that a busy reader refused before, due or
    // not. Thread: audio or loop, under the processing lock. Tries the output objects lock,
    // never waits for it. No allocation.
    void Update(bool due);

    COutputParams& GetParams() { return m_Params; }
    CConstMTStringFactories& GetStrings() { return m_Strings; }
    CConstMTCurveFactories& GetCurves() { return m_Curves; }
    CConstMTSurfaceFactories& GetSurfaces() { return m_Surfaces; }
    CConstMTCustomPropertyFactories& GetCustomProperties() { return m_CustomProperties; }

private:
    // Holding the output objects lock. Takes the filter lock.
    void AttachChangedObjects();

    Vela::Audio::DSP::IFilter* m_Filter;
    Vela::Core::ILock* m_FilterLock;
    COutputParams m_Params;
    // Before the factories, which keep a pointer to it.
    Vela::System::CCriticalSection m_Lock;
    CConstMTStringFactories m_Strings;
    CConstMTCurveFactories m_Curves;
    CConstMTSurfaceFactories m_Surfaces;
    CConstMTCustomPropertyFactories m_CustomProperties;
    bool m_Pending;
    Vela::Audio::DSP::COutputDataSync m_OwnSync;
};
}
