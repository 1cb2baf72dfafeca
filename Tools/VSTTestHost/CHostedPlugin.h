#pragma once

#include "VSTTestHost/CHostCallbacks.h"
#include "VSTTestHost/CPluginModule.h"

#include "Platform/VST2/AEffect.h"
#include "Platform/VST2/VstEvents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VSTTestHost
{
// One plug-in effect driven the way a host drives it: made through its entry, opened,
// set up and resumed, processed block by block, and closed. The host's answers come from
// Host(), which a caller scripts before Load and reads afterwards.
// Thread: host. The object is driven from one thread; the plug-in may call the host
// callbacks from others.
class CHostedPlugin
{
public:
    CHostedPlugin();
    CHostedPlugin(CHostedPlugin const&) = delete;
    CHostedPlugin& operator=(CHostedPlugin const&) = delete;
    // Unload.
    ~CHostedPlugin();

    CHostCallbacks& Host();

    // Loads the library, makes its effect and opens it (effOpen). False with a message
    // when the library cannot be loaded, has no entry, or gives no valid effect.
    bool Load(std::string const& path, std::string& error);
    // The same with an entry function of this process.
    bool Create(Platform::VST2::VSTPluginMainProc entry, std::string& error);
    // Suspends a running effect, closes it (effClose) and unloads the library.
    void Unload();
    // The same, keeping the library: what a host may do inside the plug-in's call to it.
    void Close();
    // The effect record, null when nothing is loaded.
    Platform::VST2::AEffect* GetEffect() const;

    // Any dispatcher call; 0 when nothing is loaded.
    Platform::VST2::VstIntPtr Dispatch(Platform::VST2::VstInt32 opcode, Platform::VST2::VstInt32 index = 0,
                                       Platform::VST2::VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);

    // Sample rate and block size, told to the host callbacks and to the effect, then
    // effMainsChanged on and effStartProcess.
    void Start(float sampleRate, Platform::VST2::VstInt32 blockSize);
    // effStopProcess and effMainsChanged off, when started.
    void Stop();
    bool IsStarted() const;

    std::string GetEffectName();
    std::string GetVendorString();
    std::string GetProductString();
    Platform::VST2::VstIntPtr GetVendorVersion();
    Platform::VST2::VstIntPtr CanDo(std::string const& capability);

    int GetParameterCount() const;
    std::string GetParameterName(int index);
    std::string GetParameterLabel(int index);
    std::string GetParameterDisplay(int index);
    // False for an index outside the effect's parameters.
    bool SetParameter(int index, float value);
    float GetParameter(int index);

    // The effect's state (effGetChunk), copied; empty when it gives none.
    std::vector<char> GetChunk(bool isPreset);
    Platform::VST2::VstIntPtr SetChunk(std::vector<char> const& chunk, bool isPreset);

    // effProcessEvents with these MIDI events.
    Platform::VST2::VstIntPtr SendMidiEvents(std::vector<Platform::VST2::VstMidiEvent> const& events);
    // processReplacing with one buffer per input and per output of the effect.
    void ProcessReplacing(float** inputs, float** outputs, Platform::VST2::VstInt32 sampleFrames);

    // The editor, on the host's editor thread. The size that effEditGetRect gives; false when
    // the effect answers no rectangle.
    bool EditGetRect(int& width, int& height);
    // effEditOpen with the host window's X11 Window id; what the effect answered.
    bool EditOpen(std::uintptr_t window);
    void EditClose();
    void EditIdle();

private:
    static Platform::VST2::VstIntPtr Callback(Platform::VST2::AEffect* effect, Platform::VST2::VstInt32 opcode,
                                              Platform::VST2::VstInt32 index, Platform::VST2::VstIntPtr value,
                                              void* ptr, float opt);
    std::string GetText(Platform::VST2::VstInt32 opcode, int index);

    CHostCallbacks m_Host;
    CPluginModule m_Module;
    Platform::VST2::AEffect* m_Effect;
    bool m_Started;
};
}
