#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"

#include <memory>
#include <vector>

namespace Vela::GUI
{
class IButton;

// Which push button of a window is its default button: the one set explicitly, and then the
// registered button that last gained or lost the keyboard focus. Each window owns one; its
// native side applies the current default again when it creates its native window. The
// buttons are not owned: the manager follows their deletion, so a deleted button is neither
// registered nor the default any more.
// Thread: GUI.
class CDefaultButtonManager
{
public:
    CDefaultButtonManager() = default;
    // Lets go of every button's events.
    virtual ~CDefaultButtonManager() = default;

    // Null before the first default and after a default was cleared or deleted.
    IButton* GetDefaultButton() const { return m_Default; }
    // Follows the button's focus: each focus change makes it the default. No duplicate check:
    // register each button once, or through SetDefaultButton.
    void RegisterButton(IButton& button);
    // Registers an unregistered button, takes the role from the current default, then gives it
    // to the button (also when it already holds it). Null only forgets the current default,
    // which keeps its native state.
    void SetDefaultButton(IButton* button);
    // Stops following every registered button; a living default stays the default.
    void RemoveAllButtons();

    CDefaultButtonManager(CDefaultButtonManager const&) = delete;
    CDefaultButtonManager& operator=(CDefaultButtonManager const&) = delete;

private:
    // Calls the manager back with its button: on each focus change of the button, the
    // button becomes the default; as it is deleted, it is unregistered.
    class CButtonCommand : public Vela::Core::ICommand
    {
    public:
        using CMember = void (CDefaultButtonManager::*)(IButton* button);

        CButtonCommand(CDefaultButtonManager& manager, IButton& button, CMember member)
            : m_Manager(manager)
            , m_Button(button)
            , m_Member(member)
        {
        }
        void Execute() override { (m_Manager.*m_Member)(&m_Button); }

    private:
        CDefaultButtonManager& m_Manager;
        IButton& m_Button;
        CMember m_Member;
    };

    // The subscriptions keep the events as they were at registration: a button being deleted
    // has lost its own interfaces when its widget root announces the deletion. A record that
    // goes ends them.
    struct CRecord
    {
        IButton* m_Button = nullptr;
        std::unique_ptr<CButtonCommand> m_FocusCommand;
        std::unique_ptr<CButtonCommand> m_DeletingCommand;
        Vela::Core::CSubscription m_FocusSubscription;
        Vela::Core::CSubscription m_DeletingSubscription;
    };

    bool IsRegistered(IButton const* button) const;
    // Drops the button's record and its subscriptions; nothing for an unregistered button.
    void Unregister(IButton* button);
    // Follows the deletion of the default, registered or not.
    void WatchDefault(IButton* button);
    void OnDefaultDeleting();

    IButton* m_Default = nullptr;
    Vela::Core::TCommand<CDefaultButtonManager> m_DefaultDeletingCommand{&CDefaultButtonManager::OnDefaultDeleting,
                                                                         this};
    Vela::Core::CSubscription m_DefaultDeletingSubscription;
    std::vector<CRecord> m_Buttons;
};
}
