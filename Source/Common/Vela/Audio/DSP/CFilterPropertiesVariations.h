#pragma once

#include "Vela/Audio/DSP/CDynamicParamsValues.h"
#include "Vela/Audio/DSP/CFilterProperties.h"
#include "Vela/Audio/DSP/IConstFilterPropertiesVariations.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"

namespace Vela::Audio::DSP
{
class IFilter;

// A block's input values as the engine hands them to its filter: two property sets that
// swap roles at every commit, and per kind the rows of per-sample variation. SetFilter
// reserves the rows, so that the per-block calls move row counts between 0 and 1 and items
// between sets by reference count, without allocating.
// Thread: SetFilter and ResetToDefaults on the host thread while processing is locked out;
// the per-block calls on the audio thread (no allocation once prepared), or in the engine's
// update while the host is not processing; never two at once.
class CFilterPropertiesVariations : public IConstFilterPropertiesVariations
{
public:
    using CRows = Vela::CoreUtilities::TDynamicCollection<
        CDynamicParamsValues, Vela::Containers::IConstValueVector<double>,
        Vela::Containers::IConstVector<Vela::Containers::IConstValueVector<double>>>;

    CFilterPropertiesVariations() = default;
    CFilterPropertiesVariations(CFilterPropertiesVariations const&) = delete;
    CFilterPropertiesVariations& operator=(CFilterPropertiesVariations const&) = delete;

    IConstFilterProperties const& GetStartProperties() const override { return *m_Start; }
    IConstFilterProperties const& GetEndProperties() const override { return *m_End; }
    Vela::Containers::IConstVector<Vela::Containers::IConstValueVector<double>> const& GetParamsVariation(
        int kind) const override
    {
        return m_Rows[kind];
    }

    // The sets the engine writes a block's end values into and reads back, and the rows a
    // wrapper may rewrite in a copy of its own.
    CFilterProperties& GetStartProperties() { return *m_Start; }
    CFilterProperties& GetEndProperties() { return *m_End; }
    CRows& GetParamsVariation(int kind) { return m_Rows[kind]; }

    // Thread: host. Sizes both sets to the filter and reserves order rows per kind (at
    // least one, so that ComputeVariations never writes outside them); no row is visible.
    void SetFilter(IFilter const& filter, int order);
    // Thread: host. Loads the defaults into both sets; the start set keeps every flag set, so
    // the first block applies every start value. Rows as SetFilter.
    void ResetToDefaults(IFilter const& filter, int order);
    // Thread: audio. The rows of a block of sampleCount samples, from the end set's flags:
    // each kind shows one row when something of it changed, none otherwise.
    void ComputeVariations(int sampleCount);
    // Thread: audio. Instead of ComputeVariations, for a block that starts on the end values
    // rather than ramping to them: the start set takes the changed end values with their
    // flags, so that a filter applies them before the first sample, and no row is visible.
    // The commit afterwards is the usual one. Replaced start items go as in CommitEndValues.
    void StartOnEndValues();
    // Thread: audio. The start set takes the changed end values, the sets swap, every flag
    // is cleared and no row is visible. Replaced items whose last reference goes are deleted
    // on the calling thread.
    void CommitEndValues();
    // Thread: audio once sized. Both sets and the visible rows of other.
    CFilterPropertiesVariations& CopyFrom(IConstFilterPropertiesVariations const& other);
    // Thread: audio. Releases every item of both sets.
    void ReleaseValues();

private:
    void ReserveRows(IFilter const& filter, int order);
    // The start set takes every end value and item whose flag is set.
    void TakeChangedEndValues();
    void HideRows();

    CFilterProperties m_A;
    CFilterProperties m_B;
    CFilterProperties* m_Start = &m_A;
    CFilterProperties* m_End = &m_B;
    CRows m_Rows[kPropertyKindCount];
};
}
