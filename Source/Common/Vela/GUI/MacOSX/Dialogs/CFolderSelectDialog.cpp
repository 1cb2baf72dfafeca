#include "Vela/GUI/MacOSX/Dialogs/CFolderSelectDialog.h"

#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/System/CFilePath.h"

namespace Vela::GUI::Dialogs
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;

Object* CreateOpenPanel()
{
    OSXGUIUtils::CAutoreleasePool const pool;
    return SendNamed<Object*>(Platform::ObjC::CreateInstance(OSXGUIUtils::FindRuntimeClass("NSOpenPanel")),
                              Selectors::kInit);
}
}

CFolderSelectDialog::CFolderSelectDialog()
    : m_Panel(CreateOpenPanel())
    , m_Folder("")
{
}

CFolderSelectDialog::~CFolderSelectDialog()
{
    OSXGUIUtils::CAutoreleasePool const pool;
    SendNamed<void>(m_Panel, Selectors::kRelease);
}

void CFolderSelectDialog::SetFolder(char const* path)
{
    if (path == nullptr)
    {
        m_Folder = "";
        return;
    }
    System::CFilePath normalised(path);
    normalised.Normalize();
    m_Folder = normalised.GetString();
}

bool CFolderSelectDialog::Show(IObject*, char*& path)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    Object* const folder = m_Folder.GetLength() > 0 ? OSXGUIUtils::ToNSString(m_Folder) : nullptr;
    SendNamed<void>(m_Panel, Selectors::kSetCanChooseDirectories, Platform::ObjC::kYes);
    SendNamed<void>(m_Panel, Selectors::kSetCanChooseFiles, Platform::ObjC::kNo);
    std::int64_t const answer = SendNamed<std::int64_t>(m_Panel, Selectors::kRunModalForDirectoryFileTypes, folder,
                                                        static_cast<Object*>(nullptr), static_cast<Object*>(nullptr));
    SendNamed<void>(folder, Selectors::kRelease);
    if (answer != 1)
        return false;
    Core::CCharString chosen(
        SendNamed<char const*>(SendNamed<Object*>(m_Panel, Selectors::kFilename), Selectors::kUTF8String));
    path = chosen.Detach();
    return true;
}
}
