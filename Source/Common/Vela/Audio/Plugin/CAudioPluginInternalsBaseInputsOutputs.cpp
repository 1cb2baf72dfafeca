// How input values reach the filter and how its output values reach the data model.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Core/CAutoLock.h"

namespace Vela::Audio::Plugin
{
namespace
{
void SetEveryFlag(DSP::IFilterProperties& properties)
{
    for (int kind = 0; kind < DSP::kPropertyKindCount; ++kind)
    {
        Containers::IVector<Core::IDirty>& flags = properties.GetDirtyFlags(kind);
        for (int i = 0; i < flags.GetCount(); ++i)
            flags.GetAt(i).SetDirty();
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

    changed |= m_InputObjects.CollectPending(end);

    if (!m_PropertiesSent)
    {
        SetEveryFlag(end);
        return &end;
    }
    return changed ? &end : nullptr;
}

void CAudioPluginInternalsBase::ApplyInputChanges()
{
    // The filter takes the values at once here: a load that ended before has nothing left
    // for the next block to start on.
    m_StateLoads.TakeEnded();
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
    return m_Outputs.Publish(force);
}
}
