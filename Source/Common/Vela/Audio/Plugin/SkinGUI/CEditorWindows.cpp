#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"

#include "Platform/Cocoa/Foundation.h"
#include "Vela/Core/TCommand.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/GUI/MacOSX/CWindow.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileDialog.h"

#include <utility>

namespace Vela::Audio::Plugin
{
CEditorWindows::~CEditorWindows()
{
    m_Liveness.Revoke();
    CloseAllHere();
}

void CEditorWindows::BindToCurrentThread()
{
    m_Invoker.SetThread(Platform::Cocoa::GetCurrentThread());
}

void CEditorWindows::ShowMenu(std::shared_ptr<GUI::CPopupMenu> menu, GUI::IWidget* widget,
                              Core::C2DPoint const& screenPoint)
{
    if (m_Menu != nullptr)
        return;
    GUI::CPopupMenu* const shown = menu.get();
    m_Menu = menu;
    auto const closed = [this, shown, alive = m_Liveness.Watch()](int)
    {
        if (System::CLivenessToken::IsAlive(alive) && m_Menu.get() == shown)
            m_Menu.reset();
    };
    if (!GUI::CPopupMenu::ShowAsync(std::move(menu), widget, screenPoint, closed))
        m_Menu.reset();
}

Platform::ObjC::Object* CEditorWindows::OpenBox(Platform::ObjC::Object* view, char const* message, char const* title,
                                                bool error, std::function<void()> closed)
{
    if (m_Box != nullptr)
    {
        if (closed)
            closed();
        return nullptr;
    }
    auto ended = [this, closed = std::move(closed), alive = m_Liveness.Watch()]
    {
        if (!System::CLivenessToken::IsAlive(alive))
            return;
        m_Box = nullptr;
        if (closed)
            closed();
    };
    Platform::ObjC::Object* const box = error ? GUI::BeginErrorMessageBox(view, message, title, std::move(ended))
                                              : GUI::BeginInformationMessageBox(view, message, title, std::move(ended));
    // A box that could not open ran its callback already, which may have opened another.
    if (box != nullptr)
        m_Box = box;
    return box;
}

bool CEditorWindows::KeepDialog(std::shared_ptr<GUI::CWindow> dialog)
{
    if (m_Dialog != nullptr)
        return false;
    m_Dialog = std::move(dialog);
    return true;
}

std::shared_ptr<GUI::CWindow> CEditorWindows::TakeDialog(GUI::CWindow const* dialog)
{
    return m_Dialog.get() == dialog ? std::move(m_Dialog) : nullptr;
}

bool CEditorWindows::BeginFileDialog(std::shared_ptr<GUI::Dialogs::CFileDialog> dialog,
                                     std::function<void(Core::CCharString const& path)> ended)
{
    if (m_FileDialog != nullptr)
        return false;
    GUI::Dialogs::CFileDialog* const shown = dialog.get();
    m_FileDialog = std::move(dialog);
    auto const onEnded =
        [this, shown, ended = std::move(ended), alive = m_Liveness.Watch()](Core::CCharString const& path)
    {
        if (!System::CLivenessToken::IsAlive(alive))
            return;
        // Holds the dialog until ended returned.
        std::shared_ptr<GUI::Dialogs::CFileDialog> const keep =
            m_FileDialog.get() == shown ? std::move(m_FileDialog) : nullptr;
        ended(path);
    };
    if (shown->Begin(onEnded))
        return true;
    m_FileDialog.reset();
    return false;
}

void CEditorWindows::Close(void const* window)
{
    if (window == nullptr)
        return;
    if (window == m_Box)
        GUI::CloseMessageBox(std::exchange(m_Box, nullptr));
    else if (m_FileDialog != nullptr && window == m_FileDialog.get())
        if (std::shared_ptr<GUI::Dialogs::CFileDialog> const dialog = std::move(m_FileDialog))
            dialog->End();
}

void CEditorWindows::CloseAll()
{
    Platform::ObjC::Object* const thread = m_Invoker.GetThread();
    if (thread != nullptr && thread != Platform::Cocoa::GetCurrentThread() &&
        m_Invoker.Post(new System::TGuardedCommand<CEditorWindows>(
                           m_Liveness.Watch(), Core::TCommand<CEditorWindows>(&CEditorWindows::CloseAll, this)),
                       true))
        return;
    CloseAllHere();
}

bool CEditorWindows::Post(Core::ICommand* command)
{
    return m_Invoker.Post(command, true);
}

void CEditorWindows::CloseAllHere()
{
    if (std::shared_ptr<GUI::CPopupMenu> const menu = std::move(m_Menu))
        menu->Cancel();
    if (Platform::ObjC::Object* const box = std::exchange(m_Box, nullptr))
        GUI::CloseMessageBox(box);
    if (std::shared_ptr<GUI::CWindow> const dialog = std::move(m_Dialog))
        dialog->EndModal();
    if (std::shared_ptr<GUI::Dialogs::CFileDialog> const dialog = std::move(m_FileDialog))
        dialog->End();
}
}
