#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"
#include "Vela/System/CLivenessToken.h"

#include <functional>
#include <memory>

namespace Vela::Core
{
class ICommand;
}

namespace Vela::GUI
{
class IWidget;
class CPopupMenu;
class CWindow;
namespace Dialogs
{
class CFileDialog;
}
}

namespace Vela::Audio::Plugin
{
// The menu, the message box, the dialog and the file dialog open over the editor, at most one of
// each kind, on the thread that shows the editor. Each returns at once; its end runs its callback
// while this lives. The editor owns it, declared after the views that the windows open over, so
// that it closes them first.
// Thread: GUI (the bound thread) unless a method says otherwise.
class CEditorWindows
{
public:
    CEditorWindows() = default;
    // Closes what is open, as cancelled, on the calling thread: the callbacks find this gone.
    ~CEditorWindows();
    CEditorWindows(CEditorWindows const&) = delete;
    CEditorWindows& operator=(CEditorWindows const&) = delete;

    // The thread that shows the editor from now on: the calling one.
    void BindToCurrentThread();

    bool IsMenuOpen() const { return m_Menu != nullptr; }
    bool IsDialogOpen() const { return m_Dialog != nullptr; }
    bool IsFileDialogOpen() const { return m_FileDialog != nullptr; }

    // The menu at the screen point over the widget, kept until it closed. Nothing while a menu
    // is open.
    void ShowMenu(std::shared_ptr<GUI::CPopupMenu> menu, GUI::IWidget* widget, Core::C2DPoint const& screenPoint);
    // An error box, else an information box, over the view; closed runs once the user dismissed
    // it, or at once while a box is open (then nothing opens). The box that opened, null when
    // none did (closed ran inside the call then).
    Platform::ObjC::Object* OpenBox(Platform::ObjC::Object* view, char const* message, char const* title, bool error,
                                    std::function<void()> closed);
    // The dialog (with what owns it) becomes the one open until TakeDialog: false, nothing kept,
    // while another is.
    bool KeepDialog(std::shared_ptr<GUI::CWindow> dialog);
    // Hands the open dialog over when it is that one; null otherwise.
    std::shared_ptr<GUI::CWindow> TakeDialog(GUI::CWindow const* dialog);
    // Opens the file dialog, kept until it closed; ended gets the chosen path (empty when
    // cancelled). False, and nothing done, while one is open or when it could not open.
    bool BeginFileDialog(std::shared_ptr<GUI::Dialogs::CFileDialog> dialog,
                         std::function<void(Core::CCharString const& path)> ended);

    // Closes the box or the file dialog as cancelled when it is the one open (as OpenBox
    // answered it, or the dialog's CFileDialog address).
    void Close(void const* window);
    // Thread: any. Closes every open window as cancelled; from another thread on the bound
    // thread's next run-loop pass.
    void CloseAll();
    // Thread: any. Posts the command (deleted after) to the bound thread, guarded by its
    // owner: it may run after this went. False, the command deleted, while none is bound.
    bool Post(Core::ICommand* command);

private:
    // Taken first: the callbacks then leave the members alone, and the dialog lives until its
    // callback returned.
    void CloseAllHere();

    std::shared_ptr<GUI::CPopupMenu> m_Menu;
    Platform::ObjC::Object* m_Box = nullptr;
    std::shared_ptr<GUI::CWindow> m_Dialog;
    std::shared_ptr<GUI::Dialogs::CFileDialog> m_FileDialog;
    GUI::COSXThreadInvoker m_Invoker;
    // Revoked first by the destructor: the windows' callbacks and posted closes then do nothing.
    System::CLivenessToken m_Liveness;
};
}
