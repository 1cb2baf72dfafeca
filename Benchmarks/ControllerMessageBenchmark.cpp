// Cost of a learned MIDI controller's message on the audio thread, with the editor closed and
// nothing owed to the parameter's listeners: the effect made in this process (the test
// product), driven through its record by a host that answers nothing but its version. Each
// iteration is one message in effProcessEvents and the block that applies it; a message moves
// the parameter between its ends, so every one is a gesture with a value. The instructions of
// one message are those of CAudioPluginInternalsBase::ApplyMIDIInputEvent, counted by
//   valgrind --tool=callgrind --toggle-collect='*ApplyMIDIInputEvent*' <this program>
// and divided by its calls (callgrind_annotate).
#include "ScratchHome.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"
#include "Platform/VST2/VstEvents.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace Platform::VST2;

constexpr int kBlockSize = 64;
constexpr int kControlNumber = 7;

VstIntPtr QuietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

void ControllerMessage(benchmark::State& state)
{
    static CScratchHome const home;
    AEffect* const record = VSTPluginMain(&QuietHost);
    if (record == nullptr)
    {
        state.SkipWithError("no effect");
        return;
    }
    record->dispatcher(record, effOpen, 0, 0, nullptr, 0.0f);
    record->dispatcher(record, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    record->dispatcher(record, effSetBlockSize, 0, kBlockSize, nullptr, 0.0f);
    record->dispatcher(record, effMainsChanged, 0, 1, nullptr, 0.0f);
    auto& effect = *static_cast<VelaExt::VSTPlugin::CVSTPlug*>(static_cast<AudioEffect*>(record->object));
    Vela::Audio::Plugin::IMIDICCSetting& setting = effect.GetEngine().GetMIDIController().GetInputSettings().GetAt(1);
    setting.SetMIDIEnabled(true);
    setting.SetType(Vela::Audio::Plugin::kMIDICCSettingTypeCC);
    setting.SetChannel(0);
    setting.SetNumber(kControlNumber);
    setting.SetAutomationEnabled(true);

    VstMidiEvent change{};
    change.type = kVstMidiType;
    change.byteSize = sizeof(change);
    change.midiData[0] = static_cast<char>(0xB0);
    change.midiData[1] = static_cast<char>(kControlNumber);
    VstEvents events{};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<VstEvent*>(&change);
    std::vector<float> silence(kBlockSize, 0.0f);
    float* channels[] = {silence.data(), silence.data()};
    int message = 0;
    for (auto _ : state)
    {
        change.midiData[2] = static_cast<char>((message++ % 2) * 127);
        record->dispatcher(record, effProcessEvents, 0, 0, &events, 0.0f);
        record->processReplacing(record, channels, channels, kBlockSize);
    }
    record->dispatcher(record, effMainsChanged, 0, 0, nullptr, 0.0f);
    record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
}

BENCHMARK(ControllerMessage);
}
