#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/GUILock.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/Core/TCommand.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/GUI/MacOSX/CWindow.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileDialog.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Vela::Audio::Plugin
{
CEditorWindows::~CEditorWindows()
{
    m_Liveness.Revoke();
    // Destroyed on a host's thread (an effect closed there), a close posted to the GUI thread may
    // be running there: it ends before this one begins, and none runs later.
    m_Invoker.Stop();
    CloseAllHere();
    SetBoxView(nullptr);
}

void CEditorWindows::SetBoxView(Platform::ObjC::Object* view)
{
    if (view != nullptr)
        Platform::ObjC::Send<Platform::ObjC::Object*>(view, Platform::ObjC::RegisterSelector("retain"));
    if (m_BoxView != nullptr)
        Platform::ObjC::Send<void>(m_BoxView, Platform::ObjC::RegisterSelector("release"));
    m_BoxView = view;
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

void const* CEditorWindows::OpenBox(char const* message, char const* title, EBoxStyle style,
                                    std::function<void()> closed)
{
    return AddBox(message, title, style, std::move(closed), false);
}

void CEditorWindows::ShowErrorMessageBox(GUI::IWidget*, char const* message, char const* title)
{
    AddBox(message, title, EBoxStyle::Error, {}, true);
}

void CEditorWindows::ShowWarningMessageBox(GUI::IWidget*, char const* message, char const* title)
{
    AddBox(message, title, EBoxStyle::Warning, {}, true);
}

void CEditorWindows::ShowInformationMessageBox(GUI::IWidget*, char const* message, char const* title)
{
    AddBox(message, title, EBoxStyle::Information, {}, true);
}

void const* CEditorWindows::AddBox(char const* message, char const* title, EBoxStyle style,
                                   std::function<void()> closed, bool report)
{
    CBox& box = m_Boxes.emplace_back();
    box.m_Message = message != nullptr ? message : "";
    box.m_Title = title != nullptr ? title : "";
    box.m_Style = style;
    box.m_Closed = std::move(closed);
    box.m_Report = report;
    if (m_Boxes.size() > 1)
        return &box;
    return ShowFirstBox() ? &box : nullptr;
}

bool CEditorWindows::ShowFirstBox()
{
    if (m_Boxes.empty() || m_Boxes.front().m_Shown != nullptr)
        return false;
    CBox& box = m_Boxes.front();
    auto ended = [this, shown = &box, alive = m_Liveness.Watch()]
    {
        if (System::CLivenessToken::IsAlive(alive))
            EndBox(shown);
    };
    auto* const begin = box.m_Style == EBoxStyle::Error     ? &GUI::BeginErrorMessageBox
                        : box.m_Style == EBoxStyle::Warning ? &GUI::BeginWarningMessageBox
                                                            : &GUI::BeginInformationMessageBox;
    // A box's window is named by its headline; a parse report's keeps the product's name, as
    // the skin's own boxes do.
    char const* const windowTitle = box.m_Report ? nullptr : box.m_Title.c_str();
    Platform::ObjC::Object* const opened =
        begin(m_BoxView, box.m_Message.c_str(), box.m_Title.c_str(), windowTitle, std::move(ended));
    // A box that could not open ended inside the call: the box is gone then.
    if (opened == nullptr)
        return false;
    box.m_Shown = opened;
    return true;
}

void CEditorWindows::EndBox(CBox const* box)
{
    auto const found = std::find_if(m_Boxes.begin(), m_Boxes.end(), [box](CBox const& each) { return &each == box; });
    if (found == m_Boxes.end())
        return;
    std::function<void()> const closed = std::move(found->m_Closed);
    m_Boxes.erase(found);
    if (closed)
        closed();
    ShowFirstBox();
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
    // Over this editor, holding it alone: the editor opened last may be another effect's.
    shown->SetParentWindow(GUI::OSXGUIUtils::GetViewWindow(m_BoxView));
    if (shown->Begin(onEnded))
        return true;
    m_FileDialog.reset();
    return false;
}

void CEditorWindows::Close(void const* window)
{
    if (window == nullptr)
        return;
    for (CBox const& box : m_Boxes)
    {
        if (&box != window)
            continue;
        // A shown box ends through its own callback, inside the call.
        if (box.m_Shown != nullptr)
            GUI::CloseMessageBox(box.m_Shown);
        else
            EndBox(&box);
        return;
    }
    if (m_FileDialog != nullptr && window == m_FileDialog.get())
        if (std::shared_ptr<GUI::Dialogs::CFileDialog> const dialog = std::move(m_FileDialog))
            dialog->End();
}

void CEditorWindows::CloseReports()
{
    std::vector<void const*> reports;
    for (CBox const& box : m_Boxes)
        if (box.m_Report)
            reports.push_back(&box);
    // The waiting ones first, so that none shows on its way out as the shown one ends.
    for (auto report = reports.rbegin(); report != reports.rend(); ++report)
        Close(*report);
}

void CEditorWindows::CloseAll()
{
    // A thread that holds the GUI lock (an effect's close on a host thread) may run the GUI code
    // and closes them in place; any other posts, and never waits for the pass.
    Platform::ObjC::Object* const thread = m_Invoker.GetThread();
    if (thread != nullptr && thread != Platform::Cocoa::GetCurrentThread() &&
        !Platform::Cocoa::CGUILock::IsHeldByCurrentThread() &&
        System::PostGuarded(m_Invoker, m_Liveness, *this, &CEditorWindows::CloseAll))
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
    // The shown box's own callback finds it gone; the callbacks run here, while this lives.
    std::list<CBox> const boxes = std::move(m_Boxes);
    m_Boxes.clear();
    for (CBox const& box : boxes)
    {
        if (box.m_Shown != nullptr)
            GUI::CloseMessageBox(box.m_Shown);
        if (box.m_Closed && m_Liveness.IsAlive())
            box.m_Closed();
    }
    if (std::shared_ptr<GUI::CWindow> const dialog = std::move(m_Dialog))
        dialog->EndModal();
    if (std::shared_ptr<GUI::Dialogs::CFileDialog> const dialog = std::move(m_FileDialog))
        dialog->End();
}
}
