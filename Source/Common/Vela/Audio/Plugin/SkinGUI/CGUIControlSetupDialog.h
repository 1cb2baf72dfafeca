#pragma once

#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/Audio/Plugin/CMIDILearner.h"
#include "Vela/Audio/Plugin/IMIDICCMessage.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ICapture.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/MacOSX/CWindow.h"

#include <memory>
#include <vector>

namespace Vela::Graphics
{
class IFont;
}

namespace Vela::Layout
{
class CTableLayoutCell;
}

namespace Vela::Audio::Plugin
{
// The small floating window in which the user edits, live, how one control follows MIDI: MIDI
// on or off, channel, controller number, learning, response curve and the stretch of the
// parameter's range the controller sweeps, and for an output parameter whether the host may
// automate it. Every edit goes to the setting at once; there is no OK or Cancel.
// The setting's fields are parameters of a private model, made once with the dialog; the
// labels and editors are built each time the window is made and go with it, so that a window
// opened again shows the setting as it is then. Each gesture on an editor is one gesture of
// the edit capture and fires the edit event at its start. The dialog learns through a learner
// of its own, switched by its "Learn" button and off whenever the window goes; each controller
// it learns is a gesture of the edit capture too (an undo step of its own).
// The opener (the control's set-up menu command) owns it, creates its window over the editor
// and keeps it between openings. The setting, the message, the description and the capture
// are borrowed and outlive the dialog.
// Thread: GUI, all of it. The setting's change events must fire there too: the editors
// redraw at once.
class CGUIControlSetupDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    // message: the last CC message as the GUI thread sees it (the GUI's timer proxy); param:
    // the parameter's full description (name, unit, value text, range); output: the setting
    // belongs to an output parameter.
    CGUIControlSetupDialog(IMIDICCSetting& setting, IConstMIDICCMessage const& message,
                           DataModel::Objects::IConstParamInfo const& param, Core::ICapture& editCapture, bool output);
    // Lets go of the model's fields and of the content first.
    ~CGUIControlSetupDialog() override;

    CGUIControlSetupDialog(CGUIControlSetupDialog const&) = delete;
    CGUIControlSetupDialog& operator=(CGUIControlSetupDialog const&) = delete;

    // The window's creation: Escape closes, the title names the parameter, then the header row
    // and the editor row are built and laid out; the content view takes their size. False,
    // nothing built, without a content view.
    bool OnQuery(GUI::IEvent const& event) override;
    // The window's end: learning stops and the content goes; the model stays. The labels and
    // editors are deleted by the next build or the destructor: the window may go inside one
    // of their own events (Escape in a focused editor).
    void OnNotify(GUI::IEvent const& event) override;

    // Fired when an editor's gesture begins, after the edit capture began.
    Core::IEventProvider& GetEditEvent() { return m_EditEvent; }

    // What the window shows, for its tests: the model of the fields, the background that
    // hosts the labels and the text controls, and the native editors in row order (none while
    // the window is closed).
    AppEngine::CSkinModel& GetModel() { return m_Model; }
    GUI::CLightWidgetAdapter& GetBackground() { return m_Background; }
    std::vector<std::unique_ptr<GUI::CWidget>> const& GetEditorWidgets() const { return m_EditorWidgets; }

protected:
    // A titled, closable utility panel owned by the owner window.
    bool DoCreateInNativeParent(Platform::ObjC::Object* owner) override { return CreateClosableUtilityPanel(owner); }
    GUI::IWidgetEventsTarget& GetWidgetEventsHandler() override { return *this; }

private:
    void PublishFields();
    void BuildHeaderRow(Layout::CTableLayoutCell& table, Graphics::IFont const& normal, Graphics::IFont const& bold);
    void BuildEditorRow(Layout::CTableLayoutCell& table, Graphics::IFont const& normal);
    // The field's parameter in the model, null when the model has none (an input setting's
    // automation flag).
    AppEngine::ModelObjects::CParam* FindField(char const* identifier);
    // The editor's gestures go to the edit capture and the edit event.
    void AddCaptureSource(Core::IConstCapture& source);
    void RemoveCaptureSources();
    // Learning off, the gestures unhooked, the labels and editors out of the window.
    void DestroyContent();
    // Adds the light widget to the background, kept by the dialog.
    void AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget);

    IMIDICCSetting& m_Setting;
    DataModel::Objects::IConstParamInfo const& m_Param;
    bool const m_Output;
    AppEngine::CSkinModel m_Model;
    CMIDILearner m_Learner;
    GUI::CLightWidgetAdapter m_Background;
    std::vector<std::unique_ptr<GUI::CWidget>> m_EditorWidgets;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_LightWidgets;
    // The content of a window that went, deleted by the next build or the destructor.
    std::vector<std::unique_ptr<GUI::CWidget>> m_RetiredEditorWidgets;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_RetiredLightWidgets;
    Core::TCommand<Core::ICapture> m_BeginCaptureCommand;
    Core::TCommand<Core::ICapture> m_EndCaptureCommand;
    Core::CEventProvider m_EditEvent;
    Core::TCommand<Core::CEventProvider> m_EditEventCommand{&Core::CEventProvider::OnNotify, &m_EditEvent};
    // The three commands on each source's gestures; after them, so that they end first.
    std::vector<Core::CSubscription> m_CaptureSubscriptions;
};
}
