/*
 * Runs an NSSavePanel modally from the stored folder and name.
 */
#include "Vela/GUI/MacOSX/Dialogs/CFileSaveDialog.h"

#include "Vela/GUI/MacOSX/OSXMessages.h"

namespace Vela::GUI::Dialogs
{
namespace
{
using OSXGUIUtils::SendNamed;
}

CFileSaveDialog::CFileSaveDialog()
    : CFileDialog("NSSavePanel")
{
}

bool CFileSaveDialog::RunModal()
{
    CRunTexts const texts(*this);
    // This run message has no types argument, so they are set beforehand, on every run; nil lifts
    // an earlier restriction.
    SendNamed<void>(GetPanel(), Selectors::kSetAllowedFileTypes, GetAllowedTypes());
    return SendNamed<std::int64_t>(GetPanel(), Selectors::kRunModalForDirectoryFile, texts.GetFolder(),
                                   texts.GetFileName()) == 1;
}
}
