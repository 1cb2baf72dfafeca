#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"

#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

namespace Vela::GUI::Dialogs
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;

Object* CreateOpenPanel()
{
    OSXGUIUtils::CAutoreleasePool const pool;
    return SendNamed<Object*>(Platform::ObjC::CreateInstance(OSXGUIUtils::FindRuntimeClass("NSOpenPanel")), "init");
}
}

CFileOpenDialog::CFileOpenDialog()
    : CFileDialog(CreateOpenPanel())
{
}

CFileOpenDialog::~CFileOpenDialog()
{
    ReleasePanel();
}

bool CFileOpenDialog::RunModal()
{
    Object* folder = nullptr;
    Object* fileName = nullptr;
    CreateRunTexts(folder, fileName);
    std::int64_t const answer =
        SendNamed<std::int64_t>(GetPanel(), "runModalForDirectory:file:types:", folder, fileName, GetAllowedTypes());
    SendNamed<void>(folder, "release");
    SendNamed<void>(fileName, "release");
    return answer == 1;
}
}
