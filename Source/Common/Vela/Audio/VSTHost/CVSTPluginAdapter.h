#pragma once

#include "Platform/VST2/AEffect.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/Plugin/IAudioPlugin.h"
#include "Vela/Audio/VSTHost/CVSTAudioProcessor.h"
#include "Vela/Audio/VSTHost/CVSTEditorAdapter.h"
#include "Vela/Audio/VSTHost/CVSTPreset.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/System/DynamicLibrary.h"

#include <memory>

namespace Vela::Audio::VSTHost
{
// A loaded VST 2 effect seen as a hosted plug-in: its description, processor, editor,
// programs and saved state. Built by LoadVSTPlugin, owned by its caller, deleted through
// IAudioPlugin; it owns the library, the open effect, the processor, the editor adapter and
// the programs. The effect's resvd1 points to it from the end of construction to the start
// of destruction, so that the host callback reaches only a whole adapter.
// Thread: the thread that loads, saves and restores it; processing follows CVSTAudioProcessor.
class CVSTPluginAdapter : public Plugin::IAudioPlugin
{
public:
    // The most programs taken from numPrograms; the parameters are bounded alike.
    static constexpr int kMaxPrograms = 65536;
    static constexpr int kStateVersion = 2;
    // Room for the effect, vendor and product texts; the last byte stays NUL.
    static constexpr int kTextRoom = 256;

    // Takes over the library and the effect (its magic and dispatcher already checked) and
    // opens it. fileName names the plug-in when the effect gives no name.
    // Thread: host. Allocates; calls the plug-in's dispatcher.
    CVSTPluginAdapter(Platform::VST2::AEffect* effect, System::DynamicLibraryRef library, char const* fileName);
    CVSTPluginAdapter(CVSTPluginAdapter const&) = delete;
    CVSTPluginAdapter& operator=(CVSTPluginAdapter const&) = delete;
    // Clears resvd1, deletes the editor adapter, closes the effect, gives back the library.
    // Thread: host.
    ~CVSTPluginAdapter() override;

    // "version", "bypassed", "uniqueID", then "chunk" for an effect with program chunks or
    // "p<i>" for each parameter, "programNumber" and "programName". False when any write failed.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // A state without "version" is version 1. A foreign "uniqueID" refuses the state before
    // anything is applied; a "chunk" that is empty or does not decode is not sent. False when
    // "bypassed", "uniqueID", "chunk" or a "p<i>" is missing (unless the stream is incremental).
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    DSP::IConstFilterProductInfo const& GetProductInfo() const override { return m_ProductInfo; }
    Plugin::IAudioProcessor& GetAudioProcessor() override { return m_Processor; }
    Plugin::IPluginEditor* GetEditor() override { return m_Editor.get(); }
    Containers::IVector<Plugin::IPreset>& GetPresets() override { return m_Programs; }

    Platform::VST2::VstInt32 GetUniqueID() const { return m_Effect->uniqueID; }
    // The version of the last state read, kStateVersion before any.
    int GetStateVersion() const { return m_StateVersion; }

    // For the host callback.
    // Thread: any.
    CVSTAudioProcessor& GetProcessor() { return m_Processor; }
    CVSTEditorAdapter* GetEditorAdapter() { return m_Editor.get(); }

private:
    using CPrograms =
        CoreUtilities::TDynamicCollection<CVSTPreset, Plugin::IPreset, Containers::IVector<Plugin::IPreset>>;

    Platform::VST2::VstIntPtr Dispatch(Platform::VST2::VstInt32 opcode, Platform::VST2::VstInt32 index = 0,
                                       Platform::VST2::VstIntPtr value = 0, void* ptr = nullptr) const;
    // The text that the plug-in writes for opcode into a cleared buffer.
    Core::CCharString AskText(Platform::VST2::VstInt32 opcode) const;
    void Describe(char const* fileName);
    bool HasProgramChunks() const;
    // "chunk" or the "p<i>" keys; true when all that the effect needs was there.
    bool ReadValues(Serialization::IReadDataStream const& stream);
    void ReadProgram(Serialization::IReadDataStream const& stream);

    DSP::CFilterProductInfo m_ProductInfo;
    System::DynamicLibraryRef m_Library;
    // Opened before the processor is built.
    Platform::VST2::AEffect* m_Effect;
    CVSTAudioProcessor m_Processor;
    std::unique_ptr<CVSTEditorAdapter> m_Editor;
    int m_StateVersion = kStateVersion;
    CPrograms m_Programs;
};
}
