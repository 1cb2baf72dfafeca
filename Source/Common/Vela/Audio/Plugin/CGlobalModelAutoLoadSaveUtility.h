#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/System/CCriticalSection.h"

namespace Vela::AppEngine
{
class ISkinModel;
}

namespace Vela::Audio::Plugin
{
// Keeps the persistent objects of the plug-in's global model in a file of the preferences
// folder: read once when the keeper is made, written whole at every change of a persistent
// object. The global model owns it (as an owned object) and so outlives it.
// Thread: made and destroyed on the model thread; saves on whatever thread changed the object.
class CGlobalModelAutoLoadSaveUtility
{
public:
    // The state file's path for a model in the folder: the folder joined with the model's
    // name after its last '/' and ".xml", so the file stays inside the folder; an unnamed
    // model, or a name whose last part is empty, "." or "..", takes the name of its model
    // file instead. The folder is not created.
    // Thread: any.
    static Vela::Core::CCharString MakeStateFilePath(char const* folder, char const* modelName,
                                                     char const* modelFilePath);

    // Restores the model's persistent objects from the file when it holds the model's object
    // (named after the model, or after the file without its extension when the model is
    // unnamed), then follows the model's persistent-state event. A missing or unreadable
    // file leaves the defaults.
    // Thread: model.
    CGlobalModelAutoLoadSaveUtility(AppEngine::ISkinModel& model, char const* filePath);
    // Stops following the model; it does not save.
    // Thread: model.

    CGlobalModelAutoLoadSaveUtility(CGlobalModelAutoLoadSaveUtility const&) = delete;
    CGlobalModelAutoLoadSaveUtility& operator=(CGlobalModelAutoLoadSaveUtility const&) = delete;

private:
    // Writes the model's whole state into the file through a temporary file and a rename;
    // a failure is silent and the file stays as it was.
    // Thread: any. Takes the save lock, so that of saves started from several threads the
    // last one to start writes last.
    void Save();

    AppEngine::ISkinModel& m_Model;
    Vela::System::CCriticalSection m_SaveLock{Platform::Locks::ELock::GlobalModelSave};
    Vela::Core::CCharString m_FilePath;
    Vela::Core::CCharString m_ObjectName;
    Vela::Core::TCommand<CGlobalModelAutoLoadSaveUtility> m_SaveCommand{&CGlobalModelAutoLoadSaveUtility::Save, this};
    Vela::Core::CSubscription m_SaveSubscription;
};
}
