#pragma once

#include "Vela/Audio/DSP/CDynamicParamsValues.h"
#include "Vela/Audio/DSP/IFilterProperties.h"
#include "Vela/Core/CDirty.h"
#include "Vela/Core/Containers/ValueVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/RefCountItemPtr.h"

namespace Vela::Audio::DSP
{
class IFilter;

// The values of every input of one filter with their change flags: the engine keeps two of
// these per block (start and end). Items of kinds 1 to 4 are shared, never copied: each
// non-empty slot holds one reference. Sizing grows storage only, so that a set that has
// been sized once is copied and committed on the audio thread without allocating.
// Thread: one thread at a time, under the engine's locking.
class CFilterProperties : public IFilterProperties
{
public:
    template <class Item>
    using CItems = Vela::Containers::ValueVector<Vela::Core::IRefCountItem<Item>*, Vela::Core::RefCountItemPtr<Item>>;
    using CDirtyFlags = Vela::CoreUtilities::TDynamicCollection<Vela::Core::CDirty, Vela::Core::IDirty,
                                                                Vela::Containers::IVector<Vela::Core::IDirty>>;

    CFilterProperties() = default;
    CFilterProperties(CFilterProperties const&) = delete;
    CFilterProperties& operator=(CFilterProperties const&) = delete;

    // The parameter values and the flags as their own types (covariant): the per-block loops
    // that hold a set by its type read and write them without calls through the interfaces.
    CDynamicParamsValues const& GetParamsValues() const override { return m_Params; }
    Vela::Containers::IConstValueVector<IStringItem*> const& GetStringsValues() const override { return m_Strings; }
    Vela::Containers::IConstValueVector<ICurveItem*> const& GetCurvesValues() const override { return m_Curves; }
    Vela::Containers::IConstValueVector<ISurfaceItem*> const& GetSurfacesValues() const override { return m_Surfaces; }
    Vela::Containers::IConstValueVector<ICustomPropertyItem*> const& GetCustomPropertiesValues() const override
    {
        return m_CustomProperties;
    }
    CDirtyFlags const& GetDirtyFlags(int kind) const override { return m_DirtyFlags[kind]; }

    CDynamicParamsValues& GetParamsValues() override { return m_Params; }
    Vela::Containers::IValueVector<IStringItem*>& GetStringsValues() override { return m_Strings; }
    Vela::Containers::IValueVector<ICurveItem*>& GetCurvesValues() override { return m_Curves; }
    Vela::Containers::IValueVector<ISurfaceItem*>& GetSurfacesValues() override { return m_Surfaces; }
    Vela::Containers::IValueVector<ICustomPropertyItem*>& GetCustomPropertiesValues() override
    {
        return m_CustomProperties;
    }
    CDirtyFlags& GetDirtyFlags(int kind) override { return m_DirtyFlags[kind]; }

    // Thread: host. Sizes every list to the filter's descriptions; new slots are empty and
    // new flags clear, nothing else changes.
    void SetFilter(IFilter const& filter);
    // Thread: host. Sizes the set, loads every default (new items for kinds 1 to 4) and
    // sets every flag.
    void LoadDefaults(IFilter const& filter);
    // Thread: audio once sized. Values, item references and flags of other.
    CFilterProperties& CopyFrom(IConstFilterProperties const& other);
    // Thread: audio.
    void ClearDirty();
    // Thread: audio. Empties every slot of kinds 1 to 4; counts and flags stay. Releasing a
    // last reference deletes that item on the calling thread.
    void ReleaseValues();

private:
    CDynamicParamsValues m_Params;
    CItems<char const*> m_Strings;
    CItems<Vela::Math::IFunction const&> m_Curves;
    CItems<Vela::Math::IBinaryFunction const&> m_Surfaces;
    CItems<Vela::DataModel::Objects::IDynamicPropertyValue const&> m_CustomProperties;
    CDirtyFlags m_DirtyFlags[kPropertyKindCount];
};
}
