#pragma once

#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/ICount.h"
#include "Vela/Core/Containers/IValueVector.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TMemoryCopier.h"

namespace Vela::Audio::DSP
{
// A growable vector of parameter values. It grows one value at a time and never gives
// memory back on SetCount or CopyFrom, so that once a block's lists are sized the audio
// thread copies and resizes them without allocating. Indexes are not checked. Final, so
// that the per-block loops that hold one by its own type read it without calls.
// Thread: one thread at a time.
class CDynamicParamsValues final : public Vela::Containers::IValueVector<double>, public Vela::Containers::ICount
{
public:
    // count values copied from values, or unset (zero) without a source.
    explicit CDynamicParamsValues(int count = 0, double const* values = nullptr);
    CDynamicParamsValues(CDynamicParamsValues const& other);
    // Follows the other's count both ways: storage is given back once it is two or more
    // values too large, so that a vector of rows copied around stays at its real size.
    CDynamicParamsValues& operator=(CDynamicParamsValues const& other);

    int GetCount() const override { return m_Values.GetCount(); }
    double GetValue(int index) const override { return m_Values.GetData()[index]; }
    void SetValue(int index, double value) override { m_Values.GetData()[index] = value; }

    // Thread: audio once the capacity suffices. Keeps the first values; grows only.
    void SetCount(int count) override;

    // Thread: audio once the capacity suffices. Takes the other's count and values; grows only.
    void CopyFrom(Vela::Containers::IConstValueVector<double> const& other);

private:
    Vela::Core::TDynamicVector<double, Vela::Core::CStepGrowthStrategy, Vela::Core::TMemoryCopier> m_Values;
};
}
