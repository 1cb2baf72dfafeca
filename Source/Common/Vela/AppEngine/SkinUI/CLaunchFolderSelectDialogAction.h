#pragma once

#include "Vela/AppEngine/SkinUI/TOwnedActionFactory.h"
#include "Vela/AppEngine/SkinUI/TPathDialogAction.h"
#include "Vela/GUI/MacOSX/Dialogs/CFolderSelectDialog.h"

namespace Vela::AppEngine
{
// The skin action "DisplayFolderSelectDialog": asks for a folder, starting at the one a
// writable string holds, and puts the chosen folder into that string. Its model action owns
// it; the string belongs to the skin model.
// Thread: as ICustomAction.
class CLaunchFolderSelectDialogAction : public TPathDialogAction<GUI::Dialogs::CFolderSelectDialog>
{
public:
    // Reads "file_path_string_id". The dialog opens over the owner's window (null: none); the
    // chosen path is one gesture of edits (null: none).
    CLaunchFolderSelectDialogAction(Containers::IConstNamedAttributes const& attributes, GUI::IObject const* owner,
                                    Core::ICapture* edits);

private:
    void Prepare(GUI::Dialogs::CFolderSelectDialog& dialog, char const* start) const override;
};

// Makes a CLaunchFolderSelectDialogAction of the owner from the attributes of every element.
using CLaunchFolderSelectDialogActionFactory = TOwnedActionFactory<CLaunchFolderSelectDialogAction>;
}
