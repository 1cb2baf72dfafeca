#include "Vela/GUI/MacOSX/Dialogs/CFileSaveDialog.h"

#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

namespace Vela::GUI::Dialogs
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;

Object* CreateSavePanel()
{
    OSXGUIUtils::CAutoreleasePool const pool;
    return SendNamed<Object*>(Platform::ObjC::CreateInstance(OSXGUIUtils::FindRuntimeClass("NSSavePanel")), "init");
}
}

CFileSaveDialog::CFileSaveDialog()
    : CFileDialog(CreateSavePanel())
{
}

CFileSaveDialog::~CFileSaveDialog()
{
    ReleasePanel();
}

bool CFileSaveDialog::RunModal()
{
    Object* folder = nullptr;
    Object* fileName = nullptr;
    CreateRunTexts(folder, fileName);
    SendNamed<void>(GetPanel(), "setAllowedFileTypes:", GetAllowedTypes());
    std::int64_t const answer = SendNamed<std::int64_t>(GetPanel(), "runModalForDirectory:file:", folder, fileName);
    SendNamed<void>(folder, "release");
    SendNamed<void>(fileName, "release");
    return answer == 1;
}
}
