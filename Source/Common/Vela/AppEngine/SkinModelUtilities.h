#pragma once

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/Core/IMessageLog.h"

// Operations on whole skin models: loading a model file, and reaching one model's objects from
// another. The plug-in engine loads its model files with LoadSkinModelFile, the plug-in GUI
// links its models into the skin model or proxies them there, collection items undo their
// linking.
// Thread: the one that owns the models, unless said otherwise; no lock.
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
// Shows the exposed objects of a source model served by another thread in the target: each
// exposed parameter, curve, surface, string and custom property gets a multi-thread proxy,
// owned by the target, under the name LinkModelObjects would give it. The proxies publish on
// the target's thread invoker and reach their objects through the source's. With a filter an
// object is proxied only when the filter's query for its kind answers (the curve query for
// custom properties, the plain one for strings), with the flags it gives (7 for a string);
// without one, with flags 7. Actions and collections are skipped. Goes on after a refused
// name (reported by the target's dictionary) and then answers false; false with nothing
// added for a source without a thread invoker.
// Thread: the target's. The source's dictionary is read on the source's thread, which the
// call waits for.
bool CreateModelMTProxies(ISkinModel& target, ISkinModel& source, ISkinModelExposure const* filter);
}
