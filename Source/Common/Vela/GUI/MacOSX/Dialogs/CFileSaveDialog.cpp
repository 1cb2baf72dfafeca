#include "Vela/GUI/MacOSX/Dialogs/CFileSaveDialog.h"

#include "Vela/GUI/MacOSX/OSXMessages.h"

namespace Vela::GUI::Dialogs
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
}

CFileSaveDialog::CFileSaveDialog()
    : CFileDialog("NSSavePanel")
{
}

bool CFileSaveDialog::RunModal()
{
    Object* folder = nullptr;
    Object* fileName = nullptr;
    CreateRunTexts(folder, fileName);
    SendNamed<void>(GetPanel(), Selectors::kSetAllowedFileTypes, GetAllowedTypes());
    std::int64_t const answer =
        SendNamed<std::int64_t>(GetPanel(), Selectors::kRunModalForDirectoryFile, folder, fileName);
    SendNamed<void>(folder, Selectors::kRelease);
    SendNamed<void>(fileName, Selectors::kRelease);
    return answer == 1;
}
}
