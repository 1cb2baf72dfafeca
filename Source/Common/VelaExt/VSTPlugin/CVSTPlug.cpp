/*
 * Joins the host's VST2 calls to the engine through two adapter lists that share one range of host
 * indices: inputs from 0, with bypass first, then the extras. A host write goes through
 * setParameter into an adapter and, for an input that changed, on to the engine. The filter's
 * extra values travel the other way, through SendExtraParamsToHost. suspend ends open gestures
 * before it stops the engine, and resume initializes the engine again with the current rate, block
 * size and channels.
 */
#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include "VelaExt/VSTPlugin/HostText.h"

#include "Platform/VST2/AEffEditor.h"
#include "Vela/Audio/DSP/CProcessSetup.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/Plugin/ChannelCounts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VelaExt::VSTPlugin
{
namespace
{
using Platform::VST2::VstInt32;

// The product category of an instrument.
constexpr int kInstrumentCategory = 7;
// What the host answers to a capability it supports.
constexpr int kHostCanDo = 1;
constexpr char kExtraParamPrefix[] = "OUT:";
// sizeof counts the terminator, hence the - 1: the prefix takes 4 characters, so a limit of 24
// would leave 20 for the name.
constexpr int kExtraParamNameLength = kMaxParameterTextLength - static_cast<int>(sizeof(kExtraParamPrefix) - 1);

// "Bypass" comes before the filter's own input parameters.
int CountInputParams(Vela::Audio::Plugin::CAudioPluginDescription const& description)
{
    return description.filter->GetInputParamsInfo().GetCount() + 1;
}

int CountExtraParams(Vela::Audio::Plugin::CAudioPluginDescription const& description)
{
    return description.filter->GetExtraParamsInfo().GetCount();
}
}

// The base class needs the parameter count before the engine exists, so it is counted from the
// description. The engine has to be built before the adapters that read its descriptions, and the
// inputs before the extras, whose first host index is the input count: with 5 inputs, extra 0 is
// host index 5.
CVSTPlug::CVSTPlug(Platform::VST2::audioMasterCallback audioMaster,
                   Vela::Audio::Plugin::CAudioPluginDescription const& description)
    : AudioEffectX(audioMaster, 1, CountInputParams(description) + CountExtraParams(description))
    , m_Engine(description)
    , m_InputAdapters(this, m_Engine.GetInputParamsInfo(), m_Engine.GetMIDIController().GetInputSettings(), 0)
    , m_ExtraAdapters(this, m_Engine.GetExtraParamsInfo(), m_Engine.GetMIDIController().GetOutputSettings(),
                      m_InputAdapters.GetCount())
    , m_InputChannelCount(0)
    , m_OutputChannelCount(0)
    , m_LatencyChanged(false)
    , m_OutgoingEvents()
    , m_OutgoingMIDIEvents()
    , m_MIDIQueue()
    , m_SendExtrasCommand(&CVSTPlug::SendExtraParamsToHost, this)
    , m_DeliverEventsCommand(&CVSTPlug::DeliverOwedEvents, this)
    , m_HostSendsTimeInfo(false)
{
    // Queuing a block's events must never allocate on the audio thread.
    m_MIDIQueue.SetCount(kMIDIQueueCapacity, false);
    // Growing to full capacity first reserves the storage; the queue then starts empty and relies
    // on keeping it.
    m_MIDIQueue.SetCount(0, false);
    programsAreChunks(true);

    // One outgoing record per extra parameter, as many as one block can send.
    int const outgoing = std::min(GetExtraParamCount(), kMaxOutgoingEvents);
    // Sized once, before the loop below takes addresses: a later resize could move the records and
    // leave the event pointers dangling.
    m_OutgoingMIDIEvents.resize(static_cast<std::size_t>(outgoing));
    m_OutgoingEvents.numEvents = outgoing;
    for (int i = 0; i < outgoing; ++i)
        m_OutgoingEvents.events[i] = reinterpret_cast<Platform::VST2::VstEvent*>(&m_OutgoingMIDIEvents[i]);

    m_Engine.GetChannelCounts(m_InputChannelCount, m_OutputChannelCount);
    setNumInputs(m_InputChannelCount);
    setNumOutputs(m_OutputChannelCount);
    canProcessReplacing(true);
    if (m_Engine.GetProductInfo().GetCategory() == kInstrumentCategory)
        isSynth(true);

    m_Engine.Connect(&m_InputAdapters, &m_ExtraAdapters, nullptr, &m_SendExtrasCommand);
    Vela::Audio::DSP::CProcessSetup setup;
    setup.applyDefaults = true;
    m_Engine.Initialize(setup, getSampleRate());
    setInitialDelay(m_Engine.GetFilter()->GetLatency());
    // Started last, since from here on the loop may run DeliverOwedEvents, which walks both
    // adapter lists.
    m_Engine.GetLoop().AddTimer(kDeliverEventsMilliseconds, &m_DeliverEventsCommand);
}

CVSTPlug::~CVSTPlug()
{
    // The editor's GUI reaches into the engine: it goes before the engine stops.
    Platform::VST2::AEffEditor* const editor = getEditor();
    // Cleared before the delete, so that getEditor no longer hands out the dying editor.
    setEditor(nullptr);
    delete editor;
    m_Engine.Shutdown();
    // The adapters go after this body; the timer, which only tries locks, is waited for.
    m_Engine.GetLoop().RemoveTimer(&m_DeliverEventsCommand, false);
}

void CVSTPlug::open()
{
    // Only an explicit yes counts: a host that answers "no" or "don't know" is stored as false.
    m_HostSendsTimeInfo.store(canHostDo("sendVstTimeInfo") == kHostCanDo);
}

void CVSTPlug::suspend()
{
    // A host that stops processing must not see an edit gesture left open.
    for (int i = 0; i < GetExtraParamCount(); ++i)
    {
        if (m_ExtraAdapters.GetItem(i).IsCaptured())
            m_ExtraAdapters.GetItem(i).EndCapture();
    }
    m_Engine.Suspend();
    // Reads and clears the flag in one step, so a latency change is announced once, and one
    // flagged right afterwards stays for the next suspend.
    if (m_LatencyChanged.exchange(false))
        ioChanged();
}

int CVSTPlug::GetEngineBlockSize() const
{
    // Whatever block size the host announces, resume sets the engine up for at most kMaxBlockSize.
    return std::min(getBlockSize(), kMaxBlockSize);
}

void CVSTPlug::resume()
{
    m_ChunkTexts.Release();
    Vela::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = GetEngineBlockSize();
    setup.ioConfiguration = FindIOConfiguration();
    setup.inputChannels = m_InputChannelCount;
    setup.outputChannels = m_OutputChannelCount;
    m_Engine.Initialize(setup, static_cast<double>(getSampleRate()));
    // The host hears the extra values of the new set-up before the first block.
    {
        // The scope ends before the base class's resume is called.
        CEngine::CProcessingScope const processing(m_Engine);
        UpdateHostOutputs();
    }
    AudioEffectX::resume();
}

void CVSTPlug::setSampleRate(float sampleRate)
{
    // A NaN fails both comparisons, so like a rate out of range it leaves the previous rate in
    // place. An accepted rate reaches the engine at the next resume.
    if (sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate)
        AudioEffectX::setSampleRate(sampleRate);
}

void CVSTPlug::setParameter(VstInt32 index, float value)
{
    // NaN is tested first because std::clamp would let it through.
    if (std::isnan(value) || index < 0)
        return;
    value = std::clamp(value, 0.0f, 1.0f);
    // With 5 inputs and 3 extras, index 6 writes extra 1 and index 8 is ignored.
    int const inputs = GetInputParamCount();
    if (index < inputs)
    {
        CVSTParamAdapter& adapter = m_InputAdapters.GetItem(index);
        // The engine hears only of real changes, and gets the adapter's stored value in the
        // parameter's own range, not the host's 0 to 1.
        if (adapter.SetNormalizedValue(value))
            m_Engine.NoteOutsideChange(index, adapter.GetValue());
    }
    else if (index - inputs < GetExtraParamCount())
    {
        m_ExtraAdapters.GetItem(index - inputs).SetNormalizedValue(value);
    }
}

float CVSTPlug::getParameter(VstInt32 index)
{
    int const inputs = GetInputParamCount();
    if (index < 0)
        return 0.0f;
    if (index < inputs)
        return m_InputAdapters.GetItem(index).GetNormalizedValue();
    if (index - inputs < GetExtraParamCount())
        return m_ExtraAdapters.GetItem(index - inputs).GetNormalizedValue();
    return 0.0f;
}

// Inputs are always passed on, extras only when their output setting enables automation. A call
// that is dropped must still report Heard to its owner: the adapter tracks its calls on their way
// to the host and sends what waited once the last is heard.
void CVSTPlug::automate(VstInt32 index, float value, Platform::VST2::IHostCallOwner* owner)
{
    int const inputs = GetInputParamCount();
    int const extra = index - inputs;
    auto const& settings = m_Engine.GetMIDIController().GetOutputSettings();
    // The setting count is checked before GetAt, since there may be fewer settings than extras; an
    // extra without a setting is not automated.
    if (!std::isnan(value) && index >= 0 &&
        (index < inputs ||
         (extra < GetExtraParamCount() && extra < settings.GetCount() && settings.GetAt(extra).IsAutomationEnabled())))
        AudioEffectX::automate(index, std::clamp(value, 0.0f, 1.0f), owner);
    else if (owner != nullptr)
        owner->Heard();
}

void CVSTPlug::getParameterLabel(VstInt32 index, char* label)
{
    int const inputs = GetInputParamCount();
    char const* unit = nullptr;
    // Bypass, at index 0, has no unit and leaves the pointer null, as does an index out of range.
    if (index > 0 && index < inputs)
        unit = m_Engine.GetInputParamsInfo().GetAt(index).GetUnit();
    else if (index >= inputs && index - inputs < GetExtraParamCount())
        unit = m_Engine.GetExtraParamsInfo().GetAt(index - inputs).GetUnit();
    CopyHostText(label, unit, kMaxParameterTextLength);
}

void CVSTPlug::getParameterDisplay(VstInt32 index, char* text)
{
    // The text comes from the stored value, while getParameter may still answer with the value the
    // host last heard.
    int const inputs = GetInputParamCount();
    if (index == 0)
        CopyHostText(text, IsBypassed() ? "On" : "Off", kMaxParameterTextLength);
    else if (index > 0 && index < inputs)
        WriteValueText(m_Engine.GetInputParamsInfo().GetAt(index), m_InputAdapters.GetItem(index).GetValue(), text);
    else if (index >= inputs && index - inputs < GetExtraParamCount())
        WriteValueText(m_Engine.GetExtraParamsInfo().GetAt(index - inputs),
                       m_ExtraAdapters.GetItem(index - inputs).GetValue(), text);
    else
        CopyHostText(text, "", kMaxParameterTextLength);
}

void CVSTPlug::getParameterName(VstInt32 index, char* text)
{
    // Checked here because the memcpy below writes to the buffer directly.
    if (text == nullptr)
        return;
    int const inputs = GetInputParamCount();
    if (index == 0)
    {
        CopyHostText(text, "Bypass", kMaxParameterTextLength);
    }
    else if (index > 0 && index < inputs)
    {
        CopyHostText(text, m_Engine.GetInputParamsInfo().GetAt(index).GetName(), kMaxParameterTextLength);
    }
    else if (index >= inputs && index - inputs < GetExtraParamCount())
    {
        // The prefix counts in the host's limit: the name gives way.
        std::memcpy(text, kExtraParamPrefix, sizeof(kExtraParamPrefix) - 1);
        // A name "Gain" becomes "OUT:Gain". The memcpy leaves out the terminator, so this copy has
        // to supply it.
        CopyHostText(text + sizeof(kExtraParamPrefix) - 1,
                     m_Engine.GetExtraParamsInfo().GetAt(index - inputs).GetName(), kExtraParamNameLength);
    }
    else
    {
        CopyHostText(text, "Unknown", kMaxParameterTextLength);
    }
}

bool CVSTPlug::setBypass(bool on)
{
    // Takes the same path as a host write to parameter 0, so the engine is told of the change as
    // well.
    setParameter(0, on ? 1.0f : 0.0f);
    return true;
}

bool CVSTPlug::IsBypassed() const
{
    // Exactly 0.5 counts as not bypassed.
    return m_InputAdapters.GetItem(0).GetValue() > 0.5;
}

void CVSTPlug::SendOwedEdits()
{
    for (int i = 0; i < GetInputParamCount(); ++i)
        m_InputAdapters.GetItem(i).SendOwed();
    for (int i = 0; i < GetExtraParamCount(); ++i)
        m_ExtraAdapters.GetItem(i).SendOwed();
}

void CVSTPlug::DeliverOwedEvents()
{
    // Each adapter only tries its locks, so one that is busy keeps its notifications for a later
    // tick and does not hold up the rest.
    for (int i = 0; i < GetInputParamCount(); ++i)
        m_InputAdapters.GetItem(i).DeliverOwedEvents();
    for (int i = 0; i < GetExtraParamCount(); ++i)
        m_ExtraAdapters.GetItem(i).DeliverOwedEvents();
}

void CVSTPlug::SendExtraParamsToHost()
{
    Vela::Audio::DSP::IFilter const* const filter = m_Engine.GetFilter();
    if (filter == nullptr)
        return;
    auto const& values = filter->GetExtraParamsValues();
    // The shorter list decides: with 5 extras and 3 values, adapters 3 and 4 keep what they hold.
    // PublishValue sets without automating, so filter output is not recorded as an edit.
    int const count = std::min(GetExtraParamCount(), values.GetCount());
    for (int i = 0; i < count; ++i)
        m_ExtraAdapters.GetItem(i).PublishValue(values.GetValue(i));
}

// Returns the first configuration whose input and output counts both match, or -1 when none does
// or there is no filter. For a 2 in, 2 out plug-in and the configurations 1/1, 2/2, the answer is
// 1.
int CVSTPlug::FindIOConfiguration() const
{
    Vela::Audio::DSP::IFilter const* const filter = m_Engine.GetFilter();
    if (filter == nullptr)
        return -1;
    auto const& configurations = filter->GetProcessInfo().GetIOConfigurations();
    for (int i = 0; i < configurations.GetCount(); ++i)
    {
        int inputs = 0;
        int outputs = 0;
        Vela::Audio::Plugin::GetChannelCounts(configurations.GetAt(i), inputs, outputs);
        if (inputs == m_InputChannelCount && outputs == m_OutputChannelCount)
            return i;
    }
    return -1;
}

void CVSTPlug::WriteValueText(Vela::DataModel::Objects::IConstParamInfo const& info, double value, char* text) const
{
    // The converter allocates the text and this method frees it with delete[]; starting from null
    // keeps that harmless when no text is set.
    char* converted = nullptr;
    info.GetValueToText()->ValueToText(value, converted);
    CopyHostText(text, converted, kMaxParameterTextLength);
    delete[] converted;
}
}
