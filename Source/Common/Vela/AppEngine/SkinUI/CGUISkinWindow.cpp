/*
 * Loads a skin into a native widget and carries its model's state across loads, saves and threads.
 * OnQuery leads to LoadSkin, which parses, applies the saved state and starts the timers and the
 * queue; OnNotify takes the state back and calls UnloadSkin. A model change is posted to the GUI
 * thread, where NotifyRefresh publishes a snapshot that SerializeTo and ReadState use wherever the
 * live model may not be read. Tracked changes set a flag that the end of an edit gesture turns
 * into one edit event and one history entry.
 */
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"

#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/AppEngine/SkinUI/SkinParsingReport.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/DataModel/Objects/IAction.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/CWindowRoot.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/Graphics/I2DGraphics.h"
#include "Vela/Runtime/CDynamicObject.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IHistoryManager.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

namespace Vela::AppEngine
{
namespace
{
int constexpr kModelQueuePeriodMilliseconds = 50;
std::int32_t constexpr kStateVersion = 2;
// The size of a skin that set none.
int constexpr kFallbackSide = 20;
int constexpr kControlModifier = 2;
char const* const kModelThreadIdentifier = "model_thread";

// Reads the object and tells whether the stream had it at all, which the stream's answer
// alone does not: a present but partly broken state answers false too.
class CPresenceProbe : public Serialization::IDeSerialize
{
public:
    explicit CPresenceProbe(Serialization::IDeSerialize& object)
        : m_Object(object)
    {
    }

    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
    {
        // Set before the read, so that a state whose own read fails still counts as present.
        m_Present = true;
        return m_Object.DeSerializeFrom(stream);
    }

    bool IsPresent() const { return m_Present; }

private:
    Serialization::IDeSerialize& m_Object;
    bool m_Present = false;
};

// States are snapshots that no one copies but here: through their own serialisation.
void CopyState(CSkinModel::CState const& source, CSkinModel::CState& target)
{
    // The target is emptied before the read, so that nothing it held earlier outlasts the copy.
    Serialization::CMemDataObject copy;
    source.SerializeTo(copy);
    target.Clear();
    target.DeSerializeFrom(copy);
}

char const* TextOrEmpty(Core::CCharString const& text)
{
    return text.GetString() != nullptr ? text.GetString() : "";
}
}

// Each member here builds on earlier ones: the queue on the timer serializer, the skin data on
// both. They are built in the order of their declaration, so reordering them in the header would
// hand out objects that do not exist yet. The serializer starts on the GUI thread's timers, which
// matches the initial refresh priority 0.
CGUISkinWindow::CGUISkinWindow()
    : CCustomWidget(0)
    , CWidgetEventsTarget(m_DefaultEventsTarget)
    , CMouseTarget(&m_DefaultMouseTarget)
    , m_ThreadedTimer(&GetThreadInvoker(), false)
    , m_TimerSerializer(&GetTimerProvider())
    , m_ModelQueue(&GetThreadInvoker(), &m_TimerSerializer, kModelQueuePeriodMilliseconds)
    , m_SkinData(&m_TimerSerializer, &m_ModelQueue, &m_MessageLog)
    , m_Parser(&m_MessageLog)
{
    m_Parser.SetBuildTimeLimit(kBuildTimeLimitMilliseconds);
}

CGUISkinWindow::~CGUISkinWindow()
{
    m_Liveness.Revoke();
    // No gesture reaches a window that unloads on its way out: neither its edit event nor the
    // owner's history hears of a skin that goes.
    m_GestureBeginSubscription.Reset();
    m_GestureEndSubscription.Reset();
    UnloadSkin();
    m_Background.reset();
    GUI::CResourcesManager::GetInstance().Clear(false);
}

bool CGUISkinWindow::Create(GUI::IWidget& parent, char const* path, bool show)
{
    // Stored before the view is created, because the creation calls OnQuery, whose LoadSkin reads
    // the path.
    m_SkinFilePath = path;
    Show(show);
    return CreateInWidget(parent);
}

CSkinUIFactory& CGUISkinWindow::GetUIFactory()
{
    if (m_UIFactory == nullptr)
        m_UIFactory =
            std::make_unique<CSkinUIFactory>(&m_MessageLog, m_Parser, *this, GUI::CResourcesManager::GetInstance());
    return *m_UIFactory;
}

CSkinModelExposure* CGUISkinWindow::PreParseSkin(char const* path)
{
    // The error count and the report both read the message log, so it is emptied last. Errors left
    // in it would be counted against the next load, which fails on a single one.
    bool const parsed = GetUIFactory().PreParse(path);
    unsigned const errors = m_MessageLog.GetMessagesCountByType(Core::IMessageLog::kError);
    ShowReport();
    m_MessageLog.Clear();
    return parsed && errors == 0 ? &m_SkinData.GetModel().GetExposure() : nullptr;
}

bool CGUISkinWindow::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    if (OwnsLiveModel() && !m_StandIn)
    {
        CSkinModel::CState live;
        m_SkinData.GetModel().GetState(live);
        return WriteState(stream, live);
    }
    // The host saves its project on a thread of its own while the GUI thread edits the model.
    if (std::shared_ptr<CSkinModel::CState const> const published = GetPublishedState())
        return WriteState(stream, *published);
    return WriteState(stream, CSkinModel::CState());
}

bool CGUISkinWindow::WriteState(Serialization::IWriteDataStream& stream, CSkinModel::CState const& state)
{
    stream.WriteInt("version", kStateVersion);
    stream.WriteObject("state", state);
    return true;
}

bool CGUISkinWindow::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    ReadState(stream, m_SavedState);
    SetModelState(m_SavedState, stream.IsIncremental());
    return true;
}

bool CGUISkinWindow::ReadState(Serialization::IReadDataStream const& stream, CSkinModel::CState& state) const
{
    bool const incremental = stream.IsIncremental();
    // The differences apply to the values the user sees, or to those a stand-in keeps.
    if (incremental && OwnsLiveModel() && !m_StandIn)
    {
        m_SkinData.GetModel().GetState(state);
    }
    else if (incremental && m_Loaded)
    {
        if (std::shared_ptr<CSkinModel::CState const> const published = GetPublishedState())
            CopyState(*published, state);
    }
    CPresenceProbe probe(state);
    stream.ReadObject("state", probe);
    // An incremental stream without "state" leaves the base as it is. A state that is present but
    // partly broken is not emptied either.
    if (!probe.IsPresent() && !incremental)
        state.Clear();
    return true;
}

void CGUISkinWindow::SetModelState(CSkinModel::CState const& state, bool incremental)
{
    // DeSerializeFrom passes m_SavedState itself, which needs no copy.
    if (m_StandIn && &state != &m_SavedState)
        CopyState(state, m_SavedState);
    // Applying a state is no edit: the tracked changes it makes are not counted.
    m_TrackedChangeSubscription.Reset();
    m_SkinData.GetModel().SetState(state, incremental);
    if (m_Loaded)
        FollowTrackedChanges();
    // Without this, a save on another thread would still write the values from before the change.
    PublishState();
}

void CGUISkinWindow::NotifyRefresh()
{
    // Published before the event, so that a listener whose save runs on another thread finds the
    // new values.
    PublishState();
    m_RefreshEvent.Notify();
}

void CGUISkinWindow::PublishState()
{
    // The snapshot is filled before the lock is taken, so readers wait only while the pointer is
    // replaced.
    auto state = std::make_shared<CSkinModel::CState>();
    if (IsLiveStateSaved())
        m_SkinData.GetModel().GetState(*state);
    else
        CopyState(m_SavedState, *state);
    Core::CAutoLock const lock(&m_PublishedStateLock);
    m_PublishedState = std::move(state);
}

std::shared_ptr<CSkinModel::CState const> CGUISkinWindow::GetPublishedState() const
{
    // The pointer is copied under the lock; the caller's share then keeps the snapshot alive even
    // if PublishState replaces it meanwhile.
    Core::CAutoLock const lock(&m_PublishedStateLock);
    return m_PublishedState;
}

char const* CGUISkinWindow::GetAuthor() const
{
    return TextOrEmpty(m_Author);
}

char const* CGUISkinWindow::GetComment() const
{
    return TextOrEmpty(m_Comment);
}

char const* CGUISkinWindow::GetName() const
{
    return TextOrEmpty(m_Name);
}

char const* CGUISkinWindow::GetLanguageVersion() const
{
    return TextOrEmpty(m_LanguageVersion);
}

char const* CGUISkinWindow::GetEngineLanguageVersion() const
{
    return TextOrEmpty(m_EngineLanguageVersion);
}

void CGUISkinWindow::SetRefreshPriority(int priority)
{
    if (priority == m_SkinData.GetRefreshPriority())
        return;
    // The model was built on the serializer and keeps it; only the timer provider behind it
    // changes.
    m_SkinData.SetRefreshPriority(priority);
    bool const threaded = priority == 1 || priority == 2;
    m_TimerSerializer.SetTimerProvider(threaded ? static_cast<System::ITimerProvider*>(&m_ThreadedTimer)
                                                : &GetTimerProvider());
}

void CGUISkinWindow::SetBackground(std::unique_ptr<Graphics::I2DGraphics> background)
{
    m_Background = std::move(background);
    if (m_Background != nullptr)
        m_Background->SetSize(GetSize());
}

void CGUISkinWindow::SetOpacity(double opacity)
{
    double const previous = m_Opacity;
    m_Opacity = opacity;
    Platform::ObjC::Object* const window = GetOwningWindow();
    if (window == nullptr)
        return;
    // Only a window of the plug-in's own takes the alpha (the window clamps it to 1): the
    // editor's window belongs to the host.
    if (GUI::CWindowRoot::GetWindowBehindNativeWindow(window) != nullptr)
        GUI::SetObjectAlpha(window, static_cast<float>((opacity * 220.0 + 35.5) * (1.0 / 255.0)));
    // ApplyOpacity passes the stored value again, so it sets the alpha without a notification.
    if (opacity != previous)
        m_OpacityChangedEvent.Notify();
}

double CGUISkinWindow::GetOpacity() const
{
    Platform::ObjC::Object* const window = GetOwningWindow();
    if (window != nullptr && GUI::CWindowRoot::GetWindowBehindNativeWindow(window) != nullptr &&
        GUI::IsObjectOpaque(window))
        return 1.0;
    return m_Opacity;
}

void CGUISkinWindow::ApplyOpacity()
{
    SetOpacity(m_Opacity);
}

bool CGUISkinWindow::OnQuery(GUI::IEvent const& event)
{
    m_Opacity = 1.0;
    bool const accepted = CWidgetEventsTarget::OnQuery(event);
    SetFocusOnHover(false);
    bool const loaded = accepted && LoadSkin();
    // The next attempt starts clean, whatever happened.
    m_Parser.ResetElementHandlers();
    m_Parser.ClearParsedFiles();
    GetUIFactory().Reset();
    return loaded;
}

bool CGUISkinWindow::LoadSkin()
{
    m_ViewExists = true;
    RegisterModelThread();
    // The window enables the model itself, once the saved state is applied.
    GetModelFactory().SetEnableAfterLink(false);
    bool const parsed = GetUIFactory().Parse(m_SkinFilePath.GetString());
    unsigned const errors = m_MessageLog.GetMessagesCountByType(Core::IMessageLog::kError);
    ShowReport();
    Core::C2DSize const size = GetSize();
    // One missing side replaces both: a skin of 300 by 0 becomes 20 by 20.
    if (size.GetWidth() == 0 || size.GetHeight() == 0)
        SetSize({kFallbackSide, kFallbackSide});
    // Logged errors fail the load even when the parse itself succeeded. What was built so far
    // stays in the skin data until UnloadSkin releases it.
    if (!parsed || errors > 0)
    {
        m_MessageLog.Clear();
        return false;
    }
    GUI::CResourcesManager::GetInstance().Clear(false);
    CSkinModel& model = m_SkinData.GetModel();
    // The saved values go in before the model is enabled and before the window subscribes to its
    // events, so restoring them neither posts a refresh nor counts as an edit.
    model.SetState(m_SavedState, false);
    model.SetEnabled(true);
    m_ModelChangedSubscription.Subscribe(&model.GetStateChangedEvent(), &m_ModelChangedCommand);
    FollowTrackedChanges();
    m_MessageLog.Clear();
    m_ModelQueue.Start();
    if (m_SkinData.GetRefreshPriority() != 0)
        m_ThreadedTimer.SetEnabled(true);
    // Set before PublishState, which would otherwise publish the saved state instead of the live
    // one.
    m_Loaded = true;
    PublishState();
    m_LoadedChangedEvent.Notify();
    return true;
}

void CGUISkinWindow::OnNotify(GUI::IEvent const& event)
{
    // Cleared first, so that model changes during the teardown post no refresh.
    m_ViewExists = false;
    // Only a loaded skin's values are the user's: a failed load keeps what was saved before,
    // and a stand-in the values of the skin it replaced.
    if (IsLiveStateSaved())
        m_SkinData.GetModel().GetState(m_SavedState);
    CWidgetEventsTarget::OnNotify(event);
    // Comes after the state was taken, since the release empties the model that it is read from.
    UnloadSkin();
}

void CGUISkinWindow::UnloadSkin()
{
    // The timers and the queue stop, and the subscriptions go, before the release, so that no
    // queued command runs on a model being deleted and the teardown's own changes go unheard.
    m_ThreadedTimer.SetEnabled(false);
    m_ModelQueue.Stop();
    m_ModelQueue.Clear();
    m_ModelChangedSubscription.Reset();
    m_TrackedChangeSubscription.Reset();
    m_SkinData.Release();
    // Releasing the model's objects may have queued commands of theirs.
    m_ModelQueue.Clear();
    // Also reached after a failed load, and from the destructor when the view has already gone;
    // neither has a loaded skin to announce as gone.
    if (!m_Loaded)
        return;
    // Cleared before PublishState, so that the snapshot comes from the saved state and not from
    // the emptied model.
    m_Loaded = false;
    PublishState();
    m_LoadedChangedEvent.Notify();
}

void CGUISkinWindow::FollowTrackedChanges()
{
    m_TrackedChangeSubscription.Subscribe(&m_SkinData.GetModel().GetMarkedStateChangedEvent(), &m_TrackedChangeCommand);
}

void CGUISkinWindow::RegisterModelThread()
{
    // The queue is a member of the window, so the property only borrows it, while the object
    // itself is handed to the model. Release deletes the model's objects, which is why each load
    // registers a new one.
    auto object = std::make_unique<Runtime::CDynamicObject>();
    object->AddProperty(new Core::TOwnership<Core::IRefreshTime>(&m_ModelQueue, false),
                        Runtime::InterfaceGuid::IRefreshTime);
    m_SkinData.GetModel().GetAllObjects().Add(kModelThreadIdentifier, object.release(), true);
}

void CGUISkinWindow::ShowReport()
{
    m_LastErrors.Clear(false);
    CoreUtilities::CMemMessageLog::CMessages const& records = m_MessageLog.GetMessages();
    for (int i = 0; i < records.GetCount(); ++i)
    {
        if (records.GetData()[i].type != Core::IMessageLog::kError)
            continue;
        // The separator goes in front of a further error, so the text ends without a line break.
        if (m_LastErrors.GetLength() > 0)
            m_LastErrors.Append("\n", false);
        m_LastErrors.Append(records.GetData()[i].text, false);
    }
    if (m_ShowReport)
        ShowSkinParsingReport(m_MessageLog, this, m_ShowWarnings, m_ShowInfos,
                              m_OwnersReportBoxes != nullptr ? *m_OwnersReportBoxes : m_ReportBoxes);
}

void CGUISkinWindow::OnRightClick(GUI::IMouseEvent const&)
{
    RunRightClickAction();
}

void CGUISkinWindow::OnLeftClick(GUI::IMouseEvent const& event)
{
    if (event.IsModifierDown(kControlModifier))
        RunRightClickAction();
}

void CGUISkinWindow::RunRightClickAction()
{
    if (m_RightClickAction != nullptr)
        m_RightClickAction->Execute();
    else if (m_DefaultRightClickCommand != nullptr)
        m_DefaultRightClickCommand->Execute();
}

void CGUISkinWindow::OnModelStateChanged()
{
    if (!m_ViewExists)
        return;
    // This runs on the thread that changed the model, so nothing is published or notified here;
    // the posted call does both on the GUI thread.
    System::PostGuarded(GetThreadInvoker(), m_Liveness, *this, &CGUISkinWindow::NotifyRefresh);
}

void CGUISkinWindow::OnTrackedChange()
{
    m_ChangedDuringGesture = true;
}

void CGUISkinWindow::OnEditGestureBegin()
{
    // Forgets changes made outside a gesture, so that they are not taken for this gesture's edit.
    m_ChangedDuringGesture = false;
}

void CGUISkinWindow::OnEditGestureEnd()
{
    // Reading and clearing are one atomic step. A gesture that changed nothing tracked stops here
    // and adds no entry to the history.
    if (!m_ChangedDuringGesture.exchange(false))
        return;
    m_EditEvent.Notify();
    if (m_HistoryManager != nullptr)
        m_HistoryManager->SaveState();
}
}
