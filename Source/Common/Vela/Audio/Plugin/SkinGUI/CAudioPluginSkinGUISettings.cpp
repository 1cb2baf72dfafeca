/*
 * Runs the preset and global settings dialogs and resets a preset's MIDI settings to the defaults.
 * Each dialog works on a run object, which holds copies of the settings filled under the GUI lock,
 * so a cancelled dialog changes none of the real ones. RunSettingsDialog keeps the run alive while
 * the dialog is open and, once it is accepted on the same connection, calls a commit step under
 * the lock. If that step reports a changed skin file, the skin is loaded before the closing step
 * runs.
 */
#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/IMIDIController.h"
#include "Vela/Audio/Plugin/MIDICCSettingsLists.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Audio/Plugin/SkinGUI/CPluginSettingsDialog.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/TIValue.h"
#include "Vela/DataModel/CCaptureText.h"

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
    // An adapter is needed because a vector of writable parameters is not itself a vector of their
    // read-only base, although each element converts by reference.
    explicit CInputParamsView(IPluginGUIConnections::CInputParams const& params)
        : m_Params(params)
    {
    }
    int GetCount() const override { return m_Params.GetCount(); }
    CParam const& GetAt(int index) const override { return m_Params.GetAt(index); }

private:
    // Held by reference and not copied, so the parameter list must outlive the view.
    IPluginGUIConnections::CInputParams const& m_Params;
};

// What one run of "Preset Settings..." edits and shows, kept while its dialog is open; the
// dialog goes first.
struct CPresetSettingsRun
{
    // Working copies for the dialog to edit; the controller's own lists are written only when the
    // dialog is accepted.
    CMIDICCSettings input;
    CMIDICCSettings output;
    CBoolValue useDefaultInput{false};
    CBoolValue useDefaultOutput{false};
    CBoolValue useGlobalSkin{false};
    DataModel::CCaptureText skinFile;
    std::unique_ptr<CConstMIDICCMessageTimerProxy> message;
    std::unique_ptr<CInputParamsView> inputParams;
    std::unique_ptr<CPluginSettingsDialog> dialog;
};

// The same for "Global Settings...".
struct CGlobalSettingsRun
{
    // Held by pointer because the number of rows is the parameter count, which is read later under
    // the lock.
    std::unique_ptr<CInputMIDICCSettings> input;
    std::unique_ptr<CMIDICCSettings> output;
    CPluginSettingsDialog::CDoubleValue refreshRate{0.0};
    DataModel::CCaptureText skinFile;
    std::unique_ptr<CConstMIDICCMessageTimerProxy> message;
    std::unique_ptr<CInputParamsView> inputParams;
    std::unique_ptr<CPluginSettingsDialog> dialog;
};

std::string MakeTitle(DSP::IConstFilterProductInfo const* product, char const* command)
{
    // Without a product name the title is the command alone; with the name "Foo" it becomes "Foo
    // Global Settings".
    if (product == nullptr || product->GetName() == nullptr)
        return command;
    return std::string(product->GetName()) + " " + command;
}

// Creates the dialog's window over the skin window, titled after the command, centred, on the
// remembered tab, shown; false when no window was made.
bool OpenDialog(CPluginSettingsDialog& dialog, GUI::IWidget& skinWindow, std::string const& title,
                Serialization::CMemDataObject const& state)
{
    // Hidden first, so that the title, the position and the remembered state are in place before
    // the window is seen.
    dialog.Show(false);
    if (!dialog.CreateInWidget(skinWindow))
        return false;
    dialog.SetTitle(title.c_str());
    GUI::CWindow::Center(dialog);
    dialog.DeSerializeFrom(state);
    dialog.Show(true);
    return true;
}
}

// Starts the dialog and hands it the callback for its end. On false, RunSettingsDialog takes the
// dialog out of m_Windows again.
bool CAudioPluginSkinGUI::BeginSettingsDialog(CPluginSettingsDialog& dialog, std::function<void(bool accepted)> onEnded)
{
    return dialog.Begin(std::move(onEnded));
}

// Fills a run from the controller and the connection under the lock, opens the dialog on it, and
// leaves the rest to RunSettingsDialog, which is called after the lock is released.
void CAudioPluginSkinGUI::OnCurrentPresetSettings()
{
    if (m_Windows.IsDialogOpen())
        return;
    auto const owner = std::make_shared<CPresetSettingsRun>();
    // The steps below capture this reference and not the shared pointer. It stays valid because
    // RunSettingsDialog has m_Windows hold the run, and then holds it itself until the end is
    // applied.
    CPresetSettingsRun& run = *owner;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        connection = m_Editor.GetConnection();
        IMIDIController* const controller = m_Connections.GetMIDIController();
        IPluginGUIConnections::CInputParams* const inputParams = m_Connections.GetInputParams();
        IPluginGUIConnections::COutputParams* const outputParams = m_Connections.GetOutputParams();
        Core::TIValue<bool>* const inputDefault = m_Connections.GetMIDIInputDefault();
        Core::TIValue<bool>* const outputDefault = m_Connections.GetMIDIOutputDefault();
        // Every part is tested here because the commit step fetches the same ones again without
        // null tests. It relies on the connection being unchanged, which RunSettingsDialog checks
        // under the same lock just before committing.
        if (m_Editor.IsGone(connection) || controller == nullptr || m_Connections.GetDefaultSettings() == nullptr ||
            inputParams == nullptr || outputParams == nullptr || inputDefault == nullptr || outputDefault == nullptr)
            return;
        CopyFrom(run.input, controller->GetInputSettings());
        CopyFrom(run.output, controller->GetOutputSettings());
        run.useDefaultInput.SetValue(inputDefault->GetValue());
        run.useDefaultOutput.SetValue(outputDefault->GetValue());
        run.useGlobalSkin.SetValue(m_SkinFiles.IsGlobalUsed());
        run.skinFile.SetValue(m_SkinFiles.GetCurrent());
        run.message = std::make_unique<CConstMIDICCMessageTimerProxy>(controller->GetCCMessage(),
                                                                      m_SkinWindow.GetTimerProvider());
        run.inputParams = std::make_unique<CInputParamsView>(*inputParams);
        // The null argument is the refresh rate, which only the global dialog edits. That dialog
        // in turn passes null for the global skin choice and the two default switches.
        run.dialog = std::make_unique<CPluginSettingsDialog>(*run.message, run.skinFile, *run.inputParams, run.input,
                                                             *outputParams, run.output, nullptr, &run.useGlobalSkin,
                                                             &run.useDefaultInput, &run.useDefaultOutput);
        if (!OpenDialog(*run.dialog, m_SkinWindow, MakeTitle(m_Connections.GetProductInfo(), "Current Preset Settings"),
                        m_PresetSettingsDialogState))
            return;
    }
    RunSettingsDialog(
        owner, run.dialog, connection, m_PresetSettingsDialogState,
        [this, &run]
        {
            IMIDIController* const controller = m_Connections.GetMIDIController();
            IAudioPluginDefaultSettings* const settings = m_Connections.GetDefaultSettings();
            // With the default switch on, the controller takes the default list and any edits to
            // the run's copy are dropped. Input and output are decided separately, so one can
            // follow the defaults while the other keeps its own rows.
            if (run.useDefaultInput.GetValue())
                settings->GetInputCCSettings(controller->GetInputSettings());
            else
                CopyMIDICCSettings(run.input, controller->GetInputSettings());
            if (run.useDefaultOutput.GetValue())
                settings->GetOutputCCSettings(controller->GetOutputSettings());
            else
                CopyMIDICCSettings(run.output, controller->GetOutputSettings());
            m_Connections.GetMIDIInputDefault()->SetValue(run.useDefaultInput.GetValue());
            m_Connections.GetMIDIOutputDefault()->SetValue(run.useDefaultOutput.GetValue());
            // Must come before the skin file is chosen, as the choice reads this flag back.
            m_SkinFiles.SetGlobalUsed(run.useGlobalSkin.GetValue());
            // With the global skin on, the default settings name the file; otherwise the one
            // chosen in the dialog counts. If the current file is "B" and switching to the global
            // skin gives "A", "A" becomes current and the returned true asks for a load. If both
            // are "A", nothing is loaded.
            Core::CCharString wanted = m_SkinFiles.IsGlobalUsed()
                                           ? CSkinFiles::ReadFrom(settings, &IAudioPluginDefaultSettings::GetSkinFile)
                                           : Core::CCharString(run.skinFile.GetValue());
            if (wanted == m_SkinFiles.GetCurrent() || !m_SkinWindow.IsCreated())
                return false;
            m_SkinFiles.SetCurrent(std::move(wanted));
            return true;
        },
        [this](bool)
        {
            // RunSettingsDialog calls this step without the lock, so it takes the lock itself. The
            // edit is recorded and the refresh event notified whether or not a skin was loaded,
            // since the MIDI settings may have changed as well.
            Core::CAutoLock const lock(&m_GUILock);
            RecordPresetEdit();
            m_SkinEdits.GetRefreshEvent().Notify();
        });
}

// Follows the same course as the preset dialog, but reads from and writes to the default settings.
// The controller is needed only for the incoming message that the dialog shows.
void CAudioPluginSkinGUI::OnGlobalSettings()
{
    if (m_Windows.IsDialogOpen())
        return;
    auto const owner = std::make_shared<CGlobalSettingsRun>();
    CGlobalSettingsRun& run = *owner;
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        connection = m_Editor.GetConnection();
        IMIDIController* const controller = m_Connections.GetMIDIController();
        IAudioPluginDefaultSettings* const settings = m_Connections.GetDefaultSettings();
        IPluginGUIConnections::CInputParams* const inputParams = m_Connections.GetInputParams();
        IPluginGUIConnections::COutputParams* const outputParams = m_Connections.GetOutputParams();
        if (m_Editor.IsGone(connection) || controller == nullptr || settings == nullptr || inputParams == nullptr ||
            outputParams == nullptr)
            return;
        // Rows beyond a shorter global list keep the defaults of new settings.
        run.input = std::make_unique<CInputMIDICCSettings>(inputParams->GetCount());
        // One row for each parameter, so the list matches the parameter list that the dialog is
        // given with it.
        run.output = std::make_unique<CMIDICCSettings>(outputParams->GetCount());
        settings->GetInputCCSettings(*run.input);
        settings->GetOutputCCSettings(*run.output);
        run.refreshRate.SetValue(settings->GetOutputRefreshRate());
        run.skinFile.SetValue(CSkinFiles::ReadFrom(settings, &IAudioPluginDefaultSettings::GetSkinFile));
        run.message = std::make_unique<CConstMIDICCMessageTimerProxy>(controller->GetCCMessage(),
                                                                      m_SkinWindow.GetTimerProvider());
        run.inputParams = std::make_unique<CInputParamsView>(*inputParams);
        run.dialog = std::make_unique<CPluginSettingsDialog>(*run.message, run.skinFile, *run.inputParams, *run.input,
                                                             *outputParams, *run.output, &run.refreshRate, nullptr,
                                                             nullptr, nullptr);
        if (!OpenDialog(*run.dialog, m_SkinWindow, MakeTitle(m_Connections.GetProductInfo(), "Global Settings"),
                        m_GlobalSettingsDialogState))
            return;
    }
    RunSettingsDialog(
        owner, run.dialog, connection, m_GlobalSettingsDialogState,
        [this, &run]
        {
            // Only the default settings are written; nothing here copies them into the
            // controller's lists. The values are set before the save, so that the saved file holds
            // them.
            IAudioPluginDefaultSettings* const settings = m_Connections.GetDefaultSettings();
            settings->SetInputCCSettings(*run.input);
            settings->SetOutputCCSettings(*run.output);
            settings->SetSkinFile(run.skinFile.GetValue());
            settings->SetOutputRefreshRate(run.refreshRate.GetValue());
            // The user is not told: the settings stay in force for this session.
            if (!settings->SaveGlobalSettings())
                std::fprintf(stderr, "The global settings could not be saved; the previous file stays\n");
            Core::CCharString edited(run.skinFile.GetValue());
            // A preset that uses its own skin is not touched by a new global file, so a load is
            // asked for only when the global skin is in use and its file really differs.
            if (!m_SkinFiles.IsGlobalUsed() || edited == m_SkinFiles.GetCurrent() || !m_SkinWindow.IsCreated())
                return false;
            m_SkinFiles.SetCurrent(std::move(edited));
            return true;
        },
        [this](bool reloaded)
        {
            // Without a load the current skin file was not changed, so there is no edit of the
            // preset to record.
            if (!reloaded)
                return;
            Core::CAutoLock const lock(&m_GUILock);
            RecordPresetEdit();
        });
}

// The dialog reference must point into the run, as the shared run is what keeps it valid. The
// commit step is called under the GUI lock and returns whether the skin must be loaded; the
// closing step is called without the lock and learns whether a load took place. Neither is called
// when the dialog is cancelled or the connection has gone.
void CAudioPluginSkinGUI::RunSettingsDialog(std::shared_ptr<void> const& run,
                                            std::unique_ptr<CPluginSettingsDialog>& dialog, int connection,
                                            Serialization::CMemDataObject& state, std::function<bool()> commit,
                                            std::function<void(bool reloaded)> then)
{
    // The dialog lives on the run loop's passes, without the GUI lock; a new connection
    // meanwhile voids the run.
    m_Windows.KeepDialog(std::shared_ptr<GUI::CWindow>(run, dialog.get()));
    auto const ended = [this, &dialog, &state, connection, commit = std::move(commit), then = std::move(then),
                        alive = m_Liveness.Watch()](bool accepted)
    {
        // Tested before anything else, because "this" and the state, a member of the GUI, must not
        // be touched once the GUI is gone.
        if (!System::CLivenessToken::IsAlive(alive))
            return;
        // Holds the run until its end is applied.
        std::shared_ptr<GUI::CWindow> const keep = m_Windows.TakeDialog(dialog.get());
        bool reload = false;
        {
            Core::CAutoLock const lock(&m_GUILock);
            // The dialog's state is stored even on a cancel, so the next opening gets it back.
            // Clearing comes first so that the old state is replaced and not added to.
            state.Clear();
            dialog->SerializeTo(state);
            // On this return the lock is released before the run is destroyed, as the pointer
            // holding the run was declared outside the locked block.
            if (!accepted || m_Editor.IsGone(connection))
                return;
            reload = commit();
        }
        // The dialog goes before the skin load starts, while the rest of the run is still held.
        dialog.reset();
        // The skin load ends only while the editor of this connection is open.
        if (reload)
            LoadSkinWithFallback([then](bool) { then(true); });
        else
            then(false);
    };
    if (!BeginSettingsDialog(*dialog, ended))
        m_Windows.TakeDialog(dialog.get());
}

// Needs no dialog: it overwrites both of the controller's lists from the defaults at once, all
// under the GUI lock. If any of the four parts is missing, nothing is changed.
void CAudioPluginSkinGUI::OnResetPresetMIDISettings()
{
    Core::CAutoLock const lock(&m_GUILock);
    IMIDIController* const controller = m_Connections.GetMIDIController();
    IAudioPluginDefaultSettings* const settings = m_Connections.GetDefaultSettings();
    Core::TIValue<bool>* const inputDefault = m_Connections.GetMIDIInputDefault();
    Core::TIValue<bool>* const outputDefault = m_Connections.GetMIDIOutputDefault();
    if (controller == nullptr || settings == nullptr || inputDefault == nullptr || outputDefault == nullptr)
        return;
    settings->GetInputCCSettings(controller->GetInputSettings());
    settings->GetOutputCCSettings(controller->GetOutputSettings());
    // Both switches go on along with the lists, which is the state that the preset dialog leaves
    // when it is accepted with both defaults chosen.
    inputDefault->SetValue(true);
    outputDefault->SetValue(true);
    // Saved last, so that the history state includes the new lists and switches. Without a history
    // manager the reset still takes effect.
    if (Serialization::IHistoryManager* const history = m_Connections.GetHistoryManager())
        history->SaveState();
}
}
