// The host's questions about the effect's channels, identity and abilities.
#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include "VelaExt/VSTPlugin/HostCapabilities.h"
#include "VelaExt/VSTPlugin/HostChannels.h"
#include "VelaExt/VSTPlugin/HostText.h"
#include "VelaExt/VSTPlugin/VendorVersion.h"

#include "Platform/VST2/VstPinProperties.h"
#include "Platform/VST2/VstSpeakerArrangement.h"
#include "Vela/Audio/DSP/CProcessSetup.h"
#include "Vela/Audio/DSP/IFilter.h"

namespace VelaExt::VSTPlugin
{
namespace
{
using Platform::VST2::VstInt32;

// The room that hosts in use give the effect name and the vendor and product texts.
constexpr int kMaxEffectNameLength = 31;
constexpr int kMaxVendorTextLength = 63;
// Every MIDI channel, in and out.
constexpr VstInt32 kMIDIChannelCount = 16;
}

bool CVSTPlug::getInputProperties(VstInt32 index, Platform::VST2::VstPinProperties* properties)
{
    Vela::Audio::DSP::IFilter const* const filter = m_Engine.GetFilter();
    if (properties == nullptr || filter == nullptr)
        return false;
    FillPinProperties(filter->GetCurrentIOConfiguration().GetInputBuses(), index, m_InputArrangementType,
                      m_InputChannelCount, *properties);
    return true;
}

bool CVSTPlug::getOutputProperties(VstInt32 index, Platform::VST2::VstPinProperties* properties)
{
    Vela::Audio::DSP::IFilter const* const filter = m_Engine.GetFilter();
    if (properties == nullptr || filter == nullptr)
        return false;
    FillPinProperties(filter->GetCurrentIOConfiguration().GetOutputBuses(), index, m_OutputArrangementType,
                      m_OutputChannelCount, *properties);
    return true;
}

bool CVSTPlug::setSpeakerArrangement(Platform::VST2::VstSpeakerArrangement* input,
                                     Platform::VST2::VstSpeakerArrangement* output)
{
    Vela::Audio::DSP::IFilter const* const filter = m_Engine.GetFilter();
    if (input == nullptr || output == nullptr || filter == nullptr)
        return false;
    int configuration = -1;
    // A refused layout changes nothing: the effect keeps running the channels it had, rather
    // than an engine set up for counts that the filter does not support.
    if (!ChooseIOConfiguration(filter->GetProcessInfo(), input->numChannels, output->numChannels, configuration))
        return false;

    m_InputArrangementType = input->type;
    m_OutputArrangementType = output->type;
    m_InputChannelCount = input->numChannels;
    m_OutputChannelCount = output->numChannels;
    // Hosts size the buffers that they hand to processing from the record's counts.
    setNumInputs(m_InputChannelCount);
    setNumOutputs(m_OutputChannelCount);
    Vela::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = GetEngineBlockSize();
    setup.ioConfiguration = configuration;
    setup.inputChannels = m_InputChannelCount;
    setup.outputChannels = m_OutputChannelCount;
    m_Engine.Initialize(setup, static_cast<double>(getSampleRate()));
    return true;
}

bool CVSTPlug::getEffectName(char* name)
{
    CopyHostText(name, m_Engine.GetProductInfo().GetShortName(), kMaxEffectNameLength);
    return true;
}

bool CVSTPlug::getVendorString(char* text)
{
    CopyHostText(text, m_Engine.GetProductInfo().GetVendor(), kMaxVendorTextLength);
    return true;
}

bool CVSTPlug::getProductString(char* text)
{
    CopyHostText(text, m_Engine.GetProductInfo().GetName(), kMaxVendorTextLength);
    return true;
}

VstInt32 CVSTPlug::getVendorVersion()
{
    // The product of a loaded library never changes: every instance reads the first one's.
    static VstInt32 const version = ParseVendorVersion(m_Engine.GetProductInfo().GetVersion());
    return version;
}

Platform::VST2::VstPlugCategory CVSTPlug::getPlugCategory()
{
    return ToPlugCategory(m_Engine.GetProductInfo().GetCategory());
}

VstInt32 CVSTPlug::getGetTailSize()
{
    Vela::Audio::DSP::IFilter const* const filter = m_Engine.GetFilter();
    return filter != nullptr ? ToTailSize(filter->GetTailLength()) : ToTailSize(0);
}

VstInt32 CVSTPlug::getNumMidiInputChannels()
{
    return kMIDIChannelCount;
}

VstInt32 CVSTPlug::getNumMidiOutputChannels()
{
    return kMIDIChannelCount;
}

VstInt32 CVSTPlug::canDo(char const* text)
{
    return AnswerCanDo(text, getEditor() != nullptr);
}
}
