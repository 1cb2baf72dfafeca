/*
 * Refreshes one snapshot from another set of connections, reading it through the interface's
 * getters so that the source may be of any implementing class. The copy is shallow: pointers are
 * taken over as they are, and only the options are copied by value. Nothing is allocated or
 * released for the objects behind the pointers.
 */
#include "Vela/Audio/Plugin/CGUIConnections.h"

namespace Vela::Audio::Plugin
{
void CGUIConnections::CopyFrom(IPluginGUIConnections const* source)
{
    // Assigning a fresh snapshot also resets the options, so no pointer of an earlier source
    // survives.
    if (source == nullptr)
    {
        *this = CGUIConnections();
        return;
    }
    // A field added to the class needs a line here too; without one it keeps what it held before
    // the copy.
    productInfo = source->GetProductInfo();
    packageInfo = source->GetPackageInfo();
    processInfo = source->GetProcessInfo();
    connectedInputsCount = source->GetConnectedInputsCount();
    connectedOutputsCount = source->GetConnectedOutputsCount();
    inputParams = source->GetInputParams();
    inputStrings = source->GetInputStrings();
    inputCurves = source->GetInputCurves();
    inputSurfaces = source->GetInputSurfaces();
    inputCustomProperties = source->GetInputCustomProperties();
    outputParams = source->GetOutputParams();
    privateOutputParams = source->GetPrivateOutputParams();
    outputStrings = source->GetOutputStrings();
    outputCurves = source->GetOutputCurves();
    outputSurfaces = source->GetOutputSurfaces();
    outputCustomProperties = source->GetOutputCustomProperties();
    pluginModel = source->GetPluginModel();
    pluginState = source->GetPluginState();
    historyManager = source->GetHistoryManager();
    midiController = source->GetMIDIController();
    defaultSettings = source->GetDefaultSettings();
    midiInputDefault = source->GetMIDIInputDefault();
    midiOutputDefault = source->GetMIDIOutputDefault();
    presetsManager = source->GetPresetsManager();
    dataPath = source->GetDataPath();
    sampleRate = source->GetSampleRate();
    maxBlockSize = source->GetMaxBlockSize();
    options = source->GetOptions();
}
}
