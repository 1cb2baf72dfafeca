#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"

#include "Vela/GUI/MacOSX/OSXMessages.h"

namespace Vela::GUI::Dialogs
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
}

CFileOpenDialog::CFileOpenDialog()
    : CFileDialog("NSOpenPanel")
{
}

bool CFileOpenDialog::RunModal()
{
    Object* folder = nullptr;
    Object* fileName = nullptr;
    CreateRunTexts(folder, fileName);
    std::int64_t const answer = SendNamed<std::int64_t>(GetPanel(), Selectors::kRunModalForDirectoryFileTypes, folder,
                                                        fileName, GetAllowedTypes());
    SendNamed<void>(folder, Selectors::kRelease);
    SendNamed<void>(fileName, Selectors::kRelease);
    return answer == 1;
}
}
