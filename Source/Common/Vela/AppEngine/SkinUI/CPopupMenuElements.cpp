/*
 * Builds context menus in two steps. While the skin is read, an open POPUP_MENU is remembered in
 * m_CurrentMenu and each MENU_ITEM inside it queues a command; the link pass later runs those
 * commands, which look up actions and parameters and fill the menu. Menus, their popup actions and
 * the check mark listeners are handed to the skin model, so the raw pointers between them rely on
 * the model keeping the menu while they are in use.
 */
#include "Vela/AppEngine/SkinUI/CPopupMenuElements.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CPopupMenuWidget.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/CAction.h"

#include <cassert>
#include <memory>
#include <string>
#include <thread>

namespace Vela::AppEngine
{
namespace
{
// Makes a missing attribute equal to an empty one, so the link step needs only a length test to
// tell whether it was given.
char const* TextOrEmpty(char const* text)
{
    return text != nullptr ? text : "";
}

// Keeps the check mark of one menu item equal to a parameter being on (not 0). The skin model
// owns it and disconnects it before the parameter or the menu goes.
// Thread: GUI. The skin model's parameters change there (its proxies and timers deliver on
// the GUI thread), so the mark is set directly; debug builds stop on another thread.
class CMenuItemCheckListener : public Core::ICommand, public Core::IDisconnect
{
public:
    // Subscribes with its own address, which is why the object must not be copied.
    CMenuItemCheckListener(ModelObjects::CConstParam& param, GUI::IMenu& menu, int index)
        : m_Param(&param)
        , m_Menu(&menu)
        , m_Index(index)
        , m_ValueSubscription(&param.GetValueChangedEventProvider(), this)
    {
    }

    CMenuItemCheckListener(CMenuItemCheckListener const&) = delete;
    CMenuItemCheckListener& operator=(CMenuItemCheckListener const&) = delete;

    // Runs on a change of the value only; the first mark is set by CMenuItemConnect. Any value
    // other than exactly 0 checks the item, so 0.5 and -1 both do.
    void Execute() override
    {
        assert(std::this_thread::get_id() == m_Thread && "a menu's check mark follows its parameter on the GUI thread");
        if (m_Param != nullptr && m_Menu != nullptr)
            m_Menu->SetItemChecked(m_Index, m_Param->GetValue() != 0.0);
    }

    void Disconnect() override
    {
        // The subscription ends before the pointers are cleared, so no new notification is
        // requested for a parameter or menu that is being let go.
        m_ValueSubscription.Reset();
        m_Param = nullptr;
        m_Menu = nullptr;
    }

private:
    ModelObjects::CConstParam* m_Param;
    GUI::IMenu* m_Menu;
    // The index the menu returned when the item was added; the mark goes to whatever item holds
    // that index.
    int m_Index;
    // The thread that linked the skin: the GUI thread.
    std::thread::id const m_Thread = std::this_thread::get_id();
    // Declared last so that the other members, the thread id included, are set before the first
    // notification can arrive, and so that it is destroyed before them.
    Core::CSubscription m_ValueSubscription;
};

// The link step of one MENU_ITEM: adds its item to the menu and, with a checked parameter, the
// listener that keeps its check mark. Run once by the model factory's link pass, in element
// order.
class CMenuItemConnect : public Core::TIReturnCommand<bool>
{
public:
    // Reads its texts at once and keeps no reference to the attributes, because Execute runs only
    // later. The menu and the factory are kept as pointers and must still exist then.
    CMenuItemConnect(Containers::IConstNamedAttributes const& attributes, GUI::IMenu& menu, CSkinModelFactory& factory)
        : m_Name(TextOrEmpty(attributes.GetValue("name")))
        , m_ActionId(TextOrEmpty(attributes.GetValue("action_id")))
        , m_CheckedParamId(TextOrEmpty(attributes.GetValue("checked_param_id")))
        , m_Menu(&menu)
        , m_Factory(&factory)
    {
    }

    // A failed lookup still leaves an entry in the menu. With an unknown "action_id" and a valid
    // "checked_param_id", the placeholder entry is added and gets its check mark, and the answer
    // is false.
    bool Execute() override
    {
        ISkinDynamicObjectsDictionary& dictionary = m_Factory->GetLookupDictionary();
        bool result = true;
        int index = -1;
        // "name" titles the entry only when there is no action identifier.
        if (m_ActionId.GetLength() == 0)
        {
            index = m_Menu->AddItem(m_Name);
        }
        else if (auto* const action = FindModelObject<DataModel::Objects::IConstAction>(dictionary, m_ActionId, true))
        {
            // Titled with the action's own name, not the element's.
            index = m_Menu->AddAction(action, false);
        }
        else
        {
            index = m_Menu->AddItem("Action Not Found");
            result = false;
        }
        if (m_CheckedParamId.GetLength() == 0)
            return result;
        auto* const param = FindModelObject<ModelObjects::CConstParam>(dictionary, m_CheckedParamId, true);
        // An index of -1 stands for no item, so there is nothing to mark; a parameter that was not
        // found fails the step too, though the item stays in the menu.
        if (param == nullptr || index == -1)
            return false;
        auto listener = std::make_unique<CMenuItemCheckListener>(*param, *m_Menu, index);
        // The listener reacts to later changes only, so the current value has to be applied here.
        m_Menu->SetItemChecked(index, param->GetValue() != 0.0);
        // The model takes over the listener, which has to outlive this command to keep the mark up
        // to date.
        m_Factory->GetModel().AddDisconnect(listener.release(), true);
        return result;
    }

private:
    Core::CCharString m_Name;
    Core::CCharString m_ActionId;
    Core::CCharString m_CheckedParamId;
    GUI::IMenu* m_Menu;
    CSkinModelFactory* m_Factory;
};
}

CPopupMenuElements::CPopupMenuElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

void CPopupMenuElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, "POPUP_MENU", &CPopupMenuElements::OpenPopupMenu, *this);
    AddCloseElementHandler(parser, "POPUP_MENU", &CPopupMenuElements::ClosePopupMenu, *this);
    AddElementHandler(parser, "MENU_ITEM", &CPopupMenuElements::OpenMenuItem, *this);
    AddCloseElementHandler(parser, "MENU_ITEM", &CPopupMenuElements::CloseMenuItem, *this);
}

void CPopupMenuElements::RegisterPreParseHandlers()
{
    AddElementHandler(m_Handler->GetParser(), "MENU_ITEM", &CPopupMenuElements::DeclareMenuItemReferences, *this);
}

bool CPopupMenuElements::OpenPopupMenu(Containers::IConstNamedAttributes const& attributes)
{
    CSkinModelFactory& factory = m_Handler->GetModelFactory();
    // Returns before m_CurrentMenu is touched, so the outer menu stays the open one.
    if (m_CurrentMenu != nullptr)
    {
        factory.LogMessage(Core::IMessageLog::kError, "Cannot instantiate a popup menu within another");
        return false;
    }
    auto owned = std::make_unique<CPopupMenuWidget>();
    // The reference is taken before release() empties the unique_ptr; the calls below use it while
    // the model owns the widget.
    CPopupMenuWidget& widget = *owned;
    m_CurrentMenu = &widget.GetMenu();
    ISkinModel& model = factory.GetModel();
    model.AddDisconnect(owned.release(), true);
    m_Handler->OpenChild(widget);
    char const* const identifier = attributes.GetValue("id");
    // Without an identifier no action can be named, but the menu stays open and still accepts
    // items.
    if (identifier == nullptr || *identifier == '\0')
        return true;
    // An "id" of "tools" gives the action "tools.Popup". It is created only if the reference table
    // has flags for that name, so an unused action is never added to the model.
    std::string const name = std::string(identifier) + ".Popup";
    if (factory.GetReferences().GetReferenceFlags(name.c_str()) == 0)
        return true;
    // The command holds the widget's plain address, which stays usable because the model was given
    // the widget above.
    auto action = std::make_unique<DataModel::Objects::CAction>(
        new Core::TCommand<CPopupMenuWidget>(&CPopupMenuWidget::Popup, &widget), true);
    action->GetWritableInfo().SetName(TextOrEmpty(attributes.GetValue("name")));
    model.AddAction(name.c_str(), action.release(), true);
    return true;
}

bool CPopupMenuElements::ClosePopupMenu()
{
    // Only the pointer is dropped. The widget stays with the model, where the queued items will
    // still need its menu.
    m_CurrentMenu = nullptr;
    return true;
}

bool CPopupMenuElements::OpenMenuItem(Containers::IConstNamedAttributes const& attributes)
{
    CSkinModelFactory& factory = m_Handler->GetModelFactory();
    if (m_CurrentMenu == nullptr)
    {
        factory.LogMessage(Core::IMessageLog::kError, "Cannot instantiate a menu item outside of a menu");
        return false;
    }
    // The menu is passed now because m_CurrentMenu is cleared when the element closes, before the
    // queued command uses it.
    factory.AddLinkCommand(std::make_unique<CMenuItemConnect>(attributes, *m_CurrentMenu, factory));
    return true;
}

bool CPopupMenuElements::DeclareMenuItemReferences(Containers::IConstNamedAttributes const& attributes)
{
    CSkinModelFactory& factory = m_Handler->GetModelFactory();
    factory.AddReferencedId(attributes, "action_id");
    factory.AddReferencedId(attributes, "action");
    factory.AddReferencedId(attributes, "checked_param_id");
    return true;
}
}
