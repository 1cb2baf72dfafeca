/*
 * Keeps one set of input values for a filter, with a change flag for each value. SetFilter sizes
 * the lists from the filter's descriptions, and LoadDefaults builds on it to fill them. CopyFrom
 * then passes a set on by sharing its items, and ReleaseValues lets those items go. Parameters are
 * plain numbers; the other four kinds sit in reference-counted items, so their slots may be empty.
 * Value lists and flag lists of one kind are kept at the same length, because callers use one
 * index for both.
 */
#include "Vela/Audio/DSP/CFilterProperties.h"

#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/OwnedPtr.h"
#include "Vela/Core/RefCountItem.h"

#include <utility>

namespace Vela::Audio::DSP
{
namespace
{
// Grows or shrinks a flag list without giving memory back; flags that come into use are
// clear, also where earlier use left them set behind a smaller count.
void SetFlagCount(CFilterProperties::CDirtyFlags& flags, int count)
{
    // The old count must be read before the resize. Going from 5 flags to 2 and then to 4 clears
    // flags 2 and 3 in the second call; when shrinking, the loop does not run.
    int const oldCount = flags.GetCount();
    flags.SetCount(count, false);
    for (int i = oldCount; i < count; ++i)
        flags.GetItem(i).ClearDirty();
}

// Slot i of items takes source's item i: the reference is added before the old item is
// released, so an item held by both never goes away in between.
template <class Item>
void CopyItems(CFilterProperties::CItems<Item>& items,
               Vela::Containers::IConstValueVector<Vela::Core::IRefCountItem<Item>*> const& source)
{
    int const count = source.GetCount();
    items.SetCount(count);
    for (int i = 0; i < count; ++i)
        items.SetValue(i, source.GetValue(i));
}

template <class Item>
void ReleaseItems(CFilterProperties::CItems<Item>& items)
{
    // Storing null drops the slot's reference but keeps the slot, so a later SetValue at the same
    // index needs no resize.
    for (int i = 0; i < items.GetCount(); ++i)
        items.SetValue(i, nullptr);
}

// A new item in slot i holding storage; the slot keeps the only reference.
template <class Item, class Storage, class Argument>
void PutNewItem(CFilterProperties::CItems<Item>& items, int i, Argument&& argument)
{
    // The new item starts with its creator's reference, SetValue adds the slot's, and Release
    // gives up the creator's, so the count goes 1, 2, 1. Releasing before the slot holds the item
    // would delete it.
    auto* const item = new Vela::Core::RefCountItem<Item, Storage>(std::forward<Argument>(argument));
    items.SetValue(i, item);
    item->Release();
}
}

// Stops at the first set flag; a kind without inputs answers false. The kind is not checked here,
// so it must be one of the property kinds.
bool IsDirty(IConstFilterProperties const& properties, int kind)
{
    Vela::Containers::IConstVector<Vela::Core::IDirty> const& flags = properties.GetDirtyFlags(kind);
    for (int i = 0; i < flags.GetCount(); ++i)
    {
        if (flags.GetAt(i).IsDirty())
            return true;
    }
    return false;
}

void CFilterProperties::SetFilter(IFilter const& filter)
{
    // The entries must stand in the order of the kind constants, since the array is indexed by
    // kind below.
    int const counts[kPropertyKindCount] = {
        filter.GetInputParamsInfo().GetCount(),           filter.GetInputStringsInfo().GetCount(),
        filter.GetInputCurvesInfo().GetCount(),           filter.GetInputSurfacesInfo().GetCount(),
        filter.GetInputCustomPropertiesInfo().GetCount(),
    };
    m_Params.SetCount(counts[kParamsKind]);
    m_Strings.SetCount(counts[kStringsKind]);
    m_Curves.SetCount(counts[kCurvesKind]);
    m_Surfaces.SetCount(counts[kSurfacesKind]);
    m_CustomProperties.SetCount(counts[kCustomPropertiesKind]);
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
        SetFlagCount(m_DirtyFlags[kind], counts[kind]);
}

void CFilterProperties::LoadDefaults(IFilter const& filter)
{
    // Sizing comes first so that every slot written below exists.
    SetFilter(filter);

    IFilter::IParamsInfo const& params = filter.GetInputParamsInfo();
    for (int i = 0; i < params.GetCount(); ++i)
        m_Params.SetValue(i, params.GetAt(i).GetDefault());

    IFilter::IStringsInfo const& strings = filter.GetInputStringsInfo();
    for (int i = 0; i < strings.GetCount(); ++i)
        PutNewItem<char const*, Vela::Core::CCharString>(m_Strings, i, strings.GetAt(i).GetDefault());

    IFilter::ICurvesInfo const& curves = filter.GetInputCurvesInfo();
    for (int i = 0; i < curves.GetCount(); ++i)
    {
        // The item owns the clone and deletes it with itself, so the filter's own default function
        // is never shared with a property set.
        PutNewItem<Vela::Math::IFunction const&, Vela::Core::OwnedPtr<Vela::Math::IFunction>>(
            m_Curves, i, curves.GetAt(i).GetDefaultFunction().Clone());
    }

    IFilter::ISurfacesInfo const& surfaces = filter.GetInputSurfacesInfo();
    for (int i = 0; i < surfaces.GetCount(); ++i)
    {
        PutNewItem<Vela::Math::IBinaryFunction const&, Vela::Core::OwnedPtr<Vela::Math::IBinaryFunction>>(
            m_Surfaces, i, surfaces.GetAt(i).GetDefaultFunction().Clone());
    }

    IFilter::ICustomPropertiesInfo const& customProperties = filter.GetInputCustomPropertiesInfo();
    for (int i = 0; i < customProperties.GetCount(); ++i)
    {
        PutNewItem<Vela::DataModel::Objects::IDynamicPropertyValue const&,
                   Vela::Core::OwnedPtr<Vela::DataModel::Objects::IDynamicPropertyValue>>(
            m_CustomProperties, i, customProperties.GetAt(i).GetDefaultValue().Clone());
    }

    // Every flag is set, whatever the values were before, so that code which applies only flagged
    // inputs takes all the defaults.
    for (CDirtyFlags& flags : m_DirtyFlags)
    {
        for (int i = 0; i < flags.GetCount(); ++i)
            flags.GetItem(i).SetDirty();
    }
}

CFilterProperties& CFilterProperties::CopyFrom(IConstFilterProperties const& other)
{
    if (&other == this)
        return *this;
    m_Params.CopyFrom(other.GetParamsValues());
    CopyItems(m_Strings, other.GetStringsValues());
    CopyItems(m_Curves, other.GetCurvesValues());
    CopyItems(m_Surfaces, other.GetSurfacesValues());
    CopyItems(m_CustomProperties, other.GetCustomPropertiesValues());
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
    {
        Vela::Containers::IConstVector<Vela::Core::IDirty> const& source = other.GetDirtyFlags(kind);
        CDirtyFlags& flags = m_DirtyFlags[kind];
        // A plain resize is enough here, unlike in SetFilter, because the loop writes every flag
        // one way or the other and no earlier state survives.
        flags.SetCount(source.GetCount(), false);
        for (int i = 0; i < source.GetCount(); ++i)
        {
            if (source.GetAt(i).IsDirty())
                flags.GetItem(i).SetDirty();
            else
                flags.GetItem(i).ClearDirty();
        }
    }
    return *this;
}

void CFilterProperties::ClearDirty()
{
    for (CDirtyFlags& flags : m_DirtyFlags)
    {
        for (int i = 0; i < flags.GetCount(); ++i)
            flags.GetItem(i).ClearDirty();
    }
}

// Parameters are left out because they are plain numbers and hold no references.
void CFilterProperties::ReleaseValues()
{
    ReleaseItems(m_Strings);
    ReleaseItems(m_Curves);
    ReleaseItems(m_Surfaces);
    ReleaseItems(m_CustomProperties);
}
}
