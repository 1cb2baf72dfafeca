#pragma once

#include "Vela/Audio/Plugin/CMIDILearner.h"
#include "Vela/Audio/Plugin/IMIDICCMessage.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Audio/Plugin/SkinGUI/CGUIControlSetupDialog.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/ICapture.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIValue.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CLivenessToken.h"

#include <memory>

namespace Vela::Audio::Plugin
{
// The MIDI and automation menu of one control, behind the skin's action "Show_dsp.input<i>_
// ControlSetup" or "Show_dsp.output<i>_ControlSetup": "MIDI Learn" (ticked while learning),
// "MIDI Unlearn", "Enable Automation" (ticked while the host may automate the parameter;
// enabled for output parameters only) and "Settings...", which opens the control's set-up
// dialog where the menu opened. The whole menu is one gesture of the skin (starting to learn
// switches the control's MIDI on in it), and so is each controller that learning takes (an undo
// step of its own). Learning, switching automation and every edit begun in the dialog make the
// preset keep its own MIDI settings (the use-default flag goes off); stopping learning and
// opening the dialog do not.
// The skin build (CSkinBuilder) makes one per referenced action, owned by the action, which it
// keeps with the built skin. The command relays every change of the setting and of the
// use-default flag to the skin window's plug-in-model commands until it goes. The widget, the setting, the
// message, the description, the capture, the flag, the relay and the editor lock are borrowed
// and outlive it.
// Thread: GUI. The menu returns at once and answers on a later run-loop pass; the command is
// deleted under the editor lock, from any thread, and an open menu closes with it.
class CAudioPluginSkinGUI::CMIDIAutomSetupCommand : public Core::ICommand
{
public:
    // widget: the skin window, over which the menu opens and whose window owns the dialog;
    // message: the GUI's timer proxy of the last CC message; param: the parameter's full
    // description; useDefault: the preset's use-the-global-settings flag of the setting's
    // direction, or null; automationSwitchable: an output parameter's command. Subscribes the
    // relay to the setting's and the flag's change events.
    CMIDIAutomSetupCommand(GUI::IWidget& widget, System::CCriticalSection& editorLock, IMIDICCSetting& setting,
                           IConstMIDICCMessage const& message, DataModel::Objects::IConstParamInfo const& param,
                           Core::ICapture& skinCapture, Core::TIValue<bool>* useDefault, bool automationSwitchable,
                           Core::ICommand& modelChangeRelay);
    // Thread: any, under the editor lock. Ends learning, closes and deletes the dialog and
    // unsubscribes the relay.
    ~CMIDIAutomSetupCommand() override;

    CMIDIAutomSetupCommand(CMIDIAutomSetupCommand const&) = delete;
    CMIDIAutomSetupCommand& operator=(CMIDIAutomSetupCommand const&) = delete;

    // Shows the menu where menus open (GUI::GetMenuScreenPosition) and returns; the chosen item
    // runs as the menu closes, under the editor lock, unless the command was deleted meanwhile.
    // Nothing while its menu is open. Takes the editor lock.
    void Execute() override;

    bool IsLearning() const { return m_Learner != nullptr; }
    // Null until the first "Settings...".
    CGUIControlSetupDialog* GetDialog() const { return m_Dialog.get(); }

private:
    // The menu's end: the chosen item (-1: none). The caller holds the editor lock and ends the
    // gesture once it let the lock go.
    void OnMenuClosed(int chosen, Core::C2DPoint const& mouse);
    void ToggleLearning();
    void Unlearn();
    void ToggleAutomation();
    void OpenDialog(Core::C2DPoint const& position);
    // The dialog's edit event: a gesture begins there.
    void OnDialogChanged();
    void ClearUseDefault();

    GUI::IWidget& m_Widget;
    System::CCriticalSection& m_EditorLock;
    IMIDICCSetting& m_Setting;
    IConstMIDICCMessage const& m_Message;
    DataModel::Objects::IConstParamInfo const& m_Param;
    Core::ICapture& m_SkinCapture;
    Core::TIValue<bool>* const m_UseDefault;
    bool const m_AutomationSwitchable;
    std::unique_ptr<CMIDILearner> m_Learner;
    std::unique_ptr<CGUIControlSetupDialog> m_Dialog;
    // While it is open.
    std::shared_ptr<GUI::CPopupMenu> m_Menu;
    Core::ICommand& m_ModelChangeRelay;
    Core::TCommand<CMIDIAutomSetupCommand> m_DialogChangeCommand{&CMIDIAutomSetupCommand::OnDialogChanged, this};
    Core::CSubscription m_SettingChanged;
    Core::CSubscription m_UseDefaultChanged;
    Core::CSubscription m_DialogChanged;
    // Revoked first by the destructor: the callback of a menu that outlived the command stops.
    System::CLivenessToken m_Liveness;
};
}
