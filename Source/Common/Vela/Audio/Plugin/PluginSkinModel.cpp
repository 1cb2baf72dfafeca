/*
 * Loads a model file in two passes over the same path, with the engine's objects put in between.
 * The variables go into the factory first, so both passes run with them set. The pre-parse settles
 * which objects the file refers to, and only then are engine objects created and linked models
 * consulted. The build pass comes last, when those objects are already in the model.
 */
#include "Vela/Audio/Plugin/PluginSkinModel.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/SkinModelUtilities.h"
#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/DSP/IProcessInfo.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/PluginFolders.h"
#include "Vela/Audio/Plugin/PluginModelObjects.h"
#include "Vela/Core/CCharString.h"

#include <memory>

namespace Vela::Audio::Plugin
{
namespace
{
// The text starts as "0" and is replaced only for a non-null list, so the variable is defined
// either way and callers can pass a getter's result unchecked.
void SetCount(Containers::INamedAttributes& variables, char const* name, Containers::IConstCount const* list)
{
    Core::CCharString text("0");
    if (list != nullptr)
        Core::IntegerToText(list->GetCount(), text, false);
    variables.SetValue(name, text.GetString());
}

// Takes ownership of the array that the call hands back through its reference argument, so it is
// released with delete[]. If the call leaves the pointer null, the result is empty and get() gives
// null.
std::unique_ptr<char[]> DataFolderPath()
{
    char* path = nullptr;
    GetModuleDataFolderPath(path);
    return std::unique_ptr<char[]>(path);
}
}

void DefinePluginSkinVariables(IPluginGUIConnections& connections, Containers::INamedAttributes& variables)
{
    // Without process info neither audio count is written, not even as "0"; a value already in the
    // variables stays. The product texts below follow the same rule.
    if (DSP::IProcessInfo const* const processInfo = connections.GetProcessInfo())
    {
        SetCount(variables, "PLUGIN_AUDIO_INPUTS_COUNT", &processInfo->GetInputs());
        SetCount(variables, "PLUGIN_AUDIO_OUTPUTS_COUNT", &processInfo->GetOutputs());
    }
    if (DSP::IConstFilterProductInfo const* const product = connections.GetProductInfo())
    {
        variables.SetValue("PLUGIN_NAME", product->GetName());
        variables.SetValue("PLUGIN_VERSION", product->GetVersion());
        variables.SetValue("PLUGIN_COPYRIGHT", product->GetRightsNotice());
        variables.SetValue("PLUGIN_MANUFACTURER", product->GetVendor());
    }
    // The temporary owner frees the path at the end of this statement, so the pointer is valid
    // only during the call.
    variables.SetValue("PLUGIN_DATA_PATH", DataFolderPath().get());
    if (IAudioPluginDataPath const* const dataPath = connections.GetDataPath())
        variables.SetValue("PLUGIN_USER_DOCUMENTS_PATH", dataPath->GetUserDataPath());
    SetCount(variables, "PLUGIN_INPUT_PARAMS_COUNT", connections.GetInputParams());
    SetCount(variables, "PLUGIN_INPUT_CURVES_COUNT", connections.GetInputCurves());
    SetCount(variables, "PLUGIN_INPUT_SURFACES_COUNT", connections.GetInputSurfaces());
    SetCount(variables, "PLUGIN_INPUT_CUSTOM_PROPERTIES_COUNT", connections.GetInputCustomProperties());
    SetCount(variables, "PLUGIN_OUTPUT_PARAMS_COUNT", connections.GetOutputParams());
    SetCount(variables, "PLUGIN_PRIVATE_OUTPUT_PARAMS_COUNT", connections.GetPrivateOutputParams());
    SetCount(variables, "PLUGIN_OUTPUT_CURVES_COUNT", connections.GetOutputCurves());
    SetCount(variables, "PLUGIN_OUTPUT_SURFACES_COUNT", connections.GetOutputSurfaces());
    SetCount(variables, "PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT", connections.GetOutputCustomProperties());
}

bool LoadPluginSkinModel(char const* modelFilePath, AppEngine::ISkinModel& model, IPluginGUIConnections& connections,
                         Core::IMessageLog* log, Core::ICommand* pluginObjectChangedCommand,
                         Core::ICommand* pluginStateChangedCommand, AppEngine::ISkinModel* sharedModel,
                         AppEngine::ISkinModel* globalModel)
{
    // Declared before the factory that borrows it, so destroyed after it.
    AppEngine::CSkinParser parser(log);
    parser.SetOtherAllowedFolder(DataFolderPath().get());
    AppEngine::CSkinModelFactory factory(log, parser, model, nullptr);
    DefinePluginSkinVariables(connections, factory.GetVariables());
    if (!factory.PreParse(modelFilePath))
        return false;
    // Refers to the model's own exposure, not a copy; passing its address below limits creation to
    // referenced identifiers, where null would create all of them.
    AppEngine::CSkinModelExposure& exposure = model.GetExposure();
    CreatePluginModelObjects(connections, model, &exposure, pluginObjectChangedCommand, pluginStateChangedCommand,
                             nullptr, nullptr);
    // A linked model that misses a referenced object leaves it to the build pass's own checks.
    if (sharedModel != nullptr)
        AppEngine::LinkModelObjects(model, *sharedModel, &exposure);
    if (globalModel != nullptr)
        AppEngine::LinkModelObjects(model, *globalModel, &exposure);
    // When this pass fails, the objects created and linked above are still in the model.
    return factory.Parse(modelFilePath, true);
}
}
