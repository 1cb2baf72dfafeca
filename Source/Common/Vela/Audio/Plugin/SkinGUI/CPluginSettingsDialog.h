#pragma once

#include "Vela/Audio/Plugin/IMIDICCMessage.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/Audio/Plugin/SkinGUI/CGeneralSettingsPane.h"
#include "Vela/Audio/Plugin/SkinGUI/CMIDICCSettingsPane.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Core/TValue.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/MacOSX/CWindow.h"
#include "Vela/GUI/MacOSX/Widgets/CButton.h"
#include "Vela/GUI/MacOSX/Widgets/CTabWidget.h"
#include "Vela/Serialization/ISerializable.h"

#include <functional>

namespace Vela::Audio::Plugin
{
// The modal dialog of the plug-in's settings: a "General" tab, a "Control Input" and a
// "Control Output" tab (each only when its settings list is not empty), "Ok" and "Cancel".
// "Ok" is the default button: Return presses it, and Tab goes round every control that takes
// the keys.
// It edits only the working copies that its caller passes and commits nothing: the end of its
// session tells whether "Ok" ended it, and the caller then copies the edits back or drops them.
// Its state (which tab was shown) goes through ISerializable. The editor makes one per command,
// creates its window, begins its session and deletes it once the session ended; every object
// passed is borrowed and outlives it.
// Thread: GUI, all of it.
class CPluginSettingsDialog : public Serialization::ISerializable, public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    using CParams = CMIDICCSettingsPane::CParams;
    using CBoolValue = Core::TValue<bool, Core::CEventProvider>;
    using CDoubleValue = Core::TValue<double, Core::CEventProvider>;

    // The tab widget's size and each pane's, placed at (5, 24) in it.
    static Core::C2DSize const kTabsSize;
    static Core::C2DSize const kPaneSize;

    // message: the last CC message on the GUI thread's timer (both MIDI panes learn from it).
    // The four values may be null: their controls are left out. Escape closes the window.
    CPluginSettingsDialog(IConstMIDICCMessage& message, DataModel::CCaptureText& skinFile, CParams const& inputParams,
                          Containers::IVector<IMIDICCSetting>& inputSettings, CParams const& outputParams,
                          Containers::IVector<IMIDICCSetting>& outputSettings, CDoubleValue* outputRefreshRate,
                          CBoolValue* useGlobalSkin, CBoolValue* useGlobalInputSettings,
                          CBoolValue* useGlobalOutputSettings);
    ~CPluginSettingsDialog() override;

    CPluginSettingsDialog(CPluginSettingsDialog const&) = delete;
    CPluginSettingsDialog& operator=(CPluginSettingsDialog const&) = delete;

    // The window's modal session (CWindow::BeginModal), returning at once: onEnded gets whether
    // "Ok" closed the window (false for an EndModal before any answer). False, nothing run, as
    // BeginModal.
    bool Begin(std::function<void(bool accepted)> onEnded);

    // "v" (0) and "tab" (the index among the tabs shown); false when a write failed.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Selects the tab only when both "v" and "tab" were read (an index without a tab selects
    // nothing); true exactly then.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // The window was made: the tabs, the panes and the buttons are built and laid out, with the
    // arrow cursor meanwhile. False, nothing built, without a content view.
    bool OnQuery(GUI::IEvent const& event) override;
    // The window goes: the tabs let go of the panes' views, and a control tab never shown
    // builds no table on the way.
    void OnNotify(GUI::IEvent const& event) override;

    void OnOk();
    void OnCancel();

    // What the dialog shows, for its tests.
    GUI::Widgets::CTabWidget& GetTabs() { return m_Tabs; }
    CGeneralSettingsPane& GetGeneralPane() { return m_GeneralPane; }
    CMIDICCSettingsPane& GetInputPane() { return m_InputPane; }
    CMIDICCSettingsPane& GetOutputPane() { return m_OutputPane; }
    GUI::Widgets::CButton& GetOkButton() { return m_OkButton; }
    GUI::Widgets::CButton& GetCancelButton() { return m_CancelButton; }
    Containers::IVector<IMIDICCSetting>& GetInputSettings() { return m_InputSettings; }

protected:
    // A titled, closable dialog window owned by the owner window.
    bool DoCreateInNativeParent(Platform::ObjC::Object* owner) override { return CreateDialogWindow(owner); }
    GUI::IWidgetEventsTarget& GetWidgetEventsHandler() override { return *this; }

private:
    Core::TCommand<CPluginSettingsDialog> m_OkCommand{&CPluginSettingsDialog::OnOk, this};
    Core::TCommand<CPluginSettingsDialog> m_CancelCommand{&CPluginSettingsDialog::OnCancel, this};
    // Asked for the shown tab when the state is written.
    mutable GUI::Widgets::CTabWidget m_Tabs;
    CGeneralSettingsPane m_GeneralPane;
    Containers::IVector<IMIDICCSetting>& m_InputSettings;
    CMIDICCSettingsPane m_InputPane;
    Containers::IVector<IMIDICCSetting>& m_OutputSettings;
    CMIDICCSettingsPane m_OutputPane;
    GUI::Widgets::CButton m_OkButton;
    GUI::Widgets::CButton m_CancelButton;
    // From the first build on; a window made again subscribes them anew.
    Core::CSubscription m_OkClicked;
    Core::CSubscription m_CancelClicked;
    bool m_Accepted = false;
};
}
