#pragma once

#include "Vela/Core/Containers/IValueVector.h"

namespace Vela::Audio::DSP
{
// A fixed number of parameter values, safe to index with anything: reads outside the
// range give 0.0 and writes outside it are ignored. Filters hand their output values
// out through it and presets keep their values in it.
// Thread: one thread at a time.
class CParamsValues : public Vela::Containers::IValueVector<double>
{
public:
    // count values copied from values, or zeros without a source; a negative count is 0.
    explicit CParamsValues(int count = 0, double const* values = nullptr);
    explicit CParamsValues(Vela::Containers::IConstValueVector<double> const& source);
    CParamsValues(CParamsValues const& other);
    ~CParamsValues() override;

    CParamsValues& operator=(CParamsValues const&) = delete;

    int GetCount() const override { return m_Count; }
    double GetValue(int index) const override;
    void SetValue(int index, double value) override;

private:
    int m_Count;
    double* m_Values;
};
}
