#include "Vela/Audio/DSP/CIOConfiguration.h"

namespace Vela::Audio::DSP
{
CIOConfiguration::CIOConfiguration(int inputCount, int outputCount, char const* name, CInputInfo const* inputs,
                                   COutputInfo const* outputs)
    : CObjectInfo(name), m_inputs(inputCount > 0 ? inputCount : 0), m_outputs(outputCount > 0 ? outputCount : 0)
{
    if (inputs != nullptr)
        for (int k = 0; k < m_inputs.GetCount(); ++k)
            m_inputs.GetItem(k).CopyInfo(inputs[k]);
    if (outputs != nullptr)
        for (int k = 0; k < m_outputs.GetCount(); ++k)
            m_outputs.GetItem(k).CopyInfo(outputs[k]);
}

CIOConfiguration& CIOConfiguration::operator=(CIOConfiguration const& other)
{
    if (this == &other)
        return *this;
    CopyInfo(other);
    m_inputs = other.m_inputs;
    m_outputs = other.m_outputs;
    m_inputBuses = other.m_inputBuses;
    m_outputBuses = other.m_outputBuses;
    return *this;
}
}
