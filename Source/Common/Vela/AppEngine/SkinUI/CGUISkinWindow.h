#pragma once

#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"
#include "Vela/AppEngine/SkinUI/CSkinReportBoxes.h"
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"
#include "Vela/AppEngine/SkinUI/ISkinWindow.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/CCustomWidget.h"
#include "Vela/GUI/CMouseTarget.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CLivenessToken.h"
#include "Vela/System/CThreadInvokerSerializer.h"
#include "Vela/System/CThreadedTimer.h"
#include "Vela/System/CTimerSerializer.h"

#include <atomic>
#include <memory>

namespace Vela::Serialization
{
class IHistoryManager;
}

namespace Vela::AppEngine
{
class CSkinModelExposure;

// The native widget that shows one skin. Creating its view loads the skin: the parse with its
// report, the model and the widgets, the saved model state, the model's timers and queue;
// destroying the view keeps the model's state and releases everything built from the skin. It
// announces model changes (refresh event) and edit gestures that changed tracked state (edit
// event, with one undo snapshot through the owner's history manager). The plug-in GUI and the
// about dialog own one; the history manager and the default right-click command are the
// owner's and must outlive the window.
// Thread: GUI, but for the model-changed and tracked-change commands, which run on the thread
// that changes the model, and for the state's save and read, which serve any thread. The state
// lock guards the copy of the state that the GUI thread publishes for the other threads.
class CGUISkinWindow : public GUI::CCustomWidget,
                       public ISkinWindow,
                       public Serialization::ISerializable,
                       public GUI::CWidgetEventsTarget,
                       public GUI::CMouseTarget
{
public:
    // The time a skin's build may take, its pre-parse and parse together (the skin parser's
    // bound, on its watch, checked before each element): the host call that builds it returns
    // within 5 s, the element under way (a picture of 256 MB took 2 s to decode on a loaded
    // machine) and the factory skin, which has no bound and stands in for a skin past it,
    // included.
    static constexpr int kBuildTimeLimitMilliseconds = 3000;

    CGUISkinWindow();
    // Unloads, deletes the background and empties the shared graphic resources cache; refresh
    // notifications still queued for the GUI thread no longer reach the window.
    ~CGUISkinWindow() override;

    // Stores the path, shows or hides the widget and creates its view inside the parent, which
    // loads the skin; false when the view or the load failed.
    bool Create(GUI::IWidget& parent, char const* path, bool show);
    // The pre-parse pass over the skin, with its report; the model's exposure when it passed
    // without an error, else null. The message log is emptied either way.
    CSkinModelExposure* PreParseSkin(char const* path);
    // The errors that the last pre-parse or load logged, one a line; empty when it logged none.
    // Kept for an owner that tells the user itself, with the report off.
    char const* GetLastErrors() const { return m_LastErrors.GetString(); }

    // The window state: "version" 2 and the object "state", the live model's state while a skin
    // is loaded that stands in for none, else the saved one. Always true.
    // Thread: any. Another thread than the view's gets the live state as the GUI thread last
    // published it (after the load and each change of a persistent object). Takes the published state lock.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // The window state as SerializeTo writes it, with the given model state. Always true.
    // Thread: any.
    static bool WriteState(Serialization::IWriteDataStream& stream, CSkinModel::CState const& state);
    // ReadState into the saved state, then SetModelState with it. Always true.
    // Thread: GUI, or any while no skin is loaded.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;
    // Reads "state" into the state: over the live model's state from an incremental stream
    // while a skin is loaded (its published copy on another thread); a complete stream without
    // "state" empties it. "version" is not read. Always true.
    // Thread: any. Takes the published state lock.
    bool ReadState(Serialization::IReadDataStream const& stream, CSkinModel::CState& state) const;
    // Applies the state to the model without counting it as an edit; while a stand-in shows,
    // the state becomes the saved state too.
    // Thread: GUI, or any while no skin is loaded.
    void SetModelState(CSkinModel::CState const& state, bool incremental);
    // Whether the skin that the next Create loads stands in for one that could not load (an
    // owner's fallback skin). A stand-in's own values are never the window's state: the saved
    // state stays the values read for the skin it replaces, exactly as read, and saves write
    // them, differences apply to them and the unload keeps them, so that the replaced skin gets
    // its own values back once it loads again.
    // Thread: GUI, while no skin is loaded.
    void SetStandIn(bool standIn) { m_StandIn = standIn; }

    void SetAuthor(char const* author) override { m_Author = author; }
    void SetComment(char const* comment) override { m_Comment = comment; }
    void SetName(char const* name) override { m_Name = name; }
    void SetLanguageVersion(char const* version) override { m_LanguageVersion = version; }
    void SetEngineLanguageVersion(char const* version) override { m_EngineLanguageVersion = version; }
    // Never null: empty when unset.
    char const* GetAuthor() const;
    char const* GetComment() const;
    char const* GetName() const;
    char const* GetLanguageVersion() const;
    char const* GetEngineLanguageVersion() const;

    void SetShowInfos(bool show) override { m_ShowInfos = show; }
    void SetShowWarnings(bool show) override { m_ShowWarnings = show; }
    // Whether pre-parse and load show the parse report at all.
    void SetShowReport(bool show) { m_ShowReport = show; }
    // Where the reports show from now on: the owner's boxes (borrowed), or the window's own
    // for null.
    void SetReportBoxes(ISkinReportBoxes* boxes) { m_OwnersReportBoxes = boxes; }
    bool GetShowInfos() const { return m_ShowInfos; }
    bool GetShowWarnings() const { return m_ShowWarnings; }
    bool GetShowReport() const { return m_ShowReport; }

    CGUISkinData& GetSkinData() override { return m_SkinData; }
    CGUISkinData const& GetSkinData() const override { return m_SkinData; }
    // A new priority moves the model's timers: 1 and 2 to the window's timer thread, any other
    // value to the GUI thread's timers.
    void SetRefreshPriority(int priority) override;
    // Thread: any.
    bool IsLoaded() const override { return m_Loaded.load(); }
    Core::IEventProvider& GetLoadedChangedEvent() override { return m_LoadedChangedEvent; }
    void SetBackground(std::unique_ptr<Graphics::I2DGraphics> background) override;
    // Stores the opacity; with an owning window, a change notifies the opacity-changed event.
    // A window of the plug-in's own (a framework window, such as the about box) takes the alpha
    // (opacity x 220 + 35.5) / 255, at most 1; the editor's window belongs to the host and keeps
    // its alpha.
    void SetOpacity(double opacity) override;
    // 1.0 in a framework window that is fully opaque, else the stored opacity.
    double GetOpacity() const override;
    // SetOpacity with the stored opacity, for a new owning window.
    void ApplyOpacity();
    Core::IEventProvider& GetOpacityChangedEvent() { return m_OpacityChangedEvent; }
    void SetRightClickAction(DataModel::Objects::IConstAction* action) override { m_RightClickAction = action; }

    // Notified on the GUI thread once per change of a persistent model object.
    Core::IEventProvider& GetRefreshEvent() { return m_RefreshEvent; }
    // Notified when an edit gesture that changed tracked model state ended.
    Core::IEventProvider& GetEditEvent() { return m_EditEvent; }
    // The commands the window registers on the model's state-changed and marked-state-changed
    // events; an owner registers them on models of its own too.
    // Thread: the commands run on the thread that changes the model.
    Core::ICommand& GetModelChangedCommand() { return m_ModelChangedCommand; }
    Core::ICommand& GetTrackedChangeCommand() { return m_TrackedChangeCommand; }
    // Where the owner publishes its variables and custom actions before a load. The factory is
    // made at its first use: a plug-in instance whose editor never opens has no use for its tag
    // tables, which take most of the time of making the window.
    // Thread: GUI, or the thread that owns the window while it has no view.
    CSkinModelFactory& GetModelFactory() { return GetUIFactory().GetElementsHandler().GetModelFactory(); }
    CSkinUIFactory& GetUIFactory();
    // The parser that the factory registers its tags on.
    CSkinParser& GetParser() { return m_Parser; }

    // Not owned; null for none. An edit gesture that changed tracked state takes one snapshot.
    void SetHistoryManager(Serialization::IHistoryManager* manager) { m_HistoryManager = manager; }
    // Not owned; null for none. Run by a right click when the skin set no right-click action.
    void SetDefaultRightClickCommand(Core::ICommand* command) { m_DefaultRightClickCommand = command; }

    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    GUI::IMouseTarget& GetMouseTarget() override { return *this; }
    Graphics::I2DGraphics* GetGraphics() const override { return m_Background.get(); }

    // The creation notification: loads the skin; its answer decides whether the view stays.
    bool OnQuery(GUI::IEvent const& event) override;
    // The destruction notification: keeps the loaded model's state and unloads.
    void OnNotify(GUI::IEvent const& event) override;
    // A right click, and a left click with the Control key, run the right-click action, else
    // the default right-click command.
    void OnRightClick(GUI::IMouseEvent const& event) override;
    void OnLeftClick(GUI::IMouseEvent const& event) override;

    CGUISkinWindow(CGUISkinWindow const&) = delete;
    CGUISkinWindow& operator=(CGUISkinWindow const&) = delete;

private:
    bool LoadSkin();
    void UnloadSkin();
    // Subscribes the tracked-change command to the loaded model.
    void FollowTrackedChanges();
    // Registers the dynamic object "model_thread" that publishes the model queue's period.
    void RegisterModelThread();
    // Shows the report as the settings ask and keeps its errors.
    void ShowReport();
    void RunRightClickAction();
    // Publishes the live state, then notifies the refresh event. Thread: GUI.
    void NotifyRefresh();
    // A copy of the live model's state while a skin is loaded, else of the saved one, becomes
    // the published state. Thread: GUI, or any while no skin is loaded. Takes the published state lock.
    void PublishState();
    // Thread: any. Takes the published state lock.
    std::shared_ptr<CSkinModel::CState const> GetPublishedState() const;
    // Whether this thread is the view's, which owns the live model.
    bool OwnsLiveModel() const { return m_Loaded && IsGUIThread(); }
    // Whether the live model's values are the window's state: a loaded skin that stands in for
    // none.
    bool IsLiveStateSaved() const { return m_Loaded && !m_StandIn; }

    // Thread: any; the thread that changes the model.
    void OnModelStateChanged();
    void OnTrackedChange();
    void OnEditGestureBegin();
    void OnEditGestureEnd();

    CoreUtilities::CMemMessageLog m_MessageLog;
    Core::TCommand<CGUISkinWindow> m_ModelChangedCommand{&CGUISkinWindow::OnModelStateChanged, this};
    Core::TCommand<CGUISkinWindow> m_TrackedChangeCommand{&CGUISkinWindow::OnTrackedChange, this};
    Core::TCommand<CGUISkinWindow> m_GestureBeginCommand{&CGUISkinWindow::OnEditGestureBegin, this};
    Core::TCommand<CGUISkinWindow> m_GestureEndCommand{&CGUISkinWindow::OnEditGestureEnd, this};
    // Set where tracked state changes, read and cleared on the GUI thread.
    std::atomic<bool> m_ChangedDuringGesture{false};
    // Whether the view exists, asked where the model changes.
    std::atomic<bool> m_ViewExists{false};
    Core::CCharString m_Author;
    Core::CCharString m_Comment;
    Core::CCharString m_Name;
    Core::CCharString m_LanguageVersion;
    Core::CCharString m_EngineLanguageVersion;
    Core::CCharString m_SkinFilePath;
    Core::CCharString m_LastErrors;
    bool m_ShowWarnings = true;
    bool m_ShowInfos = false;
    bool m_ShowReport = true;
    // Set and cleared on the GUI thread; an owner may ask from another thread whether the
    // skin's timers are in place.
    std::atomic<bool> m_Loaded{false};
    // Set on the GUI thread between loads, read where the state is saved.
    std::atomic<bool> m_StandIn{false};
    Core::CEventProvider m_LoadedChangedEvent;
    Core::CEventProvider m_RefreshEvent;
    Core::CEventProvider m_OpacityChangedEvent;
    Core::CEventProvider m_EditEvent;
    System::CThreadedTimer m_ThreadedTimer;
    System::CTimerSerializer m_TimerSerializer;
    System::CThreadInvokerSerializer m_ModelQueue;
    CGUISkinData m_SkinData;
    Core::CSubscription m_GestureBeginSubscription{&m_SkinData.GetBeginCaptureEventProvider(), &m_GestureBeginCommand};
    Core::CSubscription m_GestureEndSubscription{&m_SkinData.GetEndCaptureEventProvider(), &m_GestureEndCommand};
    // On the model's two events while a skin is loaded.
    Core::CSubscription m_ModelChangedSubscription;
    Core::CSubscription m_TrackedChangeSubscription;
    CSkinParser m_Parser;
    // Null until GetUIFactory.
    std::unique_ptr<CSkinUIFactory> m_UIFactory;
    double m_Opacity = 1.0;
    Serialization::IHistoryManager* m_HistoryManager = nullptr;
    DataModel::Objects::IConstAction* m_RightClickAction = nullptr;
    Core::ICommand* m_DefaultRightClickCommand = nullptr;
    mutable System::CCriticalSection m_PublishedStateLock{Platform::Locks::ELock::PublishedState};
    // Thread: GUI, or any while no skin is loaded; no lock.
    CSkinModel::CState m_SavedState;
    // Replaced whole on the GUI thread; readers keep the one they took.
    std::shared_ptr<CSkinModel::CState const> m_PublishedState;
    std::unique_ptr<Graphics::I2DGraphics> m_Background;
    // Refreshes posted to the GUI thread reach the window only while it lives.
    System::CLivenessToken m_Liveness;
    // The reports shown after the loads; those still open close with the window.
    CSkinReportBoxes m_ReportBoxes;
    ISkinReportBoxes* m_OwnersReportBoxes = nullptr;
};
}
