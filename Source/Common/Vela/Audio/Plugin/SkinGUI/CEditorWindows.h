#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/AppEngine/SkinUI/SkinParsingReport.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"
#include "Vela/System/CLivenessToken.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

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
// each kind, on the thread that shows the editor; boxes asked for while one shows wait their
// turn. Each returns at once; its end runs its callback while this lives. The skin's parse
// reports come here too, as boxes among the others. The editor owns it, declared after the views
// that the windows open over, so that it closes them first.
// Thread: GUI (the bound thread) unless a method says otherwise.
class CEditorWindows final : public AppEngine::ISkinReportBoxes
{
public:
    enum class EBoxStyle
    {
        Error,
        Warning,
        Information,
    };

    CEditorWindows() = default;
    // Closes what is open, as cancelled, on the calling thread: the callbacks find this gone.
    // A close posted to the GUI thread and running there ends first; the others never run.
    ~CEditorWindows() override;
    CEditorWindows(CEditorWindows const&) = delete;
    CEditorWindows& operator=(CEditorWindows const&) = delete;

    // The thread that shows the editor from now on: the calling one.
    void BindToCurrentThread();
    // The view that the boxes open over, the editor's (null: the screen's middle), retained
    // until the next one or the end: a box that waited may open after a disconnection on
    // another thread destroyed the editor's views, before the close that follows reaches the
    // bound thread.
    void SetBoxView(Platform::ObjC::Object* view);

    bool IsMenuOpen() const { return m_Menu != nullptr; }
    bool IsDialogOpen() const { return m_Dialog != nullptr; }
    bool IsFileDialogOpen() const { return m_FileDialog != nullptr; }

    // The menu at the screen point over the widget, kept until it closed. Nothing while a menu
    // is open.
    void ShowMenu(std::shared_ptr<GUI::CPopupMenu> menu, GUI::IWidget* widget, Core::C2DPoint const& screenPoint);
    // A box of the style with the title as its headline and its window's title, over the box
    // view; closed runs once the user dismissed it. One box shows at a time: while one shows this one waits, and opens once
    // those asked before it closed. Its handle for Close; null when it could not open (closed ran
    // inside the call then).
    void const* OpenBox(char const* message, char const* title, EBoxStyle style, std::function<void()> closed);
    // The skin's parse reports: boxes of OpenBox, over the box view whatever the parent, whose
    // windows keep the message boxes' window title.
    void ShowErrorMessageBox(GUI::IWidget* parent, char const* message, char const* title) override;
    void ShowWarningMessageBox(GUI::IWidget* parent, char const* message, char const* title) override;
    void ShowInformationMessageBox(GUI::IWidget* parent, char const* message, char const* title) override;
    // The dialog (with what owns it) becomes the one open until TakeDialog: false, nothing kept,
    // while another is.
    bool KeepDialog(std::shared_ptr<GUI::CWindow> dialog);
    // Hands the open dialog over when it is that one; null otherwise.
    std::shared_ptr<GUI::CWindow> TakeDialog(GUI::CWindow const* dialog);
    // Opens the file dialog over the box view's window, kept until it closed; ended gets the
    // chosen path (empty when cancelled). False, and nothing done, while one is open or when it could not open.
    bool BeginFileDialog(std::shared_ptr<GUI::Dialogs::CFileDialog> dialog,
                         std::function<void(Core::CCharString const& path)> ended);

    // Closes the box (as OpenBox answered it, shown or waiting) or the file dialog (its
    // CFileDialog address) as cancelled when it is open.
    void Close(void const* window);
    // Closes the skin's parse reports, shown or waiting.
    void CloseReports();
    // Thread: any. Closes every open window as cancelled: at once on the bound thread or on a
    // thread that holds the GUI lock, otherwise on the bound thread's next run-loop pass.
    void CloseAll();
    // Thread: any. Posts the command (deleted after) to the bound thread, guarded by its
    // owner: it may run after this went. False, the command deleted, while none is bound.
    bool Post(Core::ICommand* command);

private:
    // A box asked for: shown (its native box set) once the boxes before it closed.
    struct CBox
    {
        std::string m_Message;
        std::string m_Title;
        EBoxStyle m_Style = EBoxStyle::Error;
        std::function<void()> m_Closed;
        bool m_Report = false;
        Platform::ObjC::Object* m_Shown = nullptr;
    };

    // Taken first: the callbacks then leave the members alone, and the dialog lives until its
    // callback returned.
    void CloseAllHere();
    // OpenBox's box, or a parse report's.
    void const* AddBox(char const* message, char const* title, EBoxStyle style, std::function<void()> closed,
                       bool report);
    // Shows the first box unless it shows; one that cannot open ends, and the next one tries.
    // Whether the first box opened.
    bool ShowFirstBox();
    // The box goes from the list, its callback runs, then the next box shows.
    void EndBox(CBox const* box);

    std::shared_ptr<GUI::CPopupMenu> m_Menu;
    // The first shows, the others wait; a list keeps each where its handle points.
    std::list<CBox> m_Boxes;
    Platform::ObjC::Object* m_BoxView = nullptr;
    std::shared_ptr<GUI::CWindow> m_Dialog;
    std::shared_ptr<GUI::Dialogs::CFileDialog> m_FileDialog;
    GUI::COSXThreadInvoker m_Invoker{nullptr, Platform::Locks::ELock::EditorInvokerExecution};
    // Revoked first by the destructor: the windows' callbacks and posted closes then do nothing.
    System::CLivenessToken m_Liveness;
};
}
