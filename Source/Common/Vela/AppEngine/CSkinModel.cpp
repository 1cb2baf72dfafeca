/*
 * Keeps the objects a skin refers to by identifier, together with their lifetime, saved state and
 * on/off switch. Adding an object can put an entry with its interfaces into m_AllObjects, hand the
 * object to m_OwnedObjects and list it for later disconnecting, pausing or refreshing.
 * MakePersistent and Expose share entries that are already there, so they must follow the add;
 * state is read from and written to the persistent ones. Teardown runs the other way: Clear cuts
 * the connections, then DeleteAllObjects drops the entries and after them the owned objects.
 */
#include "Vela/AppEngine/CSkinModel.h"

#include "Vela/AppEngine/ModelSubObjects.h"
#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/System/ThreadChecks.h"

#include <cstdio>
#include <type_traits>
#include <utility>

namespace Vela::AppEngine
{
namespace
{
using namespace ModelObjects;

// The static type of the pointer picks between the two overloads, which is why AddValueObject
// passes published and not object: what is published under a const type takes this one.
template <class Value, class Info>
void AddEntryInterfaces(Runtime::CDynamicObject& entry, DataModel::TIConstCaptureObject<Value, Info>* object)
{
    AddConstCaptureObjectInterfaces<Value, Info>(entry, object);
}

template <class Value, class Info>
void AddEntryInterfaces(Runtime::CDynamicObject& entry, DataModel::TICaptureObject<Value, Info>* object)
{
    AddCaptureObjectInterfaces<Value, Info>(entry, object);
}

// The description sub-objects of the kinds that have them; strings and custom properties
// have none.
bool RegisterInfos(CConstParam& object, char const* identifier, Runtime::IDynamicObjectsDictionary& dictionary)
{
    return RegisterParamInfo(object, identifier, dictionary);
}

bool RegisterInfos(CConstCurve& object, char const* identifier, Runtime::IDynamicObjectsDictionary& dictionary)
{
    return RegisterCurveInfos(object, identifier, dictionary);
}

bool RegisterInfos(CConstSurface& object, char const* identifier, Runtime::IDynamicObjectsDictionary& dictionary)
{
    return RegisterSurfaceInfos(object, identifier, dictionary);
}

// Returns true so that kReferenceInfo on a string counts as fulfilled; false would make
// AddValueObject report a failure.
bool RegisterInfos(CConstString&, char const*, Runtime::IDynamicObjectsDictionary&)
{
    return true;
}

bool RegisterInfos(CConstCustomProperty&, char const*, Runtime::IDynamicObjectsDictionary&)
{
    return true;
}

// The event a persistent object's changes arrive by: its value's, or a collection's count.
Core::IEventProvider* FindChangeEvent(Runtime::IDynamicObject& entry)
{
    // The value event is looked for first, so an entry with both would report its value and not
    // its count. The cast checks nothing and relies on the identifier standing for exactly this
    // interface. An entry that yields null can still be persistent, but its changes are not
    // announced.
    if (auto* const provider = static_cast<Core::IValueChangedEventProvider*>(
            entry.GetProperty(Runtime::InterfaceGuid::IValueChangedEventProvider)))
        return &provider->GetValueChangedEventProvider();
    if (auto* const collection = static_cast<DataModel::ICollection*>(
            entry.GetProperty(kModelObjectKind<DataModel::ICollection>.identifier)))
        return &collection->GetCountChangedEvent();
    return nullptr;
}
}

CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       Core::IMessageLog* log)
    : m_TimerProvider(timerProvider)
    , m_ThreadInvoker(threadInvoker)
    , m_AllObjects(log)
{
    // One info serves the unknown parameter and the axes of the unknown curve and surface: range 0
    // to 0, with "?" as name and unit.
    DataModel::Objects::CParamInfo unknown(DataModel::Objects::kParamTypeReal, "", "", "", nullptr, nullptr, 0.0, 0.0,
                                           0.0);
    unknown.SetMin(0.0);
    unknown.SetMax(0.0);
    unknown.SetUnit("?");
    unknown.SetName("?");

    m_PlaceholderParam.GetWritableInfo() = unknown;
    // Set on the placeholder's own info after the assignment; set on unknown, "Parameter not
    // found" would also be passed to the axes below.
    m_PlaceholderParam.GetWritableInfo().SetComment("Parameter not found");
    m_PlaceholderParam.SetValue(0.0);

    DataModel::Objects::CCurveInfo& curveInfo = m_PlaceholderCurve.GetWritableInfo();
    curveInfo.SetComment("Curve not found");
    curveInfo.SetXAxisInfo(unknown);
    curveInfo.SetYAxisInfo(unknown);
    curveInfo.SetName("?");

    DataModel::Objects::CSurfaceInfo& surfaceInfo = m_PlaceholderSurface.GetWritableInfo();
    surfaceInfo.SetComment("Surface not found");
    surfaceInfo.SetXAxisInfo(unknown);
    surfaceInfo.SetYAxisInfo(unknown);
    surfaceInfo.SetZAxisInfo(unknown);
    surfaceInfo.SetName("?");

    m_PlaceholderString.GetWritableInfo().SetComment("String not found");
    m_PlaceholderString.GetWritableInfo().SetName("?");
    m_PlaceholderString.SetValue("?");

    m_PlaceholderAction.GetWritableInfo().SetName("?");
    m_PlaceholderAction.GetWritableInfo().SetComment("Action not found");
}

CSkinModel::~CSkinModel()
{
    // DeleteAllObjects runs Clear again, which then finds the model disabled and its lists empty.
    Clear();
    DeleteAllObjects();
}

Core::IMessageLog* CSkinModel::SetMessageLog(Core::IMessageLog* log)
{
    return m_AllObjects.SetMessageLog(log);
}

// Covers the persistent objects alone: a value that MakePersistent was not called for is not
// saved.
void CSkinModel::GetState(CState& state) const
{
    state.FillFrom(m_PersistentObjects);
}

// Applies the state with the model switched off, so pausable objects rest meanwhile and the
// proxies are updated once the values are in place. Listeners of the enable event hear both
// switches. A model that was off stays off, and its proxies wait for the next enabling.
void CSkinModel::SetState(CState const& state, bool incremental)
{
    bool const wasEnabled = m_Enabled;
    if (wasEnabled)
        SetEnabled(false);
    state.ApplyTo(m_PersistentObjects, incremental);
    if (wasEnabled)
        SetEnabled(true);
}

bool CSkinModel::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    CState state;
    GetState(state);
    return stream.WriteObject("state", state);
}

// The stream decides the mode. An incremental read starts from the present state, so that values
// the stream leaves out have something to fall back on; a full read starts from an empty one.
bool CSkinModel::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    bool const incremental = stream.IsIncremental();
    CState state;
    if (incremental)
        GetState(state);
    bool const read = stream.ReadObject("state", state);
    // A failed full read may have filled part of the state; clearing it means an empty state is
    // applied instead of half a one. After a failed incremental read the state is kept, since it
    // began as the current one. SetState runs in either case, and the return value carries the
    // failure.
    if (!read && !incremental)
        state.Clear();
    SetState(state, incremental);
    return read;
}

char const* CSkinModel::GetName() const
{
    return m_Name.GetString();
}

void CSkinModel::SetName(char const* name)
{
    m_Name = name;
}

// Hands out the model's single instance by writable reference: what one user writes into it, the
// next one sees.
CParam& CSkinModel::GetPlaceholderParam()
{
    return m_PlaceholderParam;
}

CCurve& CSkinModel::GetPlaceholderCurve()
{
    return m_PlaceholderCurve;
}

CString& CSkinModel::GetPlaceholderString()
{
    return m_PlaceholderString;
}

CSurface& CSkinModel::GetPlaceholderSurface()
{
    return m_PlaceholderSurface;
}

DataModel::Objects::IConstAction& CSkinModel::GetPlaceholderAction()
{
    return m_PlaceholderAction;
}

System::ITimerProvider* CSkinModel::GetTimerProvider() const
{
    return m_TimerProvider;
}

System::IThreadInvoker* CSkinModel::GetThreadInvoker() const
{
    return m_ThreadInvoker;
}

// Common path of the typed value methods below. Published is the type the entry shows, Object the
// concrete type that is owned and listed, and Role picks the list: wrappers are disconnected by
// Clear, proxies and timer proxies are updated by SetEnabled, plain objects join neither.
// kReferenceObject registers the value and kReferenceInfo its descriptions. With flags 0 this
// method registers and lists nothing, though parameters still go through the derived registration.
// Null gives false and changes nothing.
template <CSkinModel::ERole Role, class Published, class Object>
bool CSkinModel::AddValueObject(char const* identifier, Object* object, int flags, bool owned)
{
    if (object == nullptr)
        return false;
    Published* const published = object;
    bool result = true;
    if ((flags & kReferenceObject) != 0)
    {
        auto entry = std::make_unique<Runtime::CDynamicObject>();
        AddEntryInterfaces(*entry, published);
        // A timer proxy's entry also offers its refresh time. The false keeps the entry from
        // owning the object, whose lifetime is settled by owned below.
        if constexpr (Role == ERole::kTimerProxy)
            entry->AddProperty(new Core::TOwnership<Core::IRefreshTime>(object, false),
                               Runtime::InterfaceGuid::IRefreshTime);
        // The true hands the entry to the dictionary, while MakePersistent and Expose pass false
        // to borrow the same entry.
        result = m_AllObjects.Add(identifier, entry.release(), true);
    }
    // A refused value gets no descriptions. When the value was not asked for, result is still true
    // and the descriptions are registered alone.
    if (result && (flags & kReferenceInfo) != 0)
        result = RegisterInfos(*published, identifier, m_AllObjects);
    // The model owns what it was given even when the identifier is refused.
    if (owned)
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<Object>(object));
    if (!result)
        return false;
    // A timer proxy is listed before its derived parameters are registered and stays listed if
    // that fails; wrappers and other proxies are listed only after it succeeded.
    if constexpr (Role == ERole::kTimerProxy)
    {
        if (flags != 0)
            m_ProxyList.push_back(object);
    }
    // Testing the concrete type sends just CCaptureParam to the writable derived parameters; a
    // parameter wrapper or proxy takes the second branch even when published as CParam. For kinds
    // that are not parameters neither branch is compiled.
    if constexpr (std::is_same_v<Object, DataModel::Objects::CCaptureParam>)
        result = RegisterWritableDerivedParams(*this, identifier, *object, flags);
    else if constexpr (std::is_base_of_v<CConstParam, Published>)
        result = RegisterDerivedParams(*this, identifier, *published, flags);
    // Any flag is enough: an object that has just its descriptions registered must still be
    // disconnected or updated.
    if (result && flags != 0)
    {
        if constexpr (Role == ERole::kWrapper)
            m_DisconnectList.push_back(object);
        else if constexpr (Role == ERole::kProxy)
            m_ProxyList.push_back(object);
    }
    return result;
}

// With owned true the model keeps the object even when this returns false, so the caller must not
// delete it after a failure. Null is the one case where nothing is taken.
bool CSkinModel::AddCaptureParam(char const* identifier, DataModel::Objects::CCaptureParam* object, int flags,
                                 bool owned)
{
    return AddValueObject<ERole::kPlain, CParam>(identifier, object, flags, owned);
}

// The wrapper role stores a raw pointer in the disconnect list, so a wrapper that is not owned
// must live until Clear has run.
bool CSkinModel::AddParamWrapper(char const* identifier, CParamWrapper* object, int flags, bool owned)
{
    return AddValueObject<ERole::kWrapper, CParam>(identifier, object, flags, owned);
}

// Joins the proxies that SetEnabled(true) updates and SetProxiesUpdateEnabled switches. The
// pointer must stay valid until Clear empties that list.
bool CSkinModel::AddParamProxy(char const* identifier, CParamProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kProxy, CParam>(identifier, object, flags, owned);
}

bool CSkinModel::AddParamTimerProxy(char const* identifier, CParamTimerProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kTimerProxy, CParam>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstParam(char const* identifier, CConstParam* object, int flags, bool owned)
{
    return AddValueObject<ERole::kPlain, CConstParam>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstParamWrapper(char const* identifier, CConstParamWrapper* object, int flags, bool owned)
{
    return AddValueObject<ERole::kWrapper, CConstParam>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstParamProxy(char const* identifier, CConstParamProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kProxy, CConstParam>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstParamTimerProxy(char const* identifier, CConstParamTimerProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kTimerProxy, CConstParam>(identifier, object, flags, owned);
}

// Curves have no derived parameters, so with a valid object the result rests on the dictionary and
// RegisterCurveInfos alone.
bool CSkinModel::AddCurve(char const* identifier, CCurve* object, int flags, bool owned)
{
    return AddValueObject<ERole::kPlain, CCurve>(identifier, object, flags, owned);
}

bool CSkinModel::AddCurveProxy(char const* identifier, CCurveProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kProxy, CCurve>(identifier, object, flags, owned);
}

bool CSkinModel::AddCurveTimerProxy(char const* identifier, CCurveTimerProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kTimerProxy, CCurve>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstCurve(char const* identifier, CConstCurve* object, int flags, bool owned)
{
    return AddValueObject<ERole::kPlain, CConstCurve>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstCurveWrapper(char const* identifier, CConstCurveWrapper* object, int flags, bool owned)
{
    return AddValueObject<ERole::kWrapper, CConstCurve>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstCurveProxy(char const* identifier, CConstCurveProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kProxy, CConstCurve>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstCurveTimerProxy(char const* identifier, CConstCurveTimerProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kTimerProxy, CConstCurve>(identifier, object, flags, owned);
}

// With kReferenceInfo alone no entry is added, yet the call returns true, because strings have no
// descriptions to register.
bool CSkinModel::AddString(char const* identifier, CString* object, int flags, bool owned)
{
    return AddValueObject<ERole::kPlain, CString>(identifier, object, flags, owned);
}

bool CSkinModel::AddStringWrapper(char const* identifier, CStringWrapper* object, int flags, bool owned)
{
    return AddValueObject<ERole::kWrapper, CString>(identifier, object, flags, owned);
}

bool CSkinModel::AddStringProxy(char const* identifier, CStringProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kProxy, CString>(identifier, object, flags, owned);
}

bool CSkinModel::AddStringTimerProxy(char const* identifier, CStringTimerProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kTimerProxy, CString>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstString(char const* identifier, CConstString* object, int flags, bool owned)
{
    return AddValueObject<ERole::kPlain, CConstString>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstStringWrapper(char const* identifier, CConstStringWrapper* object, int flags, bool owned)
{
    return AddValueObject<ERole::kWrapper, CConstString>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstStringProxy(char const* identifier, CConstStringProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kProxy, CConstString>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstStringTimerProxy(char const* identifier, CConstStringTimerProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kTimerProxy, CConstString>(identifier, object, flags, owned);
}

bool CSkinModel::AddSurfaceProxy(char const* identifier, CSurfaceProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kProxy, CSurface>(identifier, object, flags, owned);
}

bool CSkinModel::AddSurfaceTimerProxy(char const* identifier, CSurfaceTimerProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kTimerProxy, CSurface>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstSurface(char const* identifier, CConstSurface* object, int flags, bool owned)
{
    return AddValueObject<ERole::kPlain, CConstSurface>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstSurfaceWrapper(char const* identifier, CConstSurfaceWrapper* object, int flags, bool owned)
{
    return AddValueObject<ERole::kWrapper, CConstSurface>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstSurfaceProxy(char const* identifier, CConstSurfaceProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kProxy, CConstSurface>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstSurfaceTimerProxy(char const* identifier, CConstSurfaceTimerProxy* object, int flags,
                                           bool owned)
{
    return AddValueObject<ERole::kTimerProxy, CConstSurface>(identifier, object, flags, owned);
}

bool CSkinModel::AddCustomProperty(char const* identifier, CCustomProperty* object, int flags, bool owned)
{
    return AddValueObject<ERole::kPlain, CCustomProperty>(identifier, object, flags, owned);
}

bool CSkinModel::AddCustomPropertyProxy(char const* identifier, CCustomPropertyProxy* object, int flags, bool owned)
{
    return AddValueObject<ERole::kProxy, CCustomProperty>(identifier, object, flags, owned);
}

bool CSkinModel::AddCustomPropertyTimerProxy(char const* identifier, CCustomPropertyTimerProxy* object, int flags,
                                             bool owned)
{
    return AddValueObject<ERole::kTimerProxy, CCustomProperty>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstCustomProperty(char const* identifier, CConstCustomProperty* object, int flags, bool owned)
{
    return AddValueObject<ERole::kPlain, CConstCustomProperty>(identifier, object, flags, owned);
}

// With kReferenceInfo alone the proxy is still listed and updated, although no entry leads to it.
bool CSkinModel::AddConstCustomPropertyProxy(char const* identifier, CConstCustomPropertyProxy* object, int flags,
                                             bool owned)
{
    return AddValueObject<ERole::kProxy, CConstCustomProperty>(identifier, object, flags, owned);
}

bool CSkinModel::AddConstCustomPropertyTimerProxy(char const* identifier, CConstCustomPropertyTimerProxy* object,
                                                  int flags, bool owned)
{
    return AddValueObject<ERole::kTimerProxy, CConstCustomProperty>(identifier, object, flags, owned);
}

// Makes an entry with a single interface. The type is deduced from the pointer, so the caller's
// static type decides under which interface the object is registered.
template <class Interface>
bool CSkinModel::AddSingleEntry(char const* identifier, Interface* object)
{
    auto entry = std::make_unique<Runtime::CDynamicObject>();
    AddModelInterface<Interface>(*entry, object);
    return m_AllObjects.Add(identifier, entry.release(), true);
}

// Actions take no flags and join no list: the entry is requested unconditionally, and Clear does
// not touch the action. Ownership passes even if the identifier is refused.
bool CSkinModel::AddAction(char const* identifier, DataModel::Objects::IConstAction* action, bool owned)
{
    if (action == nullptr)
        return false;
    bool const result = AddSingleEntry(identifier, action);
    if (owned)
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<DataModel::Objects::IConstAction>(action));
    return result;
}

bool CSkinModel::AddActionWrapper(char const* identifier, DataModel::Objects::IConstActionWrapper* action, int flags,
                                  bool owned)
{
    if (action == nullptr)
        return false;
    // The conversion makes AddSingleEntry deduce IConstAction, the interface AddAction registers;
    // passing action itself would deduce the wrapper type.
    DataModel::Objects::IConstAction* const published = action;
    // Without kReferenceObject nothing is registered and the result is true, so a wrapper with
    // another flag still reaches the disconnect list. With flags 0 it does not, and Clear leaves
    // it connected.
    bool const result = (flags & kReferenceObject) == 0 || AddSingleEntry(identifier, published);
    if (owned)
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<DataModel::Objects::IConstAction>(action));
    if (result && flags != 0)
        m_DisconnectList.push_back(action);
    return result;
}

bool CSkinModel::AddConstCollection(char const* identifier, DataModel::IConstCollection* collection, bool owned)
{
    if (collection == nullptr)
        return false;
    bool const result = AddSingleEntry(identifier, collection);
    if (owned)
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<DataModel::IConstCollection>(collection));
    if (result)
        m_DisconnectList.push_back(collection);
    return result;
}

bool CSkinModel::AddCollection(char const* identifier, DataModel::ICollection* collection, bool owned)
{
    if (collection == nullptr)
        return false;
    // One entry carries both interfaces: users that ask for IConstCollection are served, and
    // FindChangeEvent gets the ICollection whose count event announces changes once the collection
    // is persistent.
    auto entry = std::make_unique<Runtime::CDynamicObject>();
    AddModelInterface<DataModel::IConstCollection>(*entry, collection);
    AddModelInterface<DataModel::ICollection>(*entry, collection);
    bool const result = m_AllObjects.Add(identifier, entry.release(), true);
    if (owned)
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<DataModel::ICollection>(collection));
    if (result)
        m_DisconnectList.push_back(collection);
    return result;
}

// An object added while the model is off is paused at once, or it would run although the model is
// disabled; SetEnabled(true) releases it with the rest. Clear disconnects it through the pause
// list, so it needs no place in the disconnect list.
void CSkinModel::AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, bool owned)
{
    if (object == nullptr)
        return;
    if (!m_Enabled)
        object->Pause(true);
    m_PauseList.push_back(object);
    if (owned)
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<DataModel::IDisconnectAndPause>(object));
}

void CSkinModel::AddDisconnect(Core::IDisconnect* object, bool owned)
{
    if (object == nullptr)
        return;
    m_DisconnectList.push_back(object);
    if (owned)
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<Core::IDisconnect>(object));
}

// Takes ownership of the holder. The order of calls matters because DeleteAllObjects works
// backwards: add an object after everything it depends on.
void CSkinModel::AddOwnedObject(Core::IDestroy* holder)
{
    if (holder != nullptr)
        m_OwnedObjects.emplace_back(holder);
}

CSkinModelExposure& CSkinModel::GetExposure()
{
    return m_Exposure;
}

// Reaches the listed proxies alone and leaves m_Enabled and the pause list as they are, so it
// works independently of SetEnabled.
void CSkinModel::SetProxiesUpdateEnabled(bool enabled)
{
    CheckThread("CSkinModel::SetProxiesUpdateEnabled");
    for (DataModel::IProxyValueUpdate* const proxy : m_ProxyList)
        proxy->SetUpdateEnabled(enabled);
}

// The rule answers whether the calling thread may touch the model; an empty function turns the
// check off.
void CSkinModel::SetThreadRule(std::function<bool()> mayTouch)
{
    m_ThreadRule = std::move(mayTouch);
}

// Reports a breach but does not stop the call. The exchange comes last so that it runs for a real
// breach alone; placed earlier, a permitted call would use up the single report. Since the
// exchange is atomic, one of several offending threads reports, and later breaches stay silent.
void CSkinModel::CheckThread(char const* call)
{
    // The views build and destroy the proxies without a lock: a switch from another thread
    // meanwhile reaches proxies that may be gone, whatever the timing lets a test see.
    if (!System::kThreadChecks || !m_ThreadRule || m_ThreadRule() || m_BreachTold.exchange(true))
        return;
    // The fixed text takes 72 characters, which leaves 87 for call before snprintf cuts the
    // message; "CSkinModel::SetProxiesUpdateEnabled" needs 35.
    char text[160];
    std::snprintf(text, sizeof(text), "Thread rule broken: %s called by a thread that does not own the skin model",
                  call);
    System::ReportThreadBreach(text);
}

// Shares the entry the object was added with and creates none. When the identifier is unknown or
// the persistent dictionary refuses it, the result is false and nothing is subscribed. A marked
// object gets two subscriptions to the same event, so one change counts for both the general and
// the marked state.
bool CSkinModel::MakePersistent(char const* identifier, bool marked)
{
    Runtime::IDynamicObject* const entry = m_AllObjects.Find(identifier);
    if (entry == nullptr || !m_PersistentObjects.Add(identifier, entry, false))
        return false;
    if (Core::IEventProvider* const changed = FindChangeEvent(*entry))
    {
        std::vector<Core::CSubscription>& subscriptions = m_PersistentSubscriptions[identifier];
        subscriptions.emplace_back(changed, &m_OnStateChanged);
        if (marked)
            subscriptions.emplace_back(changed, &m_OnMarkedStateChanged);
    }
    return true;
}

// The entry is borrowed, so it has to leave this dictionary before m_AllObjects drops it;
// RemoveObject and DeleteAllObjects keep that order.
bool CSkinModel::Expose(char const* identifier)
{
    Runtime::IDynamicObject* const entry = m_AllObjects.Find(identifier);
    return entry != nullptr && m_ExposedObjects.Add(identifier, entry, false);
}

ISkinDynamicObjectsDictionary const& CSkinModel::GetExposedObjects() const
{
    return m_ExposedObjects;
}

ISkinDynamicObjectsDictionary& CSkinModel::GetExposedObjects()
{
    return m_ExposedObjects;
}

ISkinDynamicObjectsDictionary const& CSkinModel::GetPersistentObjects() const
{
    return m_PersistentObjects;
}

ISkinDynamicObjectsDictionary& CSkinModel::GetPersistentObjects()
{
    return m_PersistentObjects;
}

ISkinDynamicObjectsDictionary const& CSkinModel::GetAllObjects() const
{
    return m_AllObjects;
}

ISkinDynamicObjectsDictionary& CSkinModel::GetAllObjects()
{
    return m_AllObjects;
}

// Subscriptions go first, while the entry and its event are still there, and the two borrowing
// dictionaries let go before m_AllObjects does. The object itself is not destroyed: it stays in
// the owner list and in the lists for disconnecting, pausing and updating until those are emptied.
void CSkinModel::RemoveObject(char const* identifier)
{
    if (m_AllObjects.Find(identifier) != nullptr)
        m_PersistentSubscriptions.erase(identifier);
    m_ExposedObjects.Remove(identifier);
    m_PersistentObjects.Remove(identifier);
    m_AllObjects.Remove(identifier);
}

Core::IEventProvider& CSkinModel::GetStateChangedEvent()
{
    return m_StateChanged;
}

Core::IEventProvider& CSkinModel::GetMarkedStateChangedEvent()
{
    return m_MarkedStateChanged;
}

// Subscriptions are dropped before the Disconnect calls, so that a value changing while it is
// disconnected does not count as a change of the saved state. The dictionaries keep their entries.
// The lists hold raw pointers that are used here, so a listed object must not be destroyed
// earlier.
void CSkinModel::Clear()
{
    SetEnabled(false);
    m_PersistentSubscriptions.clear();
    for (Core::IDisconnect* const object : m_DisconnectList)
        object->Disconnect();
    for (DataModel::IDisconnectAndPause* const object : m_PauseList)
        object->Disconnect();
    m_PauseList.clear();
    m_DisconnectList.clear();
    m_ProxyList.clear();
}

// Clear has to come first, because its lists point to objects destroyed below. The borrowing
// dictionaries are emptied before the one that owns the entries, and the entries go before the
// objects they lead to.
void CSkinModel::DeleteAllObjects()
{
    Clear();
    m_ExposedObjects.Clear();
    m_PersistentObjects.Clear();
    m_AllObjects.Clear();
    // The last added first: a derived parameter, or a proxy over an owned wrapper, is added
    // after the object it listens to and unsubscribes from it when it dies.
    while (!m_OwnedObjects.empty())
    {
        // The holder leaves the list before it is destroyed at the end of the round, so a
        // destructor that reaches back to the model finds a list without it. With a wrapper added
        // first and its proxy second, the proxy goes in the first round.
        std::unique_ptr<Core::IDestroy> const holder = std::move(m_OwnedObjects.back());
        m_OwnedObjects.pop_back();
    }
}

bool CSkinModel::IsEnabled() const
{
    return m_Enabled;
}

// Setting the present state again returns early, so the enable event marks real changes and
// proxies are not updated twice.
void CSkinModel::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    if (enabled)
    {
        // Proxies are updated before the paused objects resume, and listeners are told last: they
        // find the updates done and IsEnabled true.
        for (DataModel::IProxyValueUpdate* const proxy : m_ProxyList)
            proxy->UpdateValue();
        for (DataModel::IDisconnectAndPause* const object : m_PauseList)
            object->Pause(false);
        m_Enabled = true;
        m_EnableChanged.Notify();
    }
    else
    {
        // The reverse order: listeners already see the model disabled while the pausable objects
        // still run, and the pause follows. Proxies are left alone here.
        m_Enabled = false;
        m_EnableChanged.Notify();
        for (DataModel::IDisconnectAndPause* const object : m_PauseList)
            object->Pause(true);
    }
}

Core::IEventProvider& CSkinModel::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}

// Passes on a change of a persistent object, marked or not.
void CSkinModel::OnStateChanged()
{
    m_StateChanged.Notify();
}

// Runs in addition to OnStateChanged, for objects made persistent with marked set.
void CSkinModel::OnMarkedStateChanged()
{
    m_MarkedStateChanged.Notify();
}
}
