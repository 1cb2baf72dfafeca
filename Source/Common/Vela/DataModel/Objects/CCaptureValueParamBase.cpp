/*
 * Merges several sources into one parameter's events. Watch ties a slot's subscriptions to its
 * source object; value changes then reach OnSourceChanged through one shared listener, while
 * begins and ends of capture go to the slot's own commands. Those set the slot's flag and compare
 * IsCaptured before and after, so overlapping gestures come out as one.
 */
#include "Vela/DataModel/Objects/CCaptureValueParamBase.h"

namespace Vela::DataModel::Objects
{
CCaptureValueParamBase::CSource::CSource(CCaptureValueParamBase& sourceOwner)
    : owner(sourceOwner)
    , beginCapture(&CSource::OnBeginCapture, this)
    , endCapture(&CSource::OnEndCapture, this)
{
}

void CCaptureValueParamBase::CSource::OnBeginCapture()
{
    // Must be read before the flag is set; afterwards the answer would be true whatever the other
    // sources do.
    bool const wasCaptured = owner.IsCaptured();
    captured = true;
    if (!wasCaptured)
        owner.m_BeginCapture.Notify();
}

// With two sources, begin A notifies, begin B does not, end A stays silent because B's flag is
// still set, and end B notifies. A stray end changes no answer and is silent too.
void CCaptureValueParamBase::CSource::OnEndCapture()
{
    bool const wasCaptured = owner.IsCaptured();
    captured = false;
    if (wasCaptured && !owner.IsCaptured())
        owner.m_EndCapture.Notify();
}

CCaptureValueParamBase::CCaptureValueParamBase(int sourceCount)
{
    // Each source lives on the heap because its commands hold its address, which must not move
    // when the vector grows.
    for (int i = 0; i < sourceCount; ++i)
        m_Sources.push_back(std::make_unique<CSource>(*this));
}

IConstObjectInfo const& CCaptureValueParamBase::GetObjectInfo() const
{
    return m_Info;
}

IConstParamInfo const& CCaptureValueParamBase::GetInfo() const
{
    return m_Info;
}

Core::IEventProvider& CCaptureValueParamBase::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

Core::IEventProvider& CCaptureValueParamBase::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CCaptureValueParamBase::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

bool CCaptureValueParamBase::IsCaptured() const
{
    for (auto const& source : m_Sources)
    {
        if (source->captured)
            return true;
    }
    return false;
}

// index must lie in 0 to sourceCount - 1. WatchSource passes one object as both pointers, so
// testing values for null covers captures as well.
void CCaptureValueParamBase::Watch(int index, Core::IValueChangedEventProvider* values, Core::IConstCapture* captures)
{
    CSource& source = *m_Sources[static_cast<std::size_t>(index)];
    source.subscriptions.clear();
    if (values != nullptr)
    {
        source.subscriptions.emplace_back(&values->GetValueChangedEventProvider(), &m_ChangeListener);
        source.subscriptions.emplace_back(&captures->GetBeginCaptureEventProvider(), &source.beginCapture);
        source.subscriptions.emplace_back(&captures->GetEndCaptureEventProvider(), &source.endCapture);
    }
}

void CCaptureValueParamBase::OnSourceChanged()
{
    m_ValueChanged.Notify();
}
}
