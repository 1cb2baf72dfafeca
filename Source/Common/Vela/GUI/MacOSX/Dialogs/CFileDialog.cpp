#include "Vela/GUI/MacOSX/Dialogs/CFileDialog.h"

#include "Vela/Core/CCharStringTokenizer.h"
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

void StoreNormalised(char const* path, Core::CCharString& stored)
{
    if (path == nullptr)
    {
        stored = "";
        return;
    }
    System::CFilePath normalised(path);
    normalised.Normalize();
    stored = normalised.GetString();
}

Object* CreatePanel(char const* className)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    return SendNamed<Object*>(Platform::ObjC::CreateInstance(OSXGUIUtils::FindRuntimeClass(className)), "init");
}

// A new NSString of the text; nil for an empty one.
Object* CreateStringOrNil(char const* text)
{
    return text != nullptr && text[0] != '\0' ? OSXGUIUtils::ToNSString(text) : nullptr;
}
}

CFileDialog::CFileDialog(char const* panelClassName)
    : m_Panel(CreatePanel(panelClassName))
    , m_Folder("")
    , m_FileName("")
    , m_DefaultExtension("")
{
}

CFileDialog::~CFileDialog()
{
    OSXGUIUtils::CAutoreleasePool const pool;
    SendNamed<void>(m_Panel, "release");
    SendNamed<void>(m_AllowedTypes, "release");
}

void CFileDialog::SetTitle(char const* title)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    Object* const string = title != nullptr ? OSXGUIUtils::ToNSString(title) : nullptr;
    SendNamed<void>(m_Panel, "setTitle:", string);
    SendNamed<void>(string, "release");
}

void CFileDialog::SetFolder(char const* path)
{
    StoreNormalised(path, m_Folder);
}

void CFileDialog::SetFileName(char const* path)
{
    StoreNormalised(path, m_FileName);
}

void CFileDialog::SetDefaultExtension(char const* extension)
{
    m_DefaultExtension = extension != nullptr ? extension : "";
}

void CFileDialog::SetTreatPackagesAsFolders(int treat)
{
    m_TreatPackagesAsFolders = treat;
}

void CFileDialog::SetExtraOption(bool) {}

void CFileDialog::AddFilter(char const*, char const* patterns)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    Core::CCharString const source(patterns != nullptr ? patterns : "");
    if (m_AllowedTypes == nullptr)
        m_AllowedTypes =
            SendNamed<Object*>(Platform::ObjC::CreateInstance(OSXGUIUtils::FindRuntimeClass("NSMutableArray")),
                               "initWithCapacity:", std::int64_t{3});
    Core::CCharStringTokenizer tokens(source, ';');
    tokens.First();
    // No token at all is the empty pattern.
    bool allFiles = tokens.IsEnd();
    for (; !tokens.IsEnd() && !allFiles; tokens.Next())
    {
        Core::CCharString type = tokens.GetToken();
        type.Replace("*.", "");
        if (type.GetLength() == 0 || type == "*")
        {
            allFiles = true;
            break;
        }
        Object* const string = OSXGUIUtils::ToNSString(type);
        SendNamed<void>(m_AllowedTypes, "addObject:", string);
        SendNamed<void>(string, "release");
    }
    if (!allFiles)
        return;
    SendNamed<void>(m_AllowedTypes, "release");
    m_AllowedTypes = nullptr;
}

bool CFileDialog::Show(IObject*, char*& path)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    path = nullptr;
    SendNamed<void>(m_Panel, "setTreatsFilePackagesAsDirectories:",
                    m_TreatPackagesAsFolders != 0 ? Platform::ObjC::kYes : Platform::ObjC::kNo);
    if (!RunModal())
        return false;
    char const* const filename = SendNamed<char const*>(SendNamed<Object*>(m_Panel, "filename"), "UTF8String");
    if (filename == nullptr)
        return false;
    Core::CCharString chosen(filename);
    // The extension goes to a name without any "." of its own; a "." in a folder's name (a
    // hidden folder, "My.Presets") does not count.
    int const nameStart = chosen.ReverseFindChar('/') + 1;
    if (m_DefaultExtension.GetLength() > 0 && chosen.FindChar('.', nameStart) < 0)
    {
        chosen.Append(".", false);
        chosen.Append(m_DefaultExtension, false);
    }
    path = chosen.Detach();
    return true;
}

void CFileDialog::CreateRunTexts(Object*& folder, Object*& fileName) const
{
    Core::CCharString folderText = m_Folder;
    Core::CCharString nameText = m_FileName;
    if (folderText.GetLength() == 0 && nameText.GetLength() > 0)
    {
        System::CFilePath const path(m_FileName);
        folderText.Attach(path.GetFolder());
        nameText.Attach(path.GetName());
    }
    folder = CreateStringOrNil(folderText);
    fileName = CreateStringOrNil(nameText);
}
}
