#pragma once

#include "Vela/AppEngine/SkinUI/TOwnedActionFactory.h"
#include "Vela/AppEngine/SkinUI/TPathDialogAction.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"

namespace Vela::AppEngine
{
// The skin action "DisplayFileOpenDialog": asks for a file of the skin's types, starting at
// the path a writable string holds, and puts the chosen path into that string. Its model
// action owns it; the string belongs to the skin model. The dialog has one filter labelled
// "Files".
// Thread: as ICustomAction.
class CLaunchFileOpenDialogAction : public TPathDialogAction<GUI::Dialogs::CFileOpenDialog>
{
public:
    // Reads "file_path_string_id" and "file_types" ("*" when absent): patterns "*.ext"
    // separated by ";". The dialog opens over the owner's window (null: none); the chosen path
    // is one gesture of edits (null: none).
    CLaunchFileOpenDialogAction(Containers::IConstNamedAttributes const& attributes, GUI::IObject const* owner,
                                Core::ICapture* edits);

private:
    void Prepare(GUI::Dialogs::CFileOpenDialog& dialog, char const* start) const override;

    Core::CCharString m_FileTypes;
};

// Makes a CLaunchFileOpenDialogAction of the owner from the attributes of every element.
using CLaunchFileOpenDialogActionFactory = TOwnedActionFactory<CLaunchFileOpenDialogAction>;
}
