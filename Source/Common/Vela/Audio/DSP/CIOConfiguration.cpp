/*
 * Builds an input and output configuration from optional arrays of descriptions, and assigns one
 * configuration to another together with its buses.
 */
#include "Vela/Audio/DSP/CIOConfiguration.h"

namespace Vela::Audio::DSP
{
CIOConfiguration::CIOConfiguration(int inputCount, int outputCount, char const* name, CInputInfo const* inputs,
                                   COutputInfo const* outputs)
    : CObjectInfo(name)
    , m_Inputs(inputCount > 0 ? inputCount : 0)
    , m_Outputs(outputCount > 0 ? outputCount : 0)
{
    // A negative count has already become zero, so nothing is read then. Otherwise the array must
    // hold at least inputCount entries; a null array leaves the entries as constructed.
    if (inputs != nullptr)
        for (int k = 0; k < m_Inputs.GetCount(); ++k)
            m_Inputs.GetItem(k).CopyInfo(inputs[k]);
    if (outputs != nullptr)
        for (int k = 0; k < m_Outputs.GetCount(); ++k)
            m_Outputs.GetItem(k).CopyInfo(outputs[k]);
}

CIOConfiguration& CIOConfiguration::operator=(CIOConfiguration const& other)
{
    if (this == &other)
        return *this;
    CopyInfo(other);
    m_Inputs = other.m_Inputs;
    m_Outputs = other.m_Outputs;
    m_InputBuses = other.m_InputBuses;
    m_OutputBuses = other.m_OutputBuses;
    return *this;
}
}
