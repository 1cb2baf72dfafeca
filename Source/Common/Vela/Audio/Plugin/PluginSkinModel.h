#pragma once

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/Audio/Plugin/IPluginGUIConnections.h"
#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/IMessageLog.h"

namespace Vela::Audio::Plugin
{
// Writes the "PLUGIN_" skin variables that tell a skin or model file what the plug-in is:
// audio input and output counts, product texts, data and user folders, and the counts of the
// published "dsp." objects ("0" where the snapshot has nothing). Existing values are replaced.
// Thread: any; no lock.
void DefinePluginSkinVariables(IPluginGUIConnections& connections, Containers::INamedAttributes& variables);

// Loads the plug-in's model file into the model: a pre-parse, then the plug-in's objects for
// what the file references (no MIDI setting commands), the linked objects of the shared and
// global models (each may be null), then the build pass over every object the file defines.
// The data folder is the parser's second folder. False when a pass failed; the log holds why.
// Thread: the model's owner (the message-loop thread for the plug-in's model); no lock.
bool LoadPluginSkinModel(char const* modelFilePath, AppEngine::ISkinModel& model, IPluginGUIConnections& connections,
                         Core::IMessageLog* log, Core::ICommand* pluginObjectChangedCommand,
                         Core::ICommand* pluginStateChangedCommand, AppEngine::ISkinModel* sharedModel,
                         AppEngine::ISkinModel* globalModel);
}
