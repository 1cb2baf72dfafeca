/*
 * Prepares a block's start values, end values and per-sample steps for a filter, then moves on to
 * the next block. The caller writes new values and their flags into the end set, calls
 * ComputeVariations to ramp or StartOnEndValues to jump, and calls CommitEndValues once the block
 * is done. The end set's flags drive all three: a value written without its flag gets no step and
 * is not taken into the start set. Row storage is reserved up front, and the per-block calls only
 * change how many rows are visible.
 */
#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"

#include "Vela/Audio/DSP/IFilter.h"

#include <algorithm>
#include <utility>

namespace Vela::Audio::DSP
{
namespace
{
// Where end's flag i is set, start's slot i takes end's item (reference added first).
template <class Item>
void TakeChangedItems(Vela::Containers::IValueVector<Vela::Core::IRefCountItem<Item>*>& start,
                      Vela::Containers::IConstValueVector<Vela::Core::IRefCountItem<Item>*> const& end,
                      CFilterProperties::CDirtyFlags const& endFlags)
{
    // The start set's count bounds the loop, so the end set and its flags must be at least as
    // long; SetFilter sizes both sets alike.
    for (int i = 0; i < start.GetCount(); ++i)
    {
        if (endFlags.GetItem(i).IsDirty())
            start.SetValue(i, end.GetValue(i));
    }
}
}

void CFilterPropertiesVariations::SetFilter(IFilter const& filter, int order)
{
    m_Start->SetFilter(filter);
    m_End->SetFilter(filter);
    ReserveRows(filter, order);
}

void CFilterPropertiesVariations::ResetToDefaults(IFilter const& filter, int order)
{
    m_Start->LoadDefaults(filter);
    m_End->LoadDefaults(filter);
    // Both sets now hold equal defaults, so there is nothing to ramp and ComputeVariations shows
    // no row until an end flag is set.
    m_End->ClearDirty();
    ReserveRows(filter, order);
}

void CFilterPropertiesVariations::ReserveRows(IFilter const& filter, int order)
{
    int const counts[kPropertyKindCount] = {
        filter.GetInputParamsInfo().GetCount(),           filter.GetInputStringsInfo().GetCount(),
        filter.GetInputCurvesInfo().GetCount(),           filter.GetInputSurfacesInfo().GetCount(),
        filter.GetInputCustomPropertiesInfo().GetCount(),
    };
    // Row 0 is written for every block; an order below 1 would leave nothing to write into.
    int const rowCount = std::max(order, 1);
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
    {
        CRows& rows = m_Rows[kind];
        // The rows are made visible only to give each its full length, then hidden again by the
        // count of 0. Showing row 0 later finds it already sized.
        rows.SetCount(rowCount, false);
        for (int j = 0; j < rowCount; ++j)
            rows.GetItem(j).SetCount(counts[kind]);
        rows.SetCount(0, false);
    }
}

void CFilterPropertiesVariations::ComputeVariations(int sampleCount)
{
    // An empty block gets steps of zero instead of a division by zero.
    double const inv = sampleCount != 0 ? 1.0 / sampleCount : 0.0;
    CDynamicParamsValues const& startParams = m_Start->GetParamsValues();
    CDynamicParamsValues const& endParams = m_End->GetParamsValues();
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
    {
        CFilterProperties::CDirtyFlags const& flags = m_End->GetDirtyFlags(kind);
        int const count = flags.GetCount();
        CRows& rows = m_Rows[kind];
        // Looks for the first set flag so that a kind with no change, or with no inputs, shows no
        // row at all.
        int firstChanged = 0;
        while (firstChanged < count && !flags.GetItem(firstChanged).IsDirty())
            ++firstChanged;
        if (firstChanged == count)
        {
            if (rows.GetCount() != 0)
                rows.SetCount(0, false);
            continue;
        }
        if (rows.GetCount() != 1)
            rows.SetCount(1, false);
        CDynamicParamsValues& row = rows.GetItem(0);
        // Within what SetFilter reserved this never allocates; it only keeps a set that was
        // resized behind our back from being written past its row.
        if (row.GetCount() != count)
            row.SetCount(count);
        for (int i = 0; i < count; ++i)
        {
            // A parameter going from 2.0 to 6.0 over 8 samples gets a step of 0.5. Items of the
            // other kinds cannot be subtracted, so a changed one gets the share of the block that
            // each sample covers, here 0.125. Unchanged entries are written as 0 because the row
            // still holds steps from an earlier block.
            double step = 0.0;
            if (flags.GetItem(i).IsDirty())
                step = kind == kParamsKind ? (endParams.GetValue(i) - startParams.GetValue(i)) * inv : inv;
            row.SetValue(i, step);
        }
    }
}

// The end flags stay set, so the commit that follows takes the same values once more and then
// clears the flags of both sets. Start flags are only added to, which keeps those left by
// ResetToDefaults.
void CFilterPropertiesVariations::StartOnEndValues()
{
    TakeChangedEndValues();
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
    {
        CFilterProperties::CDirtyFlags const& endFlags = m_End->GetDirtyFlags(kind);
        CFilterProperties::CDirtyFlags& startFlags = m_Start->GetDirtyFlags(kind);
        int const count = std::min(startFlags.GetCount(), endFlags.GetCount());
        for (int i = 0; i < count; ++i)
        {
            if (endFlags.GetItem(i).IsDirty())
                startFlags.GetItem(i).SetDirty();
        }
    }
    HideRows();
}

void CFilterPropertiesVariations::CommitEndValues()
{
    // Must run before the swap: with start 1 and a flagged end 3, the old start set becomes 3 and
    // then serves as the next end set. Without this step it would bring the outdated 1 into the
    // next block.
    TakeChangedEndValues();
    // Only the pointers change, so a reference taken earlier from GetStartProperties or
    // GetEndProperties now names the set in the opposite role.
    std::swap(m_Start, m_End);
    m_Start->ClearDirty();
    m_End->ClearDirty();
    HideRows();
}

void CFilterPropertiesVariations::HideRows()
{
    for (CRows& rows : m_Rows)
    {
        if (rows.GetCount() != 0)
            rows.SetCount(0, false);
    }
}

void CFilterPropertiesVariations::TakeChangedEndValues()
{
    CFilterProperties& start = *m_Start;
    CFilterProperties const& end = *m_End;

    CFilterProperties::CDirtyFlags const& paramFlags = end.GetDirtyFlags(kParamsKind);
    CDynamicParamsValues& startParams = start.GetParamsValues();
    CDynamicParamsValues const& endParams = end.GetParamsValues();
    for (int i = 0; i < startParams.GetCount(); ++i)
    {
        if (paramFlags.GetItem(i).IsDirty())
            startParams.SetValue(i, endParams.GetValue(i));
    }
    TakeChangedItems(start.GetStringsValues(), end.GetStringsValues(), end.GetDirtyFlags(kStringsKind));
    TakeChangedItems(start.GetCurvesValues(), end.GetCurvesValues(), end.GetDirtyFlags(kCurvesKind));
    TakeChangedItems(start.GetSurfacesValues(), end.GetSurfacesValues(), end.GetDirtyFlags(kSurfacesKind));
    TakeChangedItems(start.GetCustomPropertiesValues(), end.GetCustomPropertiesValues(),
                     end.GetDirtyFlags(kCustomPropertiesKind));
}

CFilterPropertiesVariations& CFilterPropertiesVariations::CopyFrom(IConstFilterPropertiesVariations const& other)
{
    if (&other == this)
        return *this;
    // Sets are matched by role, not by member, since either object may have swapped its pointers
    // an odd number of times.
    m_Start->CopyFrom(other.GetStartProperties());
    m_End->CopyFrom(other.GetEndProperties());
    for (int kind = 0; kind < kPropertyKindCount; ++kind)
    {
        Vela::Containers::IConstVector<Vela::Containers::IConstValueVector<double>> const& source =
            other.GetParamsVariation(kind);
        CRows& rows = m_Rows[kind];
        rows.SetCount(source.GetCount(), false);
        for (int j = 0; j < source.GetCount(); ++j)
            rows.GetItem(j).CopyFrom(source.GetAt(j));
    }
    return *this;
}

// After a commit both sets can share an item, so it loses its last reference here only when the
// second set lets go and nobody else holds it.
void CFilterPropertiesVariations::ReleaseValues()
{
    m_Start->ReleaseValues();
    m_End->ReleaseValues();
}
}
