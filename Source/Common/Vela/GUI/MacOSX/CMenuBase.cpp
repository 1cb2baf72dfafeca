/*
 * Builds an NSMenu and keeps a parallel list with one entry per added item: a record for actions
 * and sub-menus, null for plain items and separators. A choice travels from the native item to the
 * shared item target, through the index command and on to OnItemSelected, where a concrete menu
 * can look up the action by index. In the other direction, a record's subscription carries its
 * action's enabled state to the native item.
 */
#include "Vela/GUI/MacOSX/CMenuBase.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Menu.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include <cassert>
#include <cstdint>

namespace Vela::GUI
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;

// A new NSString of the text for one message, released after it.
class CTemporaryString
{
public:
    explicit CTemporaryString(char const* text)
        : m_String(OSXGUIUtils::ToNSString(text))
    {
    }
    ~CTemporaryString() { SendNamed<void>(m_String, Selectors::kRelease); }
    Object* Get() const { return m_String; }

    // A copy would release the same string a second time.
    CTemporaryString(CTemporaryString const&) = delete;
    CTemporaryString& operator=(CTemporaryString const&) = delete;

private:
    Object* m_String;
};

Object* AddNativeItem(Object* menu, char const* title, Platform::ObjC::Selector action)
{
    CTemporaryString const nativeTitle(title);
    CTemporaryString const keyEquivalent("");
    // The menu retains the new item, and the item copies its strings, so both temporaries may go
    // on return.
    return SendNamed<Object*>(menu, Selectors::kAddItemWithTitleActionKeyEquivalent, nativeTitle.Get(), action,
                              keyEquivalent.Get());
}
}

// The subscription comes last because it takes the address of the command, which must exist by
// then. Without an action it gets a null provider, so a sub-menu record follows nothing.
CMenuBase::CItemData::CItemData(DataModel::Objects::IConstAction* action, bool actionOwned, IMenu* subMenu,
                                bool subMenuOwned, int index, CMenuBase* owner)
    : m_Action(action, actionOwned)
    , m_SubMenu(subMenu, subMenuOwned)
    , m_EnableCommand(&CItemData::OnActionEnableChanged, this)
    , m_Index(index)
    , m_Owner(owner)
    , m_EnableSubscription(action != nullptr ? &action->GetEnableChangedEventProvider() : nullptr, &m_EnableCommand)
{
}

void CMenuBase::CItemData::OnActionEnableChanged()
{
    // Reached only through the subscription, which is made on a provider only for a non-null
    // action; hence no null check.
    m_Owner->SetItemEnabled(m_Index, m_Action.GetPointer()->IsEnabled());
}

// The command holds a pointer to a virtual method, so a choice reaches the derived menu's
// OnItemSelected.
CMenuBase::CMenuBase(char const* title)
    : m_IndexCommand(&CMenuBase::OnItemSelected, this)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    m_NativeMenu =
        SendNamed<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSMenu")), Selectors::kInit);
    // Items keep the enabled state the framework gives them.
    SendNamed<void>(m_NativeMenu, Selectors::kSetAutoenablesItems, Platform::ObjC::kNo);
    m_ItemTarget = CPopupMenu::CreateItemTarget(&m_IndexCommand, m_NativeMenu);
    CTemporaryString const nativeTitle(title);
    SendNamed<void>(m_NativeMenu, Selectors::kSetTitle, nativeTitle.Get());
}

CMenuBase::~CMenuBase()
{
    // Ends the enable subscriptions while the native menu still exists, since their handler sends
    // messages to it. Called from a destructor, this runs this class's own version, not an
    // override.
    RemoveAllItems(false);
    SendNamed<void>(m_NativeMenu, Selectors::kRelease);
    SendNamed<void>(m_ItemTarget, Selectors::kRelease);
}

char const* CMenuBase::GetTitle() const
{
    return SendNamed<char const*>(SendNamed<Object*>(m_NativeMenu, Selectors::kTitle), Selectors::kUTF8String);
}

int CMenuBase::AddTargetedItem(char const* title)
{
    Object* const item = AddNativeItem(m_NativeMenu, title, OSXGUIUtils::GetSelector(Selectors::kMenuItemSelected));
    SendNamed<void>(item, Selectors::kSetTarget, m_ItemTarget);
    // The null entry keeps later indices in step: an action, a separator and another action get 0,
    // 1 and 2.
    m_Items.push_back(nullptr);
    return static_cast<int>(m_Items.size()) - 1;
}

int CMenuBase::AddItem(char const* title)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    return AddTargetedItem(title);
}

int CMenuBase::AddSeparator()
{
    // The separator item is autoreleased, which needs a pool outside a run-loop pass too.
    OSXGUIUtils::CAutoreleasePool const pool;
    SendNamed<void>(m_NativeMenu, Selectors::kAddItem, Platform::Cocoa::GetSeparatorItem());
    m_Items.push_back(nullptr);
    return static_cast<int>(m_Items.size()) - 1;
}

int CMenuBase::AddAction(DataModel::Objects::IConstAction* action, bool owned)
{
    assert(action != nullptr && "a menu action item needs an action");
    OSXGUIUtils::CAutoreleasePool const pool;
    int const index = AddTargetedItem(action->GetInfo().GetName());
    // The record needs the index, so the native item is added first and the record then replaces
    // its null entry.
    m_Items[static_cast<std::size_t>(index)] = std::make_unique<CItemData>(action, owned, nullptr, false, index, this);
    // The subscription reports only later changes, so the state at the start is copied here.
    SetItemEnabled(index, action->IsEnabled());
    return index;
}

int CMenuBase::AddSubMenu(IMenu* subMenu, bool owned)
{
    // The sub-menu's title lives in a pool, which a menu built outside a run-loop pass lacks.
    OSXGUIUtils::CAutoreleasePool const pool;
    // No action selector and no target: choosing this item opens the sub-menu and never reaches
    // OnItemSelected.
    Object* const item = AddNativeItem(m_NativeMenu, subMenu->GetTitle(), nullptr);
    SendNamed<void>(m_NativeMenu, Selectors::kSetSubmenuForItem, subMenu->GetNativeMenu(), item);
    int const index = static_cast<int>(m_Items.size());
    m_Items.push_back(std::make_unique<CItemData>(nullptr, false, subMenu, owned, index, this));
    return index;
}

void CMenuBase::RemoveAllItems(bool recursive)
{
    for (std::unique_ptr<CItemData>& record : m_Items)
    {
        if (record == nullptr)
            continue;
        // Must come before the reset, which deletes an owned sub-menu. A sub-menu that is not
        // owned keeps its records unless the call is recursive.
        if (recursive && record->m_SubMenu.GetPointer() != nullptr)
            record->m_SubMenu.GetPointer()->RemoveAllItems(true);
        record.reset();
    }
    m_Items.clear();
}

void CMenuBase::SetItemChecked(int index, bool on)
{
    // Cocoa takes the index as a 64-bit NSInteger, so the int is widened before it is sent.
    Object* const item = SendNamed<Object*>(m_NativeMenu, Selectors::kItemAtIndex, std::int64_t{index});
    SendNamed<void>(item, Selectors::kSetState,
                    on ? Platform::Cocoa::NSControlStateValueOn : Platform::Cocoa::NSControlStateValueOff);
}

void CMenuBase::SetItemEnabled(int index, bool enabled)
{
    Object* const item = SendNamed<Object*>(m_NativeMenu, Selectors::kItemAtIndex, std::int64_t{index});
    SendNamed<void>(item, Selectors::kSetEnabled, enabled ? Platform::ObjC::kYes : Platform::ObjC::kNo);
}

Platform::ObjC::Object* CMenuBase::GetNativeMenu() const
{
    return m_NativeMenu;
}

Core::ICommand* CMenuBase::GetItemCommand(int index) const
{
    // The range is tested before the entry is read: with three items, index 3 stops at the size
    // test. A sub-menu's record passes all the tests and gives its null action.
    if (index < 0 || static_cast<std::size_t>(index) >= m_Items.size() ||
        m_Items[static_cast<std::size_t>(index)] == nullptr)
        return nullptr;
    return m_Items[static_cast<std::size_t>(index)]->m_Action.GetPointer();
}
}
