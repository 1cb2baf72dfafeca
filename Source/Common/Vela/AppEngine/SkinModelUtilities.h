#pragma once

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/Core/IMessageLog.h"

// Operations on whole skin models: loading a model file, and reaching one model's objects from
// another. The plug-in engine loads its model files with LoadSkinModelFile, the plug-in GUI
// links its models into the skin model, collection items undo their linking.
// Thread: the one that owns the models; no lock.
namespace Vela::AppEngine
{
// Reads the model file at path into the model with a parser and a factory of its own: a
// pre-parse pass, the build pass and the link pass at the closing MODEL tag, reporting to
// the log (which may be null). False when a pass failed.
bool LoadSkinModelFile(char const* path, ISkinModel& model, Core::IMessageLog* log);
// Files every exposed object of the source in the target's all-objects dictionary, not
// owned, under "<source name>.<identifier>" ("<identifier>" for an unnamed source); with a
// filter only the names its curve query answers. Goes on after a refused name (reported by
// the target's dictionary) and then answers false.
bool LinkModelObjects(ISkinModel& target, ISkinModel& source, ISkinModelExposure const* filter);
// Takes every identifier of the source's all-objects dictionary out of the target; absent
// ones are skipped silently, and no object is deleted.
void DisconnectModelObjects(ISkinModel& target, ISkinModel const& source);
}
