/*
 * Turns a list of names into a fixed set of real-valued parameters, built once in the constructor
 * and then only read through the count and index accessors.
 */
#pragma once

#include "Vela/Audio/Plugin/SkinGUI/CMIDICCSettingsPane.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <memory>
#include <vector>

namespace Vela::Audio::Plugin::Testing
{
// Parameters "Rate", "Depth", ... in hertz, as the engine lists them to the MIDI CC tables.
class CParams : public Containers::IConstVector<CMIDICCSettingsPane::CParam>
{
public:
    explicit CParams(std::vector<char const*> const& names)
    {
        for (char const* const name : names)
        {
            auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
            DataModel::Objects::CParamInfo& info = param->GetWritableInfo();
            info.SetType(DataModel::Objects::kParamTypeReal);
            info.SetName(name);
            info.SetUnit("Hz");
            info.SetMax(10.0);
            // The info is filled in first because the move leaves param null.
            m_Params.push_back(std::move(param));
        }
    }
    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    // The index must lie from 0 to GetCount() - 1, as the vector's operator[] does not check it.
    CMIDICCSettingsPane::CParam const& GetAt(int index) const override { return *m_Params[index]; }

private:
    // Owns the parameters, so references from GetAt last only as long as this list.
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_Params;
};
}
