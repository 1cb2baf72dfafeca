#include "Vela/Audio/Plugin/SkinGUI/CMIDIAutomSetupCommand.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"

namespace Vela::Audio::Plugin
{
namespace
{
// The menu's items, in their order.
enum EItem : int
{
    kLearnItem = 0,
    kUnlearnItem = 1,
    kAutomationItem = 2,
    kSettingsItem = 3,
};
}

using CCommand = CAudioPluginSkinGUI::CMIDIAutomSetupCommand;

CCommand::CMIDIAutomSetupCommand(GUI::IWidget& widget, System::CCriticalSection& editorLock, IMIDICCSetting& setting,
                                 IConstMIDICCMessage const& message, DataModel::Objects::IConstParamInfo const& param,
                                 Core::ICapture& skinCapture, Core::TIValue<bool>* useDefault,
                                 bool automationSwitchable, Core::ICommand& modelChangeRelay)
    : m_Widget(widget)
    , m_EditorLock(editorLock)
    , m_Setting(setting)
    , m_Message(message)
    , m_Param(param)
    , m_SkinCapture(skinCapture)
    , m_UseDefault(useDefault)
    , m_AutomationSwitchable(automationSwitchable)
    , m_ModelChangeRelay(modelChangeRelay)
{
    m_SettingChanged.Subscribe(&m_Setting.GetChangedEventProvider(), &m_ModelChangeRelay);
    if (m_UseDefault != nullptr)
        m_UseDefaultChanged.Subscribe(&m_UseDefault->GetValueChangedEventProvider(), &m_ModelChangeRelay);
}

CCommand::~CMIDIAutomSetupCommand()
{
    m_Liveness.Revoke();
    // Its callback finds the command gone.
    if (m_Menu != nullptr)
        m_Menu->Cancel();
    // The dialog's teardown must not reach a command that is going.
    m_DialogChanged.Reset();
    m_Learner.reset();
    m_Dialog.reset();
}

void CCommand::Execute()
{
    if (m_Menu != nullptr && m_Menu->IsOpen())
        return;
    Core::C2DPoint const mouse = GUI::GetMenuScreenPosition();
    auto const menu = std::make_shared<GUI::CPopupMenu>();
    {
        Core::CAutoLock const lock(&m_EditorLock);
        m_SkinCapture.BeginCapture();
        menu->AddItem("MIDI Learn");
        menu->AddItem("MIDI Unlearn");
        menu->AddItem("Enable Automation");
        menu->AddItem("Settings...");
        menu->SetItemChecked(kLearnItem, m_Learner != nullptr);
        menu->SetItemChecked(kAutomationItem, m_Setting.IsAutomationEnabled());
        menu->SetItemEnabled(kAutomationItem, m_AutomationSwitchable);
    }
    // A connection made from another thread meanwhile deletes the command with the built
    // skin, whose gesture goes with it: the callback keeps what it needs before it knows
    // whether the command still lives. The skin's data is the editor's and outlives it.
    System::CCriticalSection& editorLock = m_EditorLock;
    Core::ICapture& skinCapture = m_SkinCapture;
    auto const closed = [this, &editorLock, &skinCapture, mouse, alive = m_Liveness.Watch()](int chosen)
    {
        {
            Core::CAutoLock const lock(&editorLock);
            if (!System::CLivenessToken::IsAlive(alive))
                return;
            OnMenuClosed(chosen, mouse);
        }
        // The gesture's end takes the undo snapshot, whose state write takes the engine's state
        // lock: after the editor lock is let go (order: Source/LOCKS.md).
        skinCapture.EndCapture();
    };
    m_Menu = menu;
    if (GUI::CPopupMenu::ShowAsync(menu, &m_Widget, mouse, closed))
        return;
    m_Menu.reset();
    m_SkinCapture.EndCapture();
}

void CCommand::OnMenuClosed(int chosen, Core::C2DPoint const& mouse)
{
    m_Menu.reset();
    switch (chosen)
    {
    case kLearnItem:
        ToggleLearning();
        break;
    case kUnlearnItem:
        Unlearn();
        break;
    case kAutomationItem:
        ToggleAutomation();
        break;
    case kSettingsItem:
        OpenDialog(mouse);
        break;
    default:
        break;
    }
}

void CCommand::ToggleLearning()
{
    if (m_Learner != nullptr)
    {
        // The setting keeps what was learnt.
        m_Learner.reset();
        return;
    }
    // The choice itself switches MIDI on, in the menu's gesture: the host and the undo history
    // see the control on MIDI at once, and each controller learnt is an edit of its own, whose
    // undo step holds its channel and number, so that Redo gives it back.
    m_Learner = std::make_unique<CMIDILearner>(m_Message, m_Setting, false, &m_SkinCapture);
    m_Learner->SetEnabled(true);
    ClearUseDefault();
    m_Setting.SetMIDIEnabled(true);
}

void CCommand::Unlearn()
{
    m_Learner.reset();
    m_Setting.SetMIDIEnabled(false);
}

void CCommand::ToggleAutomation()
{
    ClearUseDefault();
    m_Setting.SetAutomationEnabled(!m_Setting.IsAutomationEnabled());
}

void CCommand::OpenDialog(Core::C2DPoint const& position)
{
    if (m_Dialog == nullptr)
    {
        m_Dialog = std::make_unique<CGUIControlSetupDialog>(m_Setting, m_Message, m_Param, m_SkinCapture,
                                                            m_AutomationSwitchable);
        m_DialogChanged.Subscribe(&m_Dialog->GetEditEvent(), &m_DialogChangeCommand);
    }
    if (!m_Dialog->IsCreated())
    {
        m_Dialog->Show(false);
        m_Dialog->CreateInWidget(m_Widget);
    }
    m_Dialog->BringToFront();
    m_Dialog->SetPosition(position);
    m_Dialog->Show(true);
}

void CCommand::OnDialogChanged()
{
    if (m_UseDefault == nullptr)
        return;
    m_SkinCapture.BeginCapture();
    m_UseDefault->SetValue(false);
    m_SkinCapture.EndCapture();
}

void CCommand::ClearUseDefault()
{
    if (m_UseDefault != nullptr)
        m_UseDefault->SetValue(false);
}
}
