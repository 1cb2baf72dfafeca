/*
 * Adds to the shared path dialog action only the starting folder; the base takes the attributes,
 * and a null start leaves the dialog's own folder.
 */
#include "Vela/AppEngine/SkinUI/CLaunchFolderSelectDialogAction.h"

namespace Vela::AppEngine
{
CLaunchFolderSelectDialogAction::CLaunchFolderSelectDialogAction(Containers::IConstNamedAttributes const& attributes,
                                                                 GUI::IObject const* owner, Core::ICapture* edits)
    : TPathDialogAction(attributes, owner, edits)
{
}

void CLaunchFolderSelectDialogAction::Prepare(GUI::Dialogs::CFolderSelectDialog& dialog, char const* start) const
{
    if (start != nullptr)
        dialog.SetFolder(start);
}
}
