// How input values reach the filter and how its output values reach the data model.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CAutoTryLock.h"

namespace Vela::Audio::Plugin
{
namespace
{
// Moves the current item of every pending factory into its slot of the end set; the slot
// adds its reference to the new item and releases the old one. Once Initialize has replaced
// the defaults, every old item is one that its factory keeps among its retired items, so
// nothing is freed here.
template <class Factories, class Slots>
bool CollectPendingItems(Factories& factories, Slots& slots, Containers::IVector<Core::IDirty>& flags)
{
    bool changed = false;
    for (int i = 0; i < factories.GetCount(); ++i)
    {
        auto& factory = factories.GetItem(i);
        if (!factory.IsPending())
            continue;
        slots.SetValue(i, factory.GetCurrentItem());
        flags.GetAt(i).SetDirty();
        factory.ClearPending();
        changed = true;
    }
    return changed;
}

void SetEveryFlag(DSP::IFilterProperties& properties)
{
    for (int kind = 0; kind < DSP::kPropertyKindCount; ++kind)
    {
        Containers::IVector<Core::IDirty>& flags = properties.GetDirtyFlags(kind);
        for (int i = 0; i < flags.GetCount(); ++i)
            flags.GetAt(i).SetDirty();
    }
}

// Attaches the filter's value of every output whose change flag is set.
template <class Factories, class Values>
void AttachChangedValues(Factories& factories, Values const& values, Containers::IVector<Core::IDirty>& flags)
{
    for (int i = 0; i < factories.GetCount() && i < flags.GetCount(); ++i)
    {
        Core::IDirty& flag = flags.GetAt(i);
        if (!flag.IsDirty())
            continue;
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
        factory.ClearPending();
        factory.NotifyValueChanged();
    }
}
}

DSP::IFilterProperties* CAudioPluginInternalsBase::CollectInputValues()
{
    if (m_Filter == nullptr)
        return nullptr;
    DSP::CFilterProperties& end = m_Variations.GetEndProperties();
    bool changed = false;

    int const paramCount = m_Filter->GetInputParamsInfo().GetCount();
    if (CParamObjects const* const params = m_Connections.inputParams; params != nullptr && paramCount > 0)
    {
        Containers::IValueVector<double>& values = end.GetParamsValues();
        Containers::IVector<Core::IDirty>& flags = end.GetDirtyFlags(DSP::kParamsKind);
        for (int i = 0; i < paramCount; ++i)
        {
            // Object 0 is "Bypass", which acts through the bypass manager only.
            double const value = params->GetAt(i + 1).GetValue();
            double const current = values.GetValue(i);
            if (value < current || value > current)
            {
                values.SetValue(i, value);
                flags.GetAt(i).SetDirty();
                changed = true;
            }
        }
    }

    if (HasInputObjects())
    {
        Core::CAutoLock const lock(&m_InputObjectsLock);
        changed |= CollectPendingItems(m_InputStrings, end.GetStringsValues(), end.GetDirtyFlags(DSP::kStringsKind));
        changed |= CollectPendingItems(m_InputCurves, end.GetCurvesValues(), end.GetDirtyFlags(DSP::kCurvesKind));
        changed |= CollectPendingItems(m_InputSurfaces, end.GetSurfacesValues(), end.GetDirtyFlags(DSP::kSurfacesKind));
        changed |= CollectPendingItems(m_InputCustomProperties, end.GetCustomPropertiesValues(),
                                       end.GetDirtyFlags(DSP::kCustomPropertiesKind));
    }

    if (!m_PropertiesSent)
    {
        SetEveryFlag(end);
        return &end;
    }
    return changed ? &end : nullptr;
}

void CAudioPluginInternalsBase::ApplyInputChanges()
{
    if (DSP::IFilterProperties* const properties = CollectInputValues())
    {
        m_PropertiesSent = true;
        Core::CAutoLock const lock(GetFilterLock());
        m_Filter->UpdateProperties(*properties);
    }
    m_Variations.CommitEndValues();
}

bool CAudioPluginInternalsBase::PublishOutputs(bool force)
{
    if (m_Filter == nullptr)
        return true;

    Containers::IConstValueVector<double> const& paramValues = m_Filter->GetOutputParamsValues();
    for (int i = 0; i < m_OutputParams.GetCount() && i < paramValues.GetCount(); ++i)
        m_OutputParams.GetItem(i).SetValue(paramValues.GetValue(i));

    if (m_Filter->GetOutputStringsInfo().GetCount() == 0 && m_Filter->GetOutputCurvesInfo().GetCount() == 0 &&
        m_Filter->GetOutputSurfacesInfo().GetCount() == 0 && m_Filter->GetOutputCustomPropertiesInfo().GetCount() == 0)
        return true;

    if (force)
    {
        Core::CAutoLock const lock(&m_OutputObjectsLock);
        AttachOutputObjects();
    }
    else
    {
        System::CAutoTryLock const lock(m_OutputObjectsLock);
        if (!lock.IsLocked())
            return false;
        AttachOutputObjects();
    }

    AnnouncePending(m_OutputStrings);
    AnnouncePending(m_OutputCurves);
    AnnouncePending(m_OutputSurfaces);
    AnnouncePending(m_OutputCustomProperties);
    return true;
}

void CAudioPluginInternalsBase::AttachOutputObjects()
{
    {
        Core::CAutoLock const lock(GetFilterLock());
        m_Filter->UpdateOutputs();
    }
    AttachChangedValues(m_OutputStrings, m_Filter->GetOutputStringsValues(), m_Filter->GetOutputStringsDirtyFlags());
    AttachChangedValues(m_OutputCurves, m_Filter->GetOutputCurvesValues(), m_Filter->GetOutputCurvesDirtyFlags());
    AttachChangedValues(m_OutputSurfaces, m_Filter->GetOutputSurfacesValues(), m_Filter->GetOutputSurfacesDirtyFlags());
    AttachChangedValues(m_OutputCustomProperties, m_Filter->GetOutputCustomPropertiesValues(),
                        m_Filter->GetOutputCustomPropertiesDirtyFlags());
}
}
