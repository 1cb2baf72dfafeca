#pragma once

#include "Platform/VST2/AEffect.h"
#include "Platform/VST2/ERect.h"
#include "Platform/VST2/VstEvents.h"
#include "Platform/VST2/VstPinProperties.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Vela::Audio::VSTHost
{
class CVSTAudioProcessor;
class CVSTEditorAdapter;
class CVSTHostParamsAdapter;
}

namespace Vela::Tests
{
// A hosted VST 2 effect in process, for unit tests that need no loading: it answers from a
// script and records every call it receives and every call made to its host callback. Its
// host callback routes automation and edit gestures to the parameter adapters the test
// hands it, as the real host callback does. Its processReplacing copies input j to output j
// (silence without input j) unless the script processes; recording calls, blocks and MIDI
// events allocates nothing up to kRecordRoom records of each, so that tests can count the
// allocations of the audio road around it.
// Thread: the test's thread, unless a test says otherwise.
class CFakeVSTEffect
{
public:
    struct SParam
    {
        std::string m_Name;
        std::string m_Label;
        std::string m_Display;
        float m_Value = 0.0f;
    };

    struct SScript
    {
        std::vector<SParam> m_Params;
        Platform::VST2::VstInt32 m_Flags = 0;
        // Answered to effGetEffectName, effGetVendorString, effGetProductString and
        // effGetPlugCategory.
        std::string m_EffectName;
        std::string m_Vendor;
        std::string m_Product;
        Platform::VST2::VstIntPtr m_Category = 0;
        // Answered to effEditGetRect when m_HasRect.
        Platform::VST2::ERect m_Rect{};
        bool m_HasRect = true;
        // Texts answered 1 to effCanDo; every other text is answered -1.
        std::vector<std::string> m_CanDo;
        // Answered to effGetChunk; effSetChunk replaces it.
        std::vector<char> m_Chunk;
        // Program names (numPrograms is their number) and the current program.
        std::vector<std::string> m_Programs;
        Platform::VST2::VstInt32 m_Program = 0;
        // Input and output pins (numInputs, numOutputs are their numbers).
        std::vector<Platform::VST2::VstPinProperties> m_InputPins;
        std::vector<Platform::VST2::VstPinProperties> m_OutputPins;
        Platform::VST2::VstInt32 m_Latency = 0;
        Platform::VST2::VstIntPtr m_Tail = 0;
        // Called after a dispatcher call is recorded and before it is answered, so that a
        // test can change the script as a plug-in changes its state (a rectangle at open).
        std::function<void(CFakeVSTEffect& effect, Platform::VST2::VstInt32 opcode)> m_OnDispatch;
        // Replaces the pass-through of processReplacing when set.
        std::function<void(CFakeVSTEffect& effect, float** inputs, float** outputs, Platform::VST2::VstInt32 frames)>
            m_OnProcess;
    };

    enum class ECallKind
    {
        Dispatcher,
        SetParameter,
        HostCallback,
        ProcessReplacing,
    };

    struct SCall
    {
        ECallKind m_Kind = ECallKind::Dispatcher;
        Platform::VST2::VstInt32 m_Opcode = 0;
        Platform::VST2::VstInt32 m_Index = 0;
        Platform::VST2::VstIntPtr m_Value = 0;
        float m_Opt = 0.0f;
        void* m_Ptr = nullptr;
    };

    // The first channels of a processReplacing call that are kept.
    static constexpr int kRecordedPins = 8;
    static constexpr std::size_t kRecordRoom = 4096;

    struct SProcessCall
    {
        Platform::VST2::VstInt32 m_Frames = 0;
        float* m_Inputs[kRecordedPins] = {};
        float* m_Outputs[kRecordedPins] = {};
    };

    // A speaker arrangement as effSetSpeakerArrangement handed it over.
    struct SArrangement
    {
        Platform::VST2::VstInt32 m_Type = 0;
        Platform::VST2::VstInt32 m_NumChannels = 0;
        std::vector<Platform::VST2::VstInt32> m_SpeakerTypes;
    };

    explicit CFakeVSTEffect(SScript script);
    CFakeVSTEffect(CFakeVSTEffect const&) = delete;
    CFakeVSTEffect& operator=(CFakeVSTEffect const&) = delete;

    Platform::VST2::AEffect* GetEffect();
    static Platform::VST2::audioMasterCallback GetHostCallback();

    // Where the host callback routes automate, begin-edit and end-edit (null: nowhere).
    void SetParamsAdapter(Vela::Audio::VSTHost::CVSTHostParamsAdapter* params);

    // Where the host callback routes "sizeWindow" questions and size requests (null: nowhere).
    void SetEditorAdapter(Vela::Audio::VSTHost::CVSTEditorAdapter* editor);

    // Whose time information the host callback answers to audioMasterGetTime (null: none).
    void SetAudioProcessor(Vela::Audio::VSTHost::CVSTAudioProcessor* processor);

    SScript& GetScript();
    std::vector<SCall> const& GetCalls() const;
    // The recorded calls of kind, with opcode when given (setParameter has none).
    int CountCalls(ECallKind kind, Platform::VST2::VstInt32 opcode = -1) const;
    // Clears the calls, blocks, events and arrangements.
    void ClearCalls();
    std::vector<SProcessCall> const& GetProcessCalls() const;
    // Every MIDI event received through effProcessEvents, in order.
    std::vector<Platform::VST2::VstMidiEvent> const& GetMIDIEvents() const;
    // Input and output arrangement of each effSetSpeakerArrangement.
    std::vector<std::pair<SArrangement, SArrangement>> const& GetArrangements() const;

    // What the plug-in itself would send to its host, for instance a gesture of its own.
    Platform::VST2::VstIntPtr CallHost(Platform::VST2::VstInt32 opcode, Platform::VST2::VstInt32 index,
                                       Platform::VST2::VstIntPtr value, void* ptr, float opt);

private:
    static CFakeVSTEffect& From(Platform::VST2::AEffect* effect);
    static Platform::VST2::VstIntPtr Dispatch(Platform::VST2::AEffect* effect, Platform::VST2::VstInt32 opcode,
                                              Platform::VST2::VstInt32 index, Platform::VST2::VstIntPtr value,
                                              void* ptr, float opt);
    static void SetParameter(Platform::VST2::AEffect* effect, Platform::VST2::VstInt32 index, float value);
    static float GetParameter(Platform::VST2::AEffect* effect, Platform::VST2::VstInt32 index);
    static void ProcessReplacing(Platform::VST2::AEffect* effect, float** inputs, float** outputs,
                                 Platform::VST2::VstInt32 frames);
    static Platform::VST2::VstIntPtr HostCallback(Platform::VST2::AEffect* effect, Platform::VST2::VstInt32 opcode,
                                                  Platform::VST2::VstInt32 index, Platform::VST2::VstIntPtr value,
                                                  void* ptr, float opt);

    Platform::VST2::VstIntPtr Answer(Platform::VST2::VstInt32 opcode, Platform::VST2::VstInt32 index,
                                     Platform::VST2::VstIntPtr value, void* ptr);
    SParam* FindParam(Platform::VST2::VstInt32 index);
    void Receive(Platform::VST2::VstInt32 opcode, Platform::VST2::VstIntPtr value, void* ptr);

    Platform::VST2::AEffect m_Effect{};
    SScript m_Script;
    std::vector<SCall> m_Calls;
    std::vector<SProcessCall> m_ProcessCalls;
    std::vector<Platform::VST2::VstMidiEvent> m_MIDIEvents;
    std::vector<std::pair<SArrangement, SArrangement>> m_Arrangements;
    Vela::Audio::VSTHost::CVSTAudioProcessor* m_Processor = nullptr;
    Vela::Audio::VSTHost::CVSTHostParamsAdapter* m_Params = nullptr;
    Vela::Audio::VSTHost::CVSTEditorAdapter* m_Editor = nullptr;
};
}
