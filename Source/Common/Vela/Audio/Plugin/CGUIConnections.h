/*
 * Holds pointers to the objects that connect an engine with its GUI, and hands them out again
 * through the interface's getters. A filler writes the public fields directly, while readers go
 * through IPluginGUIConnections, whether they hold this class or another implementation. CopyFrom
 * takes the same values over from such an interface. The snapshot has no lock and no change event,
 * so a field written later does not reach copies made earlier. What the pointed-to objects hold is
 * shared by all copies.
 */
#pragma once

#include "Vela/Audio/Plugin/IPluginGUIConnections.h"

namespace Vela::Audio::Plugin
{
// The plain snapshot of the engine's objects: the engine fills the public fields of its own
// one at connection, and the GUI and the plug-in model copy it into theirs.
// Thread: host while the engine fills it (Connect, before anyone reads it); any afterwards.
class CGUIConnections : public IPluginGUIConnections
{
public:
    // Every pointer null, the flags those of a new CPluginOptions.
    CGUIConnections() = default;
    // Copies duplicate the pointers and not the objects, so a copy is valid only as long as the
    // objects of its original are.
    CGUIConnections(CGUIConnections const&) = default;
    CGUIConnections& operator=(CGUIConnections const&) = default;
    // Deletes none of the objects pointed to; whoever made them must keep them alive while any
    // snapshot is in use.
    ~CGUIConnections() override = default;

    // Reads every getter of source once; null gives the state of a new snapshot.
    void CopyFrom(IPluginGUIConnections const* source);

    // Each getter returns its field unchecked, so a caller gets null for whatever was not filled
    // in.
    Vela::Audio::DSP::IConstFilterProductInfo const* GetProductInfo() const override { return productInfo; }
    IPackageInfo const* GetPackageInfo() const override { return packageInfo; }
    Vela::Audio::DSP::IProcessInfo const* GetProcessInfo() const override { return processInfo; }
    Vela::Core::TIValue<int>* GetConnectedInputsCount() const override { return connectedInputsCount; }
    Vela::Core::TIValue<int>* GetConnectedOutputsCount() const override { return connectedOutputsCount; }
    // The getters are const but return pointers to mutable objects: a reader of a const snapshot
    // can still change the parameters themselves.
    CInputParams* GetInputParams() const override { return inputParams; }
    CInputStrings* GetInputStrings() const override { return inputStrings; }
    CInputCurves* GetInputCurves() const override { return inputCurves; }
    CInputSurfaces* GetInputSurfaces() const override { return inputSurfaces; }
    CInputCustomProperties* GetInputCustomProperties() const override { return inputCustomProperties; }
    COutputParams* GetOutputParams() const override { return outputParams; }
    // Has the type of the input parameters and not that of the public output parameters, so the
    // two output sets cannot be swapped by mistake.
    CInputParams* GetPrivateOutputParams() const override { return privateOutputParams; }
    COutputStrings* GetOutputStrings() const override { return outputStrings; }
    COutputCurves* GetOutputCurves() const override { return outputCurves; }
    COutputSurfaces* GetOutputSurfaces() const override { return outputSurfaces; }
    COutputCustomProperties* GetOutputCustomProperties() const override { return outputCustomProperties; }
    IAudioPluginModel* GetPluginModel() const override { return pluginModel; }
    Vela::Serialization::ISerializable* GetPluginState() const override { return pluginState; }
    Vela::Serialization::IHistoryManager* GetHistoryManager() const override { return historyManager; }
    IMIDIController* GetMIDIController() const override { return midiController; }
    IAudioPluginDefaultSettings* GetDefaultSettings() const override { return defaultSettings; }
    Vela::Core::TIValue<bool>* GetMIDIInputDefault() const override { return midiInputDefault; }
    Vela::Core::TIValue<bool>* GetMIDIOutputDefault() const override { return midiOutputDefault; }
    IPresetsManager* GetPresetsManager() const override { return presetsManager; }
    IAudioPluginDataPath const* GetDataPath() const override { return dataPath; }
    // Gives the value object and not the number, so a holder of an older copy still reads the
    // current rate through it.
    Vela::Core::TIValue<double>* GetSampleRate() const override { return sampleRate; }
    Vela::Core::TIValue<double>* GetMaxBlockSize() const override { return maxBlockSize; }
    // Returned by value: changing the result leaves the snapshot as it was.
    CPluginOptions GetOptions() const override { return options; }

    // The null initialisers are what lets CopyFrom reset a snapshot by assigning a default-made
    // one; a pointer added without one would be left indeterminate.
    Vela::Audio::DSP::IConstFilterProductInfo const* productInfo = nullptr;
    IPackageInfo const* packageInfo = nullptr;
    Vela::Audio::DSP::IProcessInfo const* processInfo = nullptr;
    Vela::Core::TIValue<int>* connectedInputsCount = nullptr;
    Vela::Core::TIValue<int>* connectedOutputsCount = nullptr;
    CInputParams* inputParams = nullptr;
    CInputStrings* inputStrings = nullptr;
    CInputCurves* inputCurves = nullptr;
    CInputSurfaces* inputSurfaces = nullptr;
    CInputCustomProperties* inputCustomProperties = nullptr;
    COutputParams* outputParams = nullptr;
    CInputParams* privateOutputParams = nullptr;
    COutputStrings* outputStrings = nullptr;
    COutputCurves* outputCurves = nullptr;
    COutputSurfaces* outputSurfaces = nullptr;
    COutputCustomProperties* outputCustomProperties = nullptr;
    IAudioPluginModel* pluginModel = nullptr;
    Vela::Serialization::ISerializable* pluginState = nullptr;
    Vela::Serialization::IHistoryManager* historyManager = nullptr;
    IMIDIController* midiController = nullptr;
    IAudioPluginDefaultSettings* defaultSettings = nullptr;
    Vela::Core::TIValue<bool>* midiInputDefault = nullptr;
    Vela::Core::TIValue<bool>* midiOutputDefault = nullptr;
    IPresetsManager* presetsManager = nullptr;
    IAudioPluginDataPath const* dataPath = nullptr;
    Vela::Core::TIValue<double>* sampleRate = nullptr;
    Vela::Core::TIValue<double>* maxBlockSize = nullptr;
    // The one field that is no pointer, so each snapshot has its own options, as they were when it
    // was filled or copied.
    CPluginOptions options;
};
}
