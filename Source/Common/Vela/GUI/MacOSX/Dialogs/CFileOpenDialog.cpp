/*
 * Runs an NSOpenPanel modally from the base class's stored folder, name and types, passing the
 * types with the run itself; 1 is AppKit's OK answer.
 */
#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"

#include "Vela/GUI/MacOSX/OSXMessages.h"

namespace Vela::GUI::Dialogs
{
namespace
{
using OSXGUIUtils::SendNamed;
}

CFileOpenDialog::CFileOpenDialog()
    : CFileDialog("NSOpenPanel")
{
}

bool CFileOpenDialog::RunModal()
{
    CRunTexts const texts(*this);
    return SendNamed<std::int64_t>(GetPanel(), Selectors::kRunModalForDirectoryFileTypes, texts.GetFolder(),
                                   texts.GetFileName(), GetAllowedTypes()) == 1;
}
}
