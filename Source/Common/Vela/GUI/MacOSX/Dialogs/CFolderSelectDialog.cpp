/*
 * Runs an NSOpenPanel restricted to folders, either blocking in Show or returning at once from
 * Begin. Both go through PrepareRun, which sets the panel's switches and builds the start folder
 * string from the path SetFolder stored. Begin's outcome arrives in the lambda ended, which
 * detaches the panel from its parent, reads the choice and calls the owner's callback. m_Running
 * marks the time between a successful Begin and that lambda, and End acts only while it is set.
 */
#include "Vela/GUI/MacOSX/Dialogs/CFolderSelectDialog.h"

#include "Platform/Cocoa/AppKit.h"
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
    // Cleared before End, because End can run the ended lambda inside the call; with no callback
    // left, the lambda only cleans up and the owner hears nothing from a dialog being destroyed.
    m_OnEnded = nullptr;
    End();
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

void CFolderSelectDialog::SetParentWindow(Object* window)
{
    m_ParentWindow = window;
}

Object* CFolderSelectDialog::PrepareRun()
{
    SendNamed<void>(m_Panel, Selectors::kSetCanChooseDirectories, Platform::ObjC::kYes);
    SendNamed<void>(m_Panel, Selectors::kSetCanChooseFiles, Platform::ObjC::kNo);
    return m_Folder.GetLength() > 0 ? OSXGUIUtils::ToNSString(m_Folder) : nullptr;
}

bool CFolderSelectDialog::Show(IObject*, char*& path)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    Object* const folder = PrepareRun();
    std::int64_t const answer = SendNamed<std::int64_t>(m_Panel, Selectors::kRunModalForDirectoryFileTypes, folder,
                                                        static_cast<Object*>(nullptr), static_cast<Object*>(nullptr));
    SendNamed<void>(folder, Selectors::kRelease);
    if (answer != 1)
        return false;
    // Copied before the pool drains, since the UTF8String buffer need not outlive this scope;
    // Detach then hands the copy to the caller.
    Core::CCharString chosen(
        SendNamed<char const*>(SendNamed<Object*>(m_Panel, Selectors::kFilename), Selectors::kUTF8String));
    path = chosen.Detach();
    return true;
}

bool CFolderSelectDialog::Begin(std::function<void(Core::CCharString const& path)> onEnded)
{
    if (m_Running)
    {
        // The parent, held unretained, is for this run only: a later run may outlive it.
        m_ParentWindow = nullptr;
        return false;
    }
    OSXGUIUtils::CAutoreleasePool const pool;
    Object* const folder = PrepareRun();
    AdoptPanel(m_ParentWindow, m_Panel);
    // The panel's run ends before this object goes (the destructor ends it).
    auto const ended = [this](std::int64_t answer)
    {
        // Reset before the callback, so that a dialog deleted inside it finds nothing running in
        // End.
        m_Running = false;
        LeaveParent(m_Panel);
        char const* const chosen =
            answer == Platform::Cocoa::NSFileHandlingPanelOKButton
                ? SendNamed<char const*>(SendNamed<Object*>(m_Panel, Selectors::kFilename), Selectors::kUTF8String)
                : nullptr;
        Core::CCharString const path(chosen != nullptr ? chosen : "");
        // Moved to a local so that the function being called outlives this object's member if the
        // callback deletes the dialog.
        std::function<void(Core::CCharString const& path)> const onEnded = std::move(m_OnEnded);
        // Last: the owner may delete this object inside it.
        if (onEnded)
            onEnded(path);
    };
    bool const begun = Platform::Cocoa::BeginFilePanel(m_Panel, folder, nullptr, nullptr, ended);
    SendNamed<void>(folder, Selectors::kRelease);
    if (!begun)
    {
        // No panel opened, so the link made by AdoptPanel is undone; onEnded is dropped uncalled
        // and m_Running stays false.
        LeaveParent(m_Panel);
        return false;
    }
    m_Running = true;
    m_OnEnded = std::move(onEnded);
    return true;
}

void CFolderSelectDialog::End()
{
    if (m_Running)
        Platform::Cocoa::EndModalSession(m_Panel, Platform::Cocoa::NSFileHandlingPanelCancelButton);
}
}
