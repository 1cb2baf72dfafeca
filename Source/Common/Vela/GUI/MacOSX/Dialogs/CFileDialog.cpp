/*
 * Drives one Cocoa file panel, either blocking through Show or in a session through Begin. The
 * setters only store the folder, name, extension and types; the title goes to the panel directly.
 * At a run's start CRunTexts turns the stored folder and name into NSStrings, and the derived
 * class's RunModal or BeginFilePanel opens the panel. Both ways collect the answer through
 * TakeChosenPath. For Begin, m_Running and m_OnEnded hold the session's state until its end
 * handler clears the one and moves the other out.
 */
#include "Vela/GUI/MacOSX/Dialogs/CFileDialog.h"

#include "Platform/Cocoa/AppKit.h"
#include "Vela/Core/CCharStringTokenizer.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/Dialogs/PanelParent.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/System/CFilePath.h"

#include <utility>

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
    // Alloc and init give the dialog its own reference to the panel, which the destructor
    // releases.
    return SendNamed<Object*>(Platform::ObjC::CreateInstance(OSXGUIUtils::FindRuntimeClass(className)),
                              Selectors::kInit);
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
    // Emptied before End, whose end handler would otherwise call the owner during destruction. The
    // panel is released only after that, because the handler still uses it.
    m_OnEnded = nullptr;
    End();
    OSXGUIUtils::CAutoreleasePool const pool;
    SendNamed<void>(m_Panel, Selectors::kRelease);
    SendNamed<void>(m_AllowedTypes, Selectors::kRelease);
}

void CFileDialog::SetTitle(char const* title)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    Object* const string = title != nullptr ? OSXGUIUtils::ToNSString(title) : nullptr;
    SendNamed<void>(m_Panel, Selectors::kSetTitle, string);
    SendNamed<void>(string, Selectors::kRelease);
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

void CFileDialog::SetParentWindow(Object* window)
{
    m_ParentWindow = window;
}

// Builds the array of bare extensions: "*.preset;*.xml" adds "preset" and "xml". With "*.preset;*"
// the second token makes the whole array go, including types from earlier calls. An array that
// survives a call is therefore never empty, and nil stands for no restriction.
void CFileDialog::AddFilter(char const*, char const* patterns)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    Core::CCharString const source(patterns != nullptr ? patterns : "");
    if (m_AllowedTypes == nullptr)
        m_AllowedTypes =
            SendNamed<Object*>(Platform::ObjC::CreateInstance(OSXGUIUtils::FindRuntimeClass("NSMutableArray")),
                               Selectors::kInitWithCapacity, std::int64_t{3});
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
        SendNamed<void>(m_AllowedTypes, Selectors::kAddObject, string);
        // The array retains what is added, so the reference made here is given up.
        SendNamed<void>(string, Selectors::kRelease);
    }
    if (!allFiles)
        return;
    SendNamed<void>(m_AllowedTypes, Selectors::kRelease);
    // Nil makes the next call start a fresh array: "*.preset", then "*", then "*.xml" leaves only
    // "xml".
    m_AllowedTypes = nullptr;
}

bool CFileDialog::Show(IObject*, char*& path)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    // Cleared first, so that each return of false leaves the caller a null path.
    path = nullptr;
    SendNamed<void>(m_Panel, Selectors::kSetTreatsFilePackagesAsDirectories,
                    m_TreatPackagesAsFolders != 0 ? Platform::ObjC::kYes : Platform::ObjC::kNo);
    if (!RunModal())
        return false;
    Core::CCharString chosen = TakeChosenPath();
    // A confirmed panel without a filename counts as cancelled.
    if (chosen.GetLength() == 0)
        return false;
    path = chosen.Detach();
    return true;
}

bool CFileDialog::Begin(std::function<void(Core::CCharString const& path)> onEnded)
{
    if (m_Running)
    {
        // The parent, held unretained, is for this run only: a later run may outlive it.
        m_ParentWindow = nullptr;
        return false;
    }
    OSXGUIUtils::CAutoreleasePool const pool;
    SendNamed<void>(m_Panel, Selectors::kSetTreatsFilePackagesAsDirectories,
                    m_TreatPackagesAsFolders != 0 ? Platform::ObjC::kYes : Platform::ObjC::kNo);
    // An open panel takes its types with the run, a save panel beforehand.
    SendNamed<void>(m_Panel, Selectors::kSetAllowedFileTypes, m_AllowedTypes);
    CRunTexts const texts(*this);
    AdoptPanel(m_ParentWindow, m_Panel);
    // The panel's run ends before this object goes (the destructor ends it).
    auto const ended = [this](std::int64_t answer)
    {
        // Cleared before the callback, so that a Begin called from inside it passes the check for
        // a running panel.
        m_Running = false;
        LeaveParent(m_Panel);
        Core::CCharString const chosen =
            answer == Platform::Cocoa::NSFileHandlingPanelOKButton ? TakeChosenPath() : Core::CCharString();
        // Moved to a local, so the function outlives this object if the owner deletes it, and a
        // new Begin inside the callback can store its own.
        std::function<void(Core::CCharString const& path)> const onEnded = std::move(m_OnEnded);
        // Last: the owner may delete this object inside it.
        if (onEnded)
            onEnded(chosen);
    };
    if (!Platform::Cocoa::BeginFilePanel(m_Panel, texts.GetFolder(), texts.GetFileName(), m_AllowedTypes, ended))
    {
        // Undoes AdoptPanel, since the end handler does not run for a panel that never opened.
        LeaveParent(m_Panel);
        return false;
    }
    // Set only after a successful start, so a failed one leaves no session behind. This is early
    // enough, as the end handler comes at a later run-loop pass or inside End.
    m_Running = true;
    m_OnEnded = std::move(onEnded);
    return true;
}

void CFileDialog::End()
{
    // The end handler runs inside this call with the Cancel answer and clears m_Running, so a
    // second End does nothing.
    if (m_Running)
        Platform::Cocoa::EndModalSession(m_Panel, Platform::Cocoa::NSFileHandlingPanelCancelButton);
}

Core::CCharString CFileDialog::TakeChosenPath() const
{
    char const* const filename =
        SendNamed<char const*>(SendNamed<Object*>(m_Panel, Selectors::kFilename), Selectors::kUTF8String);
    // A nil filename also ends up here, because a message to nil answers null.
    if (filename == nullptr)
        return {};
    Core::CCharString chosen(filename);
    // The extension goes to a name without any "." of its own; a "." in a folder's name (a
    // hidden folder, "My.Presets") does not count.
    int const nameStart = chosen.ReverseFindChar('/') + 1;
    // With the default "preset", "/My.Presets/Lead" has its name start at 12 and becomes
    // "/My.Presets/Lead.preset", while "/My.Presets/Lead.v2" stays as it is.
    if (m_DefaultExtension.GetLength() > 0 && chosen.FindChar('.', nameStart) < 0)
    {
        chosen.Append(".", false);
        chosen.Append(m_DefaultExtension, false);
    }
    return chosen;
}

CFileDialog::CRunTexts::CRunTexts(CFileDialog const& dialog)
{
    Core::CCharString folderText = dialog.m_Folder;
    Core::CCharString nameText = dialog.m_FileName;
    // Splits only when no folder was set: the file name "/Presets/Lead.xml" gives the folder
    // "/Presets/" and the name "Lead.xml". With a folder set, the file name goes to the panel
    // whole.
    if (folderText.GetLength() == 0 && nameText.GetLength() > 0)
    {
        System::CFilePath const path(dialog.m_FileName);
        folderText.Attach(path.GetFolder());
        nameText.Attach(path.GetName());
    }
    m_Folder = CreateStringOrNil(folderText);
    m_FileName = CreateStringOrNil(nameText);
}

CFileDialog::CRunTexts::~CRunTexts()
{
    // Balances the references made in the constructor; for a nil text the message does nothing.
    SendNamed<void>(m_Folder, Selectors::kRelease);
    SendNamed<void>(m_FileName, Selectors::kRelease);
}
}
