#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/IMenu.h"

#include <memory>
#include <vector>

namespace Vela::GUI
{
// IMenu over an NSMenu: one record per action or sub-menu item, and the chosen item's index
// from the menu's item target to OnItemSelected, which the concrete menus give a meaning.
// Thread: GUI.
class CMenuBase : public virtual IMenu
{
public:
    // An action or sub-menu item, owned by its menu.
    class CItemData
    {
    public:
        CItemData(DataModel::Objects::IConstAction* action, bool actionOwned, IMenu* subMenu, bool subMenuOwned,
                  int index, CMenuBase* owner);

        // Follows the action's enabled state onto the native item.
        void OnActionEnableChanged();

        Core::TOwnership<DataModel::Objects::IConstAction> m_Action;
        Core::TOwnership<IMenu> m_SubMenu;
        Core::TCommand<CItemData> m_EnableCommand;
        int m_Index;
        CMenuBase* m_Owner;
        // On the action's enable event; ends before an owned action goes.
        Core::CSubscription m_EnableSubscription;
    };

    explicit CMenuBase(char const* title);
    ~CMenuBase() override;

    char const* GetTitle() const override;
    int AddAction(DataModel::Objects::IConstAction* action, bool owned) override;
    int AddItem(char const* title) override;
    int AddSeparator() override;
    int AddSubMenu(IMenu* subMenu, bool owned) override;
    void RemoveAllItems(bool recursive) override;
    void SetItemChecked(int index, bool on) override;
    void SetItemEnabled(int index, bool enabled) override;
    Platform::ObjC::Object* GetNativeMenu() const override;

    // The item at the index was chosen; an index without a record (a removed item) is chosen
    // too.
    virtual void OnItemSelected(int index) = 0;

    // The record's action; null past the end, for plain items, separators and sub-menus.
    Core::ICommand* GetItemCommand(int index) const;

    CMenuBase(CMenuBase const&) = delete;
    CMenuBase& operator=(CMenuBase const&) = delete;

private:
    int AddTargetedItem(char const* title);

    Platform::ObjC::Object* m_NativeMenu = nullptr;
    Core::TArgCommand<CMenuBase, int> m_IndexCommand;
    Platform::ObjC::Object* m_ItemTarget = nullptr;
    std::vector<std::unique_ptr<CItemData>> m_Items;
};
}
