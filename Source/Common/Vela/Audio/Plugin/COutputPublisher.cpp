/*
 * Carries a filter's output values to readers on other threads in two stages: changed objects are
 * attached to their factories under the output objects lock, and pending factories announce once
 * it is released. Plain parameters bypass that lock and go out on each publication. Update only
 * tries the lock, so a reader holding it postpones the objects instead of stalling the caller.
 */
#include "Vela/Audio/Plugin/COutputPublisher.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CAutoTryLock.h"

namespace Vela::Audio::Plugin
{
namespace
{
// Attaches the filter's value of every output whose change flag is set.
template <class Factories, class Values>
void AttachChangedValues(Factories& factories, Values const& values, Containers::IVector<Core::IDirty>& flags)
{
    for (int i = 0; i < factories.GetCount() && i < flags.GetCount(); ++i)
    {
        Core::IDirty& flag = flags.GetAt(i);
        if (!flag.IsDirty())
            continue;
        // Using up the flag here attaches an object once per change. A refused publication never
        // gets this far, so its flags stay set for the retry.
        flag.ClearDirty();
        factories.GetItem(i).AttachValue(values.GetValue(i));
    }
}

template <class Factories>
void AnnouncePending(Factories& factories)
{
    for (int i = 0; i < factories.GetCount(); ++i)
    {
        auto& factory = factories.GetItem(i);
        if (!factory.IsPending())
            continue;
        // Clearing comes first so that a mark set while listeners run isn't wiped. ClearPending
        // has released the object lock again by the time they are called.
        factory.ClearPending();
        factory.NotifyValueChanged();
    }
}
}

COutputPublisher::COutputPublisher(DSP::IFilter& filter, Core::ILock* filterLock)
    : m_Filter(&filter)
    , m_FilterLock(filterLock)
    , m_Params()
    , m_Lock(Platform::Locks::ELock::OutputObjects)
    , m_Strings(filter.GetOutputStringsInfo(), filter.GetOutputStringsValues(), &m_Lock)
    , m_Curves(filter.GetOutputCurvesInfo(), filter.GetOutputCurvesValues(), &m_Lock)
    , m_Surfaces(filter.GetOutputSurfacesInfo(), filter.GetOutputSurfacesValues(), &m_Lock)
    , m_CustomProperties(filter.GetOutputCustomPropertiesInfo(), filter.GetOutputCustomPropertiesValues(), &m_Lock)
    , m_Pending(false)
    , m_OwnSync()
{
    DSP::IFilter::IParamsInfo const& infos = filter.GetOutputParamsInfo();
    m_Params.SetCount(infos.GetCount(), false);
    for (int i = 0; i < infos.GetCount(); ++i)
    {
        DataModel::Objects::CMTCaptureParam& param = m_Params.GetItem(i);
        param.GetWritableInfo() = infos.GetAt(i);
        param.SetValue(infos.GetAt(i).GetDefault());
    }
}

void COutputPublisher::ReleaseFilter()
{
    m_Filter = nullptr;
}

DSP::IOutputDataSync& COutputPublisher::GetSync()
{
    if (m_Filter != nullptr)
    {
        if (DSP::IOutputDataSync* const filterSync = m_Filter->GetOutputDataSync())
            return *filterSync;
    }
    return m_OwnSync;
}

void COutputPublisher::AddProcessedSamples(int sampleCount)
{
    if (m_Filter != nullptr && m_Filter->GetOutputDataSync() != nullptr)
        return;
    m_OwnSync.AddSamples(sampleCount);
}

void COutputPublisher::SetSampleRate(double sampleRate)
{
    m_OwnSync.SetSampleRate(sampleRate);
}

void COutputPublisher::SetInitialRefreshRate(double rate)
{
    // Set even when the filter paces itself, because GetSync falls back to this pacing after
    // ReleaseFilter.
    m_OwnSync.SetRefreshRate(rate);
    if (m_Filter != nullptr)
    {
        if (DSP::IOutputDataSync* const filterSync = m_Filter->GetOutputDataSync())
            filterSync->SetRefreshRate(rate);
    }
}

void COutputPublisher::SetRefreshRate(double rate)
{
    GetSync().SetRefreshRate(rate);
}

bool COutputPublisher::TakeDue()
{
    DSP::IOutputDataSync& sync = GetSync();
    if (!sync.IsDue())
        return false;
    // Restarting only after a positive answer keeps early questions from pushing the next refresh
    // back.
    sync.Reset();
    return true;
}

bool COutputPublisher::Publish(bool force)
{
    // Success, since nothing is left to retry; false would keep m_Pending set in Update for good.
    if (m_Filter == nullptr)
        return true;

    Containers::IConstValueVector<double> const& paramValues = m_Filter->GetOutputParamsValues();
    for (int i = 0; i < m_Params.GetCount() && i < paramValues.GetCount(); ++i)
        m_Params.GetItem(i).SetValue(paramValues.GetValue(i));

    // A filter with parameters alone ends here, without a call to UpdateOutputs.
    if (m_Filter->GetOutputStringsInfo().GetCount() == 0 && m_Filter->GetOutputCurvesInfo().GetCount() == 0 &&
        m_Filter->GetOutputSurfacesInfo().GetCount() == 0 && m_Filter->GetOutputCustomPropertiesInfo().GetCount() == 0)
        return true;

    if (force)
    {
        Core::CAutoLock const lock(&m_Lock);
        AttachChangedObjects();
    }
    else
    {
        System::CAutoTryLock const lock(m_Lock);
        if (!lock.IsLocked())
            return false;
        AttachChangedObjects();
    }

    // Both branches have released the output objects lock, so listeners may take it. Factories
    // start pending, so the first publication to get here announces them even if no change flag
    // was set.
    AnnouncePending(m_Strings);
    AnnouncePending(m_Curves);
    AnnouncePending(m_Surfaces);
    AnnouncePending(m_CustomProperties);
    return true;
}

void COutputPublisher::Update(bool due)
{
    // A refusal here sets m_Pending, so the test below tries once more in the same call. If the
    // reader still holds the lock, the parameters have gone out twice, the objects not at all, and
    // the next Update(false) tries again.
    if (due)
        m_Pending = !Publish(false);
    if (m_Pending)
        m_Pending = !Publish(false);
}

void COutputPublisher::AttachChangedObjects()
{
    {
        // The filter lock nests inside the output objects lock; code taking the two in the
        // opposite order could deadlock with this. UpdateOutputs has to run before the change
        // flags are read below.
        Core::CAutoLock const lock(m_FilterLock);
        m_Filter->UpdateOutputs();
    }
    AttachChangedValues(m_Strings, m_Filter->GetOutputStringsValues(), m_Filter->GetOutputStringsDirtyFlags());
    AttachChangedValues(m_Curves, m_Filter->GetOutputCurvesValues(), m_Filter->GetOutputCurvesDirtyFlags());
    AttachChangedValues(m_Surfaces, m_Filter->GetOutputSurfacesValues(), m_Filter->GetOutputSurfacesDirtyFlags());
    AttachChangedValues(m_CustomProperties, m_Filter->GetOutputCustomPropertiesValues(),
                        m_Filter->GetOutputCustomPropertiesDirtyFlags());
}
}
