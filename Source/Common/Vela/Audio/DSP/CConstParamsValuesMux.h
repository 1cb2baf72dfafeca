#pragma once

#include "Vela/Core/Containers/IValueVector.h"

namespace Vela::Audio::DSP
{
// Two vectors of parameter values shown as one, without copying: the first source's
// values, then the second's. The sources are not owned, must be set before any read and
// are read afresh at every call; indexes are not checked.
// Thread: audio-safe; one thread at a time, like its sources.
class CConstParamsValuesMux : public Vela::Containers::IConstValueVector<double>
{
public:
    CConstParamsValuesMux(Vela::Containers::IConstValueVector<double> const* first,
                          Vela::Containers::IConstValueVector<double> const* second);

    void SetSources(Vela::Containers::IConstValueVector<double> const* first,
                    Vela::Containers::IConstValueVector<double> const* second);

    int GetCount() const override;
    double GetValue(int index) const override;

private:
    Vela::Containers::IConstValueVector<double> const* m_First;
    Vela::Containers::IConstValueVector<double> const* m_Second;
};
}
