// MIDI control changes that move the input parameters, and those that follow the extra
// parameters out to the host.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Audio/MIDI/MIDIEventAccessors.h"
#include "Vela/Audio/Plugin/ParamNormalization.h"

#include <cmath>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr double kOneOver127 = 1.0 / 127.0;
}

bool CAudioPluginInternalsBase::ApplyMIDIInputEvent(MIDI::IConstMIDIEvent const& event, CMIDICCMessage& record)
{
    ExpectAudioThread("ApplyMIDIInputEvent");
    CParamObjects* const params = m_Connections.inputParams;
    if (params == nullptr)
        return false;
    if (MIDI::GetMIDIMessageType(event) != MIDI::kMIDIMessageControlChange)
        return false;

    int const channel = MIDI::GetMIDIChannel(event) + 1;
    int const number = MIDI::GetMIDIData1(event);
    int const value = MIDI::GetMIDIData2(event);
    record.Write(channel, number, value);
    // A learning setting takes the controller first, so that the change that teaches it is
    // mapped by it: learnt at the editor's next tick instead, it would be mapped by the
    // controller before, and two controllers taking turns would move nothing.
    m_MIDIController.LearnControlChange(channel, number);

    Containers::IVector<IMIDICCSetting> const& settings = m_MIDIController.GetInputSettings();
    int count = settings.GetCount();
    if (params->GetCount() < count)
        count = params->GetCount();
    if (m_InputParamsInfo.GetCount() < count)
        count = m_InputParamsInfo.GetCount();
    for (int i = 0; i < count; ++i)
    {
        IMIDICCSetting const& setting = settings.GetAt(i);
        if (!setting.IsMIDIEnabled() || setting.GetType() != kMIDICCSettingTypeCC)
            continue;
        if ((setting.GetChannel() != 0 && setting.GetChannel() != channel) || setting.GetNumber() != number)
            continue;
        double const x = NormalizedToParamValue(m_InputParamsInfo.GetAt(i), setting, value * kOneOver127);
        // A gesture that the GUI or the host holds stays theirs to end.
        DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& param = params->GetAt(i);
        bool const wasCaptured = param.IsCaptured();
        param.BeginCapture();
        param.SetValue(x);
        if (!wasCaptured)
            param.EndCapture();
        // The controller's value, not the editor's: Undo leaves it.
        m_History.NoteOutsideChange(i, param.GetValue());
    }
    return true;
}

bool CAudioPluginInternalsBase::MakeMIDIOutputEvent(int index, MIDI::IMIDIEvent& event)
{
    Containers::IVector<IMIDICCSetting> const& settings = m_MIDIController.GetOutputSettings();
    if (m_Filter == nullptr || index < 0 || index >= settings.GetCount() ||
        index >= static_cast<int>(m_LastMIDIOutputValues.size()))
        return false;
    IMIDICCSetting const& setting = settings.GetAt(index);
    if (!setting.IsMIDIEnabled())
        return false;

    double const value = m_Filter->GetExtraParamsValues().GetValue(index);
    double position = ParamValueToNormalized(m_ExtraParamsInfo->GetAt(index), setting, value) * 127.0;
    if (position >= 127.0)
        position = 127.0;
    // The normalisation clamps to [0, 1]; this only keeps the conversion below defined.
    if (!(position > 0.0))
        position = 0.0;
    int const cc = static_cast<int>(std::trunc(position + 0.5));

    int& last = m_LastMIDIOutputValues[static_cast<std::size_t>(index)];
    if (cc == last)
        return false;
    last = cc;

    MIDI::SetMIDIMessageType(event, MIDI::kMIDIMessageControlChange);
    // Channel 0 ("any") has no meaning on the way out; its low bits make channel 16.
    MIDI::SetMIDIChannel(event, setting.GetChannel() - 1);
    MIDI::SetMIDIData1(event, setting.GetNumber());
    MIDI::SetMIDIData2(event, cc);
    event.SetTime(0.0);
    return true;
}
}
