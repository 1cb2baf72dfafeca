/*
 * Lets the user edit the current preset's settings or the global ones in a dialog, and puts a
 * preset's MIDI CC settings back to the global defaults. Each dialog command copies the settings
 * into a run object under the editor lock, opens the dialog on those copies and hands both to Run,
 * which returns while the dialog stays open. When the dialog ends, Run writes the copies back
 * under the lock if the user accepted and the GUI connection is still the same. Undo snapshots and
 * skin loads follow once the lock is released. The connection count read with the copies ties the
 * two halves together.
 */
#include "Vela/Audio/Plugin/SkinGUI/CSettingsCommands.h"

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/IMIDIController.h"
#include "Vela/Audio/Plugin/MIDICCSettingsLists.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"
#include "Vela/Audio/Plugin/SkinGUI/CPluginSettingsDialog.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinEditRelay.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/TIValue.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/MacOSX/CWindow.h"
#include "Vela/Serialization/IHistoryManager.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CLivenessToken.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
using CParam = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
using CBoolValue = CPluginSettingsDialog::CBoolValue;

// The input parameters, writable, seen as the read-only parameters that the dialog shows.
class CInputParamsView : public Containers::IConstVector<CParam>
{
public:
    // Keeps a reference, not a copy, so the parameter list must outlive the view.
    explicit CInputParamsView(IPluginGUIConnections::CInputParams const& params)
        : m_Params(params)
    {
    }
    int GetCount() const override { return m_Params.GetCount(); }
    // The writable element has to bind to CParam as a reference, as a derived class does; a
    // converted temporary would dangle once returned.
    CParam const& GetAt(int index) const override { return m_Params.GetAt(index); }

private:
    IPluginGUIConnections::CInputParams const& m_Params;
};

// What one run of "Preset Settings..." edits and shows, kept while its dialog is open; the
// dialog goes first.
struct CPresetSettingsRun
{
    // Copies that the dialog edits; the controller's own settings stay as they are until the
    // commit.
    CMIDICCSettings input;
    CMIDICCSettings output;
    CBoolValue useDefaultInput{false};
    CBoolValue useDefaultOutput{false};
    CBoolValue useGlobalSkin{false};
    DataModel::CCaptureText skinFile;
    std::unique_ptr<CConstMIDICCMessageTimerProxy> message;
    std::unique_ptr<CInputParamsView> inputParams;
    // Declared last because members are destroyed in reverse order: the dialog was built on the
    // members above and must not outlive them.
    std::unique_ptr<CPluginSettingsDialog> dialog;
};

// The same for "Global Settings...".
struct CGlobalSettingsRun
{
    // Held by pointer because the row counts come from the parameter lists, which are read after
    // the run was made.
    std::unique_ptr<CInputMIDICCSettings> input;
    std::unique_ptr<CMIDICCSettings> output;
    CPluginSettingsDialog::CDoubleValue refreshRate{0.0};
    DataModel::CCaptureText skinFile;
    std::unique_ptr<CConstMIDICCMessageTimerProxy> message;
    std::unique_ptr<CInputParamsView> inputParams;
    std::unique_ptr<CPluginSettingsDialog> dialog;
};

// A product named "Echo" gives "Echo Global Settings"; without a product or a name the title is
// the bare command, "Global Settings".
std::string MakeTitle(DSP::IConstFilterProductInfo const* product, char const* command)
{
    if (product == nullptr || product->GetName() == nullptr)
        return command;
    return std::string(product->GetName()) + " " + command;
}

// Creates the dialog's window over the skin window, titled after the command, centred over the
// editor, on the remembered tab, shown; false when no window was made.
bool OpenDialog(CPluginSettingsDialog& dialog, GUI::IWidget& skinWindow, std::string const& title,
                Serialization::CMemDataObject const& state)
{
    // Hidden first and shown last, so that the title, position and remembered tab are in place
    // before the user sees the window.
    dialog.Show(false);
    if (!dialog.CreateInWidget(skinWindow))
        return false;
    dialog.SetTitle(title.c_str());
    GUI::CWindow::CenterOverOwner(dialog);
    // The state is what Run stored when the previous dialog of the same command ended.
    dialog.DeSerializeFrom(state);
    dialog.Show(true);
    return true;
}
}

CSettingsCommands::CSettingsCommands(CParts const& parts, CEditorCalls calls)
    : m_Parts(parts)
    , m_Calls(std::move(calls))
{
}

// Fills the run from the controller, the two default flags and the skin choice, then leaves the
// rest to Run. Cancelling drops the run, so nothing of it reaches the controller.
void CSettingsCommands::OnCurrentPresetSettings()
{
    // Run keeps the dialogs of both commands in the same place, so an open one blocks either
    // command.
    if (m_Parts.windows.IsDialogOpen())
        return;
    // Shared so that Run can hand out a window pointer that keeps the whole run alive, not just
    // the dialog.
    auto const owner = std::make_shared<CPresetSettingsRun>();
    CPresetSettingsRun& run = *owner;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        // Read under the same lock as the connection's pointers, so that the end of the dialog can
        // tell whether they still belong to the current connection.
        connection = m_Parts.editor.GetConnection();
        IMIDIController* const controller = m_Parts.connections.GetMIDIController();
        IPluginGUIConnections::CInputParams* const inputParams = m_Parts.connections.GetInputParams();
        IPluginGUIConnections::COutputParams* const outputParams = m_Parts.connections.GetOutputParams();
        Core::TIValue<bool>* const inputDefault = m_Parts.connections.GetMIDIInputDefault();
        Core::TIValue<bool>* const outputDefault = m_Parts.connections.GetMIDIOutputDefault();
        // The default settings are tested although only the commit uses them: it dereferences them
        // without a test of its own and relies on the connection being unchanged.
        if (m_Parts.editor.IsGone(connection) || controller == nullptr ||
            m_Parts.connections.GetDefaultSettings() == nullptr || inputParams == nullptr || outputParams == nullptr ||
            inputDefault == nullptr || outputDefault == nullptr)
            return;
        CopyFrom(run.input, controller->GetInputSettings());
        CopyFrom(run.output, controller->GetOutputSettings());
        run.useDefaultInput.SetValue(inputDefault->GetValue());
        run.useDefaultOutput.SetValue(outputDefault->GetValue());
        run.useGlobalSkin.SetValue(m_Parts.skinFiles.IsGlobalUsed());
        run.skinFile.SetValue(m_Parts.skinFiles.GetCurrent());
        run.message = std::make_unique<CConstMIDICCMessageTimerProxy>(controller->GetCCMessage(),
                                                                      m_Parts.skinWindow.GetTimerProvider());
        run.inputParams = std::make_unique<CInputParamsView>(*inputParams);
        // The null stands for the refresh rate, which only the global dialog edits; that dialog in
        // turn passes null for the three flags given here.
        run.dialog = std::make_unique<CPluginSettingsDialog>(*run.message, run.skinFile, *run.inputParams, run.input,
                                                             *outputParams, run.output, nullptr, &run.useGlobalSkin,
                                                             &run.useDefaultInput, &run.useDefaultOutput);
        if (!OpenDialog(*run.dialog, m_Parts.skinWindow,
                        MakeTitle(m_Parts.connections.GetProductInfo(), "Current Preset Settings"),
                        m_PresetDialogState))
            return;
    }
    Run(
        owner, run.dialog, connection, m_PresetDialogState,
        [this, &run]
        {
            // Fetched again rather than captured. Run calls this under the editor lock, just after
            // checking that the connection is the one whose pointers were tested at opening.
            IMIDIController* const controller = m_Parts.connections.GetMIDIController();
            IAudioPluginDefaultSettings* const settings = m_Parts.connections.GetDefaultSettings();
            // A ticked default wins over the rows edited in the dialog. With input ticked and
            // output not, the input settings come from the global defaults and the output settings
            // from run.output.
            if (run.useDefaultInput.GetValue())
                settings->GetInputCCSettings(controller->GetInputSettings());
            else
                CopyMIDICCSettings(run.input, controller->GetInputSettings());
            if (run.useDefaultOutput.GetValue())
                settings->GetOutputCCSettings(controller->GetOutputSettings());
            else
                CopyMIDICCSettings(run.output, controller->GetOutputSettings());
            m_Parts.connections.GetMIDIInputDefault()->SetValue(run.useDefaultInput.GetValue());
            m_Parts.connections.GetMIDIOutputDefault()->SetValue(run.useDefaultOutput.GetValue());
            // Has to come before the choice of the wanted skin, which reads this flag back.
            m_Parts.skinFiles.SetGlobalUsed(run.useGlobalSkin.GetValue());
            Core::CCharString wanted = m_Parts.skinFiles.IsGlobalUsed()
                                           ? CSkinFiles::ReadFrom(settings, &IAudioPluginDefaultSettings::GetSkinFile)
                                           : Core::CCharString(run.skinFile.GetValue());
            // The result asks Run for a skin load. If "A" is current and ticking the global skin
            // makes "B" wanted, "B" becomes current and is loaded; if "A" is wanted too, the skin
            // stays as it is.
            if (wanted == m_Parts.skinFiles.GetCurrent() || !m_Parts.skinWindow.IsCreated())
                return false;
            m_Parts.skinFiles.SetCurrent(std::move(wanted));
            return true;
        },
        [this](bool)
        {
            // Without the editor lock: the snapshot takes the engine's state lock, which comes first.
            m_Calls.recordPresetEdit();
            // Reached with or without a skin load, since the CC settings and flags can change
            // while the skin stays the same.
            Core::CAutoLock const lock(&m_Parts.editorLock);
            m_Parts.skinEdits.GetRefreshEvent().Notify();
        });
}

// Works like the preset command but edits the global defaults. The controller is needed here just
// for the CC message that the dialog is built on.
void CSettingsCommands::OnGlobalSettings()
{
    if (m_Parts.windows.IsDialogOpen())
        return;
    auto const owner = std::make_shared<CGlobalSettingsRun>();
    CGlobalSettingsRun& run = *owner;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        connection = m_Parts.editor.GetConnection();
        IMIDIController* const controller = m_Parts.connections.GetMIDIController();
        IAudioPluginDefaultSettings* const settings = m_Parts.connections.GetDefaultSettings();
        IPluginGUIConnections::CInputParams* const inputParams = m_Parts.connections.GetInputParams();
        IPluginGUIConnections::COutputParams* const outputParams = m_Parts.connections.GetOutputParams();
        if (m_Parts.editor.IsGone(connection) || controller == nullptr || settings == nullptr ||
            inputParams == nullptr || outputParams == nullptr)
            return;
        // Rows beyond a shorter global list keep the defaults of new settings.
        run.input = std::make_unique<CInputMIDICCSettings>(inputParams->GetCount());
        run.output = std::make_unique<CMIDICCSettings>(outputParams->GetCount());
        settings->GetInputCCSettings(*run.input);
        settings->GetOutputCCSettings(*run.output);
        run.refreshRate.SetValue(settings->GetOutputRefreshRate());
        // Read from the global settings, not from the current skin, which may be the preset's own.
        run.skinFile.SetValue(CSkinFiles::ReadFrom(settings, &IAudioPluginDefaultSettings::GetSkinFile));
        run.message = std::make_unique<CConstMIDICCMessageTimerProxy>(controller->GetCCMessage(),
                                                                      m_Parts.skinWindow.GetTimerProvider());
        run.inputParams = std::make_unique<CInputParamsView>(*inputParams);
        run.dialog = std::make_unique<CPluginSettingsDialog>(*run.message, run.skinFile, *run.inputParams, *run.input,
                                                             *outputParams, *run.output, &run.refreshRate, nullptr,
                                                             nullptr, nullptr);
        if (!OpenDialog(*run.dialog, m_Parts.skinWindow,
                        MakeTitle(m_Parts.connections.GetProductInfo(), "Global Settings"), m_GlobalDialogState))
            return;
    }
    Run(
        owner, run.dialog, connection, m_GlobalDialogState,
        [this, &run]
        {
            // The values are set in the settings object first, then saved, so a failed save does
            // not undo them.
            IAudioPluginDefaultSettings* const settings = m_Parts.connections.GetDefaultSettings();
            settings->SetInputCCSettings(*run.input);
            settings->SetOutputCCSettings(*run.output);
            settings->SetSkinFile(run.skinFile.GetValue());
            settings->SetOutputRefreshRate(run.refreshRate.GetValue());
            // The user is not told: the settings stay in force for this session.
            if (!settings->SaveGlobalSettings())
                std::fprintf(stderr, "The global settings could not be saved; the previous file stays\n");
            Core::CCharString edited(run.skinFile.GetValue());
            // A new global skin matters to this editor only when the preset uses the global one;
            // otherwise it is stored and the editor keeps its skin.
            if (!m_Parts.skinFiles.IsGlobalUsed() || edited == m_Parts.skinFiles.GetCurrent() ||
                !m_Parts.skinWindow.IsCreated())
                return false;
            m_Parts.skinFiles.SetCurrent(std::move(edited));
            return true;
        },
        [this](bool reloaded)
        {
            // Changing the global settings alone is no edit of the preset; a changed skin is. The
            // value that the skin load reports is dropped, so the edit is recorded however the
            // load ended.
            if (reloaded)
                m_Calls.recordPresetEdit();
        });
}

// The second half of both commands. The commit runs under the editor lock and says whether to load
// the skin; the follow-up runs without the lock and must not use the run, since a skin load may
// end after the run is freed. The dialog reference is the run's own member, so it stays valid
// while the run is held.
void CSettingsCommands::Run(std::shared_ptr<void> const& run, std::unique_ptr<CPluginSettingsDialog>& dialog,
                            int connection, Serialization::CMemDataObject& state, std::function<bool()> commit,
                            std::function<void(bool reloaded)> then)
{
    // The dialog lives on the run loop's passes, without the editor lock; a new connection
    // meanwhile voids the run.
    m_Parts.windows.KeepDialog(std::shared_ptr<GUI::CWindow>(run, dialog.get()));
    auto const ended = [this, &dialog, &state, connection, commit = std::move(commit), then = std::move(then),
                        alive = m_Parts.liveness.Watch()](bool accepted)
    {
        // Comes before any use of the captured pointer and references, which are invalid once the
        // editor began to go.
        if (!System::CLivenessToken::IsAlive(alive))
            return;
        // Holds the run until its end is applied.
        std::shared_ptr<GUI::CWindow> const keep = m_Parts.windows.TakeDialog(dialog.get());
        bool reload = false;
        {
            Core::CAutoLock const lock(&m_Parts.editorLock);
            // Stored for a cancelled dialog too, so the next one opens as this one was left.
            state.Clear();
            dialog->SerializeTo(state);
            // The lock's scope ends before the kept pointer does, so on this return the lock is
            // released before the run and its dialog can be freed.
            if (!accepted || m_Parts.editor.IsGone(connection))
                return;
            // Shares the lock scope with the connection check, so the pointers it fetches are
            // those of the checked connection.
            reload = commit();
        }
        // Closes the dialog before the skin window under it loads another skin. From here on the
        // kept pointer refers to a deleted window and serves only to hold the run.
        dialog.reset();
        // The skin load ends only while the editor of this connection is open.
        if (reload)
            m_Calls.loadSkinWithFallback([then](bool) { then(true); });
        else
            then(false);
    };
    // When the dialog could not begin, it is taken back so that it does not block later commands;
    // the run is then freed as the calling command returns.
    if (!m_Calls.beginDialog(*dialog, ended))
        m_Parts.windows.TakeDialog(dialog.get());
}

// Copies the global defaults into the controller and marks both directions as following them,
// without a dialog.
void CSettingsCommands::ResetPresetMIDISettings()
{
    Serialization::IHistoryManager* history = nullptr;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        IMIDIController* const controller = m_Parts.connections.GetMIDIController();
        IAudioPluginDefaultSettings* const settings = m_Parts.connections.GetDefaultSettings();
        Core::TIValue<bool>* const inputDefault = m_Parts.connections.GetMIDIInputDefault();
        Core::TIValue<bool>* const outputDefault = m_Parts.connections.GetMIDIOutputDefault();
        // Everything is tested before the first write, so the reset is done in full or not at all.
        if (controller == nullptr || settings == nullptr || inputDefault == nullptr || outputDefault == nullptr)
            return;
        settings->GetInputCCSettings(controller->GetInputSettings());
        settings->GetOutputCCSettings(controller->GetOutputSettings());
        // With both flags set, the preset settings dialog next opens with both defaults ticked.
        inputDefault->SetValue(true);
        outputDefault->SetValue(true);
        // Fetched under the lock but used after it; without a history the reset still holds, just
        // with no undo snapshot.
        history = m_Parts.connections.GetHistoryManager();
    }
    // Without the editor lock: the snapshot takes the engine's state lock (order: Source/LOCKS.md).
    if (history != nullptr)
        history->SaveState();
}
}
