/*
 * Hands the factories of the built-in actions to a skin's model factory and words the error for an
 * identifier that such an action cannot resolve.
 */
#include "Vela/AppEngine/SkinUI/BuiltInSkinActions.h"

#include "Vela/AppEngine/COpenURLAction.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/SkinUI/CLaunchFileOpenDialogAction.h"
#include "Vela/AppEngine/SkinUI/CLaunchFolderSelectDialogAction.h"
#include "Vela/AppEngine/SkinUI/CShowMessageBoxAction.h"

#include <string>

namespace Vela::AppEngine
{
void RegisterBuiltInSkinActions(CSkinModelFactory& factory, GUI::IObject const* owner, Core::ICapture* edits)
{
    // The model factory takes over each object created here, so nothing is deleted in this
    // function. OpenUrl opens no window and writes no answer, hence needs neither owner nor edits.
    factory.RegisterCustomAction("DisplayFileOpenDialog", new CLaunchFileOpenDialogActionFactory(owner, edits), true);
    factory.RegisterCustomAction("DisplayFolderSelectDialog", new CLaunchFolderSelectDialogActionFactory(owner, edits),
                                 true);
    factory.RegisterCustomAction("DisplayMessageBox", new CShowMessageBoxActionFactory(owner, edits), true);
    factory.RegisterCustomAction("OpenUrl", new COpenURLActionFactory, true);
}

void ReportUnresolvedActionObject(Core::IMessageLog* log, char const* identifier, char const* kind)
{
    if (log == nullptr)
        return;
    std::string text = identifier != nullptr ? identifier : "";
    // The kind alone picks the wording: "gain" with kind "parameter" reads "gain: Unknown
    // parameter identifier (wrong object type)."
    if (kind == nullptr)
        text += ": Unknown identifier (object does not exist).";
    else
        text += std::string(": Unknown ") + kind + " identifier (wrong object type).";
    log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
}
}
