/*
 * Adds to the shared path dialog action what a file dialog needs: the pattern list read once at
 * construction, and its filter.
 */
#include "Vela/AppEngine/SkinUI/CLaunchFileOpenDialogAction.h"

namespace Vela::AppEngine
{
CLaunchFileOpenDialogAction::CLaunchFileOpenDialogAction(Containers::IConstNamedAttributes const& attributes,
                                                         GUI::IObject const* owner, Core::ICapture* edits)
    : TPathDialogAction(attributes, owner, edits)
    , m_FileTypes(ReadAttributeText(attributes, "file_types", "*"))
{
}

void CLaunchFileOpenDialogAction::Prepare(GUI::Dialogs::CFileOpenDialog& dialog, char const* start) const
{
    // A null start leaves the dialog's own starting name.
    if (start != nullptr)
        dialog.SetFileName(start);
    dialog.AddFilter("Files", m_FileTypes);
}
}
