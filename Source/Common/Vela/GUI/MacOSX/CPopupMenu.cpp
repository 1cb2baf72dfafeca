/*
 * Shows a native menu at a screen point through a temporary pop-up button cell and hands back the
 * index of the chosen item. Popup blocks while the cell tracks the menu and returns m_Result;
 * ShowAsync starts the menu, returns, and passes m_Result to a callback from OnClosed. Both set
 * m_Result to -1 first and leave it to OnItemSelected to overwrite it. A native item reports its
 * choice to an instance of a run-time class, whose two variables name the menu and the command
 * that takes the index. While an asynchronous menu is open, m_Keep makes it own itself and doubles
 * as the open flag.
 */
#include "Vela/GUI/MacOSX/CPopupMenu.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Menu.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"

#include <cstdint>

namespace Vela::GUI
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Class;
using Platform::ObjC::Object;
using Platform::ObjC::Selector;

char const* const kCallbackMember = "m_callbackMember";
char const* const kMenuMember = "m_hMenuMember";

Selector const s_MenuItemSelected = OSXGUIUtils::GetSelector(Selectors::kMenuItemSelected);

// The pop-up opens over a small frame at the point, its top-left corner there.
int const kPopupFrameSize = 10;

void OnMenuItemSelected(Object* self, Selector, Object* sender)
{
    // Both start as null, so that a lookup that writes nothing ends in the return below.
    void* menu = nullptr;
    void* command = nullptr;
    Platform::ObjC::GetInstanceVariable(self, kMenuMember, menu);
    Platform::ObjC::GetInstanceVariable(self, kCallbackMember, command);
    if (menu == nullptr || command == nullptr)
        return;
    // -1 for an item of another menu, such as a sub-menu sharing this target.
    auto const index = SendNamed<std::int64_t>(static_cast<Object*>(menu), Selectors::kIndexOfItem, sender);
    // A -1 is passed on like an index, so the command has to accept it.
    static_cast<Core::TIArgCommand<int>*>(command)->Execute(static_cast<int>(index));
}
}

CPopupMenu::CPopupMenu()
    : CMenuBase("")
{
}

void CPopupMenu::OnItemSelected(int index)
{
    // An item without a command still counts as chosen. The index is stored after the action, so a
    // nested Popup of this menu inside the action cannot leave its own result behind. The object
    // must therefore outlive the action; in the asynchronous case m_Keep sees to that.
    if (Core::ICommand* const command = GetItemCommand(index))
        command->Execute();
    m_Result = index;
}

int CPopupMenu::Popup(IWidget* widget, Core::C2DPoint const& screenPoint)
{
    return PopupInNativeView(widget != nullptr ? widget->GetNativeView() : nullptr, screenPoint);
}

Platform::ObjC::Rect CPopupMenu::GetFrameAt(Platform::ObjC::Object* view, Core::C2DPoint const& screenPoint)
{
    // ScreenPointToView converts in place, so it works on a copy.
    Core::C2DPoint viewPoint = screenPoint;
    OSXGUIUtils::ScreenPointToView(view, viewPoint);
    return OSXGUIUtils::ToCocoaViewRect(
        Core::C2DRectangle(viewPoint.GetX(), viewPoint.GetY(), kPopupFrameSize, kPopupFrameSize), view);
}

Platform::ObjC::Object* CPopupMenu::CreateCell()
{
    // kNo asks for a pop-up, not a pull-down, which would use the first menu item as its title.
    // The title string is released as soon as the cell has been initialised with it.
    Object* const emptyTitle = OSXGUIUtils::ToNSString("");
    Object* const cell =
        SendNamed<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSPopUpButtonCell")),
                           Selectors::kInitTextCellPullsDown, emptyTitle, Platform::ObjC::kNo);
    SendNamed<void>(emptyTitle, Selectors::kRelease);
    // Check marks stay as the framework set them.
    SendNamed<void>(cell, Selectors::kSetAltersStateOfSelectedItem, Platform::ObjC::kNo);
    // Otherwise AppKit would enable and disable the items by its own rules and override the states
    // set on them.
    SendNamed<void>(cell, Selectors::kSetAutoenablesItems, Platform::ObjC::kNo);
    SendNamed<void>(cell, Selectors::kSetMenu, GetNativeMenu());
    // A pop-up opens with its selected item over the frame, so selecting item 0 makes the menu
    // start at the point.
    SendNamed<void>(cell, Selectors::kSelectItemAtIndex, std::int64_t{0});
    return cell;
}

int CPopupMenu::PopupInNativeView(Platform::ObjC::Object* view, Core::C2DPoint const& screenPoint)
{
    // A dismissal writes no result, so without this the previous choice would be answered again.
    m_Result = -1;
    OSXGUIUtils::CAutoreleasePool const pool;
    Platform::ObjC::Rect const frame = GetFrameAt(view, screenPoint);
    Object* const cell = CreateCell();
    // Tracks the menu modally; a choice reaches OnItemSelected before the call returns.
    SendNamed<void>(cell, Selectors::kPerformClickWithFrameInView, frame, view);
    SendNamed<void>(cell, Selectors::kRelease);
    return m_Result;
}

bool CPopupMenu::ShowAsync(std::shared_ptr<CPopupMenu> menu, IWidget* widget, Core::C2DPoint const& screenPoint,
                           std::function<void(int chosen)> onClosed)
{
    return ShowAsyncInNativeView(std::move(menu), widget != nullptr ? widget->GetNativeView() : nullptr, screenPoint,
                                 std::move(onClosed));
}

bool CPopupMenu::ShowAsyncInNativeView(std::shared_ptr<CPopupMenu> menu, Platform::ObjC::Object* view,
                                       Core::C2DPoint const& screenPoint, std::function<void(int chosen)> onClosed)
{
    // IsOpen knows of this menu alone; an opening refused for another reason shows in the answer
    // of BeginPopUpMenu.
    if (menu == nullptr || menu->IsOpen())
        return false;
    // Taken before the pointer is moved into m_Keep, after which menu is empty.
    CPopupMenu& shown = *menu;
    shown.m_Result = -1;
    OSXGUIUtils::CAutoreleasePool const pool;
    Platform::ObjC::Rect const frame = GetFrameAt(view, screenPoint);
    Object* const cell = shown.CreateCell();
    // The item's action reaches OnItemSelected as the menu ends, then the completion runs;
    // m_Keep holds the menu until then.
    Platform::Cocoa::PopUpOpening const opening =
        FindMenuPlace().has_value() ? Platform::Cocoa::PopUpOpening::Keys : Platform::Cocoa::PopUpOpening::Pointer;
    // The completion captures a bare reference, which m_Keep keeps valid once the menu is open. If
    // the opening fails, neither member is set: IsOpen stays false and onClosed is dropped
    // uncalled.
    bool const opened = Platform::Cocoa::BeginPopUpMenu(
        cell, frame, view, [&shown](Object*) { shown.OnClosed(); }, opening);
    SendNamed<void>(cell, Selectors::kRelease);
    if (!opened)
        return false;
    // The completion must not run before both members are set: it would find no callback, and
    // m_Keep, filled afterwards, would leave the menu marked as open.
    shown.m_Keep = std::move(menu);
    shown.m_OnClosed = std::move(onClosed);
    return true;
}

void CPopupMenu::Cancel()
{
    // A menu tracked by Popup is not affected, as m_Keep is empty there.
    if (IsOpen())
        Platform::Cocoa::CancelPopUpMenu(GetNativeMenu());
}

void CPopupMenu::OnClosed()
{
    // Declared first, gone last: the menu may go with it, after the callback returned.
    std::shared_ptr<CPopupMenu> const keep = std::move(m_Keep);
    // With both members moved out before the call, the callback finds IsOpen false and may store a
    // new opening in them.
    std::function<void(int chosen)> const onClosed = std::move(m_OnClosed);
    if (onClosed)
        onClosed(m_Result);
}

Platform::ObjC::Class* CPopupMenu::GetItemTargetClass()
{
    Core::CCharString name;
    name.Attach(OSXGUIUtils::GetUniqueClassName("CPopupMenu_CMenuItemTarget"));
    // The Objective-C runtime takes a class name once per process, so later calls must find the
    // first class and not build it again.
    if (Class* const found = OSXGUIUtils::FindRuntimeClass(name.GetString()))
        return found;
    Class* const built = OSXGUIUtils::AllocateRuntimeClass(name.GetString(), nullptr);
    OSXGUIUtils::AddObjCMethod(built, s_MenuItemSelected, OnMenuItemSelected);
    // Variables can be added only while the class is not yet registered, so this has to stay ahead
    // of RegisterRuntimeClass.
    Platform::ObjC::AddInstanceVariable(built, kCallbackMember, sizeof(void*), 3);
    Platform::ObjC::AddInstanceVariable(built, kMenuMember, sizeof(void*), 3);
    OSXGUIUtils::RegisterRuntimeClass(built);
    return built;
}

Platform::ObjC::Object* CPopupMenu::CreateItemTarget(Core::TIArgCommand<int>* indexCommand,
                                                     Platform::ObjC::Object* menu)
{
    Object* const target = Platform::ObjC::CreateInstance(GetItemTargetClass());
    Platform::ObjC::SetInstanceVariable(target, kCallbackMember, indexCommand);
    SetItemTargetMenu(target, menu);
    return target;
}

void CPopupMenu::SetItemTargetMenu(Platform::ObjC::Object* itemTarget, Platform::ObjC::Object* menu)
{
    // A null menu silences the target: OnMenuItemSelected then returns before it reaches the
    // command.
    Platform::ObjC::SetInstanceVariable(itemTarget, kMenuMember, menu);
}
}
