#pragma once

#include "Vela/AppEngine/CDynamicObjectsDictionary.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/AppEngine/CSkinModelState.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/IProxyValueUpdate.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vela::AppEngine
{
// The skin model that the model factory fills: a skin window, a collection item, the
// plug-in's shared model and the control set-up dialog each own one. Owned objects die with
// the model; the timer provider, thread invoker and message log are the owner's.
// Thread: the owner's, one call at a time; no lock.
class CSkinModel : public virtual ISkinModel
{
public:
    // Any of the three may be null; the log receives the all-objects dictionary's reports.
    CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker, Core::IMessageLog* log);
    // Clear, then DeleteAllObjects.
    ~CSkinModel() override;

    // The saved state of the persistent objects.
    using CState = CSkinModelState;

    // Returns the previous log.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log);

    // The state of the persistent objects (CState::FillFrom).
    void GetState(CState& state) const;
    // Applies a state to the persistent objects (CState::ApplyTo); an enabled model is disabled
    // for the call, so that no proxy or animation works on half-restored values, and enabled
    // again after it, which refreshes the proxies.
    void SetState(CState const& state, bool incremental);

    // The state as the child object "state".
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Applies the child object "state": over the current values from an incremental stream; as
    // the empty state from a complete stream that lacks it or holds a broken one, which sets
    // every writable persistent object back to its default. The result is the child's read.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    char const* GetName() const override;
    void SetName(char const* name) override;
    ModelObjects::CParam& GetPlaceholderParam() override;
    ModelObjects::CCurve& GetPlaceholderCurve() override;
    ModelObjects::CString& GetPlaceholderString() override;
    ModelObjects::CSurface& GetPlaceholderSurface() override;
    DataModel::Objects::IConstAction& GetPlaceholderAction() override;
    System::ITimerProvider* GetTimerProvider() const override;
    System::IThreadInvoker* GetThreadInvoker() const override;

    bool AddCaptureParam(char const* identifier, DataModel::Objects::CCaptureParam* object, int flags,
                         bool owned) override;
    bool AddParamWrapper(char const* identifier, ModelObjects::CParamWrapper* object, int flags, bool owned) override;
    bool AddParamProxy(char const* identifier, ModelObjects::CParamProxy* object, int flags, bool owned) override;
    bool AddParamTimerProxy(char const* identifier, ModelObjects::CParamTimerProxy* object, int flags,
                            bool owned) override;
    bool AddConstParam(char const* identifier, ModelObjects::CConstParam* object, int flags, bool owned) override;
    bool AddConstParamWrapper(char const* identifier, ModelObjects::CConstParamWrapper* object, int flags,
                              bool owned) override;
    bool AddConstParamProxy(char const* identifier, ModelObjects::CConstParamProxy* object, int flags,
                            bool owned) override;
    bool AddConstParamTimerProxy(char const* identifier, ModelObjects::CConstParamTimerProxy* object, int flags,
                                 bool owned) override;

    bool AddCurve(char const* identifier, ModelObjects::CCurve* object, int flags, bool owned) override;
    bool AddCurveProxy(char const* identifier, ModelObjects::CCurveProxy* object, int flags, bool owned) override;
    bool AddCurveTimerProxy(char const* identifier, ModelObjects::CCurveTimerProxy* object, int flags,
                            bool owned) override;
    bool AddConstCurve(char const* identifier, ModelObjects::CConstCurve* object, int flags, bool owned) override;
    bool AddConstCurveWrapper(char const* identifier, ModelObjects::CConstCurveWrapper* object, int flags,
                              bool owned) override;
    bool AddConstCurveProxy(char const* identifier, ModelObjects::CConstCurveProxy* object, int flags,
                            bool owned) override;
    bool AddConstCurveTimerProxy(char const* identifier, ModelObjects::CConstCurveTimerProxy* object, int flags,
                                 bool owned) override;

    bool AddString(char const* identifier, ModelObjects::CString* object, int flags, bool owned) override;
    bool AddStringWrapper(char const* identifier, ModelObjects::CStringWrapper* object, int flags, bool owned) override;
    bool AddStringProxy(char const* identifier, ModelObjects::CStringProxy* object, int flags, bool owned) override;
    bool AddStringTimerProxy(char const* identifier, ModelObjects::CStringTimerProxy* object, int flags,
                             bool owned) override;
    bool AddConstString(char const* identifier, ModelObjects::CConstString* object, int flags, bool owned) override;
    bool AddConstStringWrapper(char const* identifier, ModelObjects::CConstStringWrapper* object, int flags,
                               bool owned) override;
    bool AddConstStringProxy(char const* identifier, ModelObjects::CConstStringProxy* object, int flags,
                             bool owned) override;
    bool AddConstStringTimerProxy(char const* identifier, ModelObjects::CConstStringTimerProxy* object, int flags,
                                  bool owned) override;

    bool AddSurfaceProxy(char const* identifier, ModelObjects::CSurfaceProxy* object, int flags, bool owned) override;
    bool AddSurfaceTimerProxy(char const* identifier, ModelObjects::CSurfaceTimerProxy* object, int flags,
                              bool owned) override;
    bool AddConstSurface(char const* identifier, ModelObjects::CConstSurface* object, int flags, bool owned) override;
    bool AddConstSurfaceWrapper(char const* identifier, ModelObjects::CConstSurfaceWrapper* object, int flags,
                                bool owned) override;
    bool AddConstSurfaceProxy(char const* identifier, ModelObjects::CConstSurfaceProxy* object, int flags,
                              bool owned) override;
    bool AddConstSurfaceTimerProxy(char const* identifier, ModelObjects::CConstSurfaceTimerProxy* object, int flags,
                                   bool owned) override;

    bool AddCustomProperty(char const* identifier, ModelObjects::CCustomProperty* object, int flags,
                           bool owned) override;
    bool AddCustomPropertyProxy(char const* identifier, ModelObjects::CCustomPropertyProxy* object, int flags,
                                bool owned) override;
    bool AddCustomPropertyTimerProxy(char const* identifier, ModelObjects::CCustomPropertyTimerProxy* object, int flags,
                                     bool owned) override;
    bool AddConstCustomProperty(char const* identifier, ModelObjects::CConstCustomProperty* object, int flags,
                                bool owned) override;
    bool AddConstCustomPropertyProxy(char const* identifier, ModelObjects::CConstCustomPropertyProxy* object, int flags,
                                     bool owned) override;
    bool AddConstCustomPropertyTimerProxy(char const* identifier, ModelObjects::CConstCustomPropertyTimerProxy* object,
                                          int flags, bool owned) override;

    bool AddAction(char const* identifier, DataModel::Objects::IConstAction* action, bool owned) override;
    bool AddActionWrapper(char const* identifier, DataModel::Objects::IConstActionWrapper* action, int flags,
                          bool owned) override;
    bool AddConstCollection(char const* identifier, DataModel::IConstCollection* collection, bool owned) override;
    bool AddCollection(char const* identifier, DataModel::ICollection* collection, bool owned) override;
    void AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, bool owned) override;
    void AddDisconnect(Core::IDisconnect* object, bool owned) override;
    void AddOwnedObject(Core::IDestroy* holder) override;

    CSkinModelExposure& GetExposure() override;
    void SetProxiesUpdateEnabled(bool enabled) override;
    void SetThreadRule(std::function<bool()> mayTouch) override;
    bool MakePersistent(char const* identifier, bool marked) override;
    bool Expose(char const* identifier) override;
    ISkinDynamicObjectsDictionary const& GetExposedObjects() const override;
    ISkinDynamicObjectsDictionary& GetExposedObjects() override;
    ISkinDynamicObjectsDictionary const& GetPersistentObjects() const override;
    ISkinDynamicObjectsDictionary& GetPersistentObjects() override;
    ISkinDynamicObjectsDictionary const& GetAllObjects() const override;
    ISkinDynamicObjectsDictionary& GetAllObjects() override;
    void RemoveObject(char const* identifier) override;
    Core::IEventProvider& GetStateChangedEvent() override;
    Core::IEventProvider& GetMarkedStateChangedEvent() override;
    void Clear() override;
    void DeleteAllObjects() override;

    bool IsEnabled() const override;
    // Enabling refreshes every proxy, then resumes the paused objects, then notifies; disabling
    // notifies, then pauses. Nothing happens when the state does not change.
    void SetEnabled(bool enabled) override;
    Core::IEventProvider& GetEnableChangedEventProvider() override;

    CSkinModel(CSkinModel const&) = delete;
    CSkinModel& operator=(CSkinModel const&) = delete;

private:
    // How an Add operation's object joins the lists beyond the dictionaries.
    enum class ERole
    {
        kPlain,
        kWrapper,
        kProxy,
        kTimerProxy,
    };

    // The steps every Add of a value object takes. Published: the capture interface the
    // object is filed as; Object: the class the operation takes, which an owned object is
    // destroyed as.
    template <ERole Role, class Published, class Object>
    bool AddValueObject(char const* identifier, Object* object, int flags, bool owned);
    // Files an entry for the object under the identifier in the all-objects dictionary.
    template <class Interface>
    bool AddSingleEntry(char const* identifier, Interface* object);

    void OnStateChanged();
    void OnMarkedStateChanged();
    // Reports the call once when the thread rule refuses the calling thread (debug builds).
    void CheckThread(char const* call);

    std::vector<DataModel::IDisconnectAndPause*> m_PauseList;
    std::vector<Core::IDisconnect*> m_DisconnectList;
    std::vector<DataModel::IProxyValueUpdate*> m_ProxyList;
    std::vector<std::unique_ptr<Core::IDestroy>> m_OwnedObjects;
    DataModel::Objects::CCaptureParam m_PlaceholderParam;
    DataModel::Objects::CCaptureCurve m_PlaceholderCurve;
    DataModel::Objects::CCaptureSurface m_PlaceholderSurface;
    DataModel::Objects::CCaptureString m_PlaceholderString;
    DataModel::Objects::CAction m_PlaceholderAction{nullptr, false};
    System::ITimerProvider* m_TimerProvider;
    System::IThreadInvoker* m_ThreadInvoker;
    CDynamicObjectsDictionary m_PersistentObjects;
    CDynamicObjectsDictionary m_ExposedObjects;
    CDynamicObjectsDictionary m_AllObjects;
    Core::CCharString m_Name;
    Core::CEventProvider m_StateChanged;
    Core::CEventProvider m_MarkedStateChanged;
    Core::CEventProvider m_EnableChanged;
    Core::TCommand<CSkinModel> m_OnStateChanged{&CSkinModel::OnStateChanged, this};
    Core::TCommand<CSkinModel> m_OnMarkedStateChanged{&CSkinModel::OnMarkedStateChanged, this};
    // The state commands on the change event of each persistent object, by identifier.
    std::map<std::string, std::vector<Core::CSubscription>> m_PersistentSubscriptions;
    bool m_Enabled = false;
    CSkinModelExposure m_Exposure;
    // Set before the views that show the model exist and taken away after they are gone.
    std::function<bool()> m_ThreadRule;
    std::atomic<bool> m_BreachTold{false};
};
}
