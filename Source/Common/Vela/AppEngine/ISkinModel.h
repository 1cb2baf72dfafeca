#pragma once

#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/AppEngine/ISkinDynamicObjectsDictionary.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/Core/IDestroy.h"
#include "Vela/Core/IEnable.h"
#include "Vela/DataModel/IDisconnectAndPause.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/IConstActionWrapper.h"
#include "Vela/DataModel/TICaptureObjectTimerProxy.h"
#include "Vela/DataModel/TICaptureObjectWrapper.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/ITimerProvider.h"

#include <functional>

namespace Vela::AppEngine
{
// The roles in which the Add operations of a skin model take an object: a wrapper can also be
// disconnected, a proxy also republishes (IProxyValueUpdate), a timer proxy also has a refresh
// time.
namespace ModelObjects
{
using CParamWrapper = DataModel::TICaptureObjectWrapper<double, DataModel::Objects::IConstParamInfo>;
using CConstParamWrapper = DataModel::TIConstCaptureObjectWrapper<double, DataModel::Objects::IConstParamInfo>;
using CConstCurveWrapper =
    DataModel::TIConstCaptureObjectWrapper<Math::IFunction const&, DataModel::Objects::IConstCurveInfo>;
using CStringWrapper = DataModel::TICaptureObjectWrapper<char const*, DataModel::Objects::IConstStringInfo>;
using CConstStringWrapper = DataModel::TIConstCaptureObjectWrapper<char const*, DataModel::Objects::IConstStringInfo>;
using CConstSurfaceWrapper =
    DataModel::TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo>;

using CParamProxy = DataModel::TICaptureObjectProxy<CConstParam, CParam>;
using CConstParamProxy = DataModel::TIConstCaptureObjectProxy<CConstParam>;
using CCurveProxy = DataModel::TICaptureObjectProxy<CConstCurve, CCurve>;
using CConstCurveProxy = DataModel::TIConstCaptureObjectProxy<CConstCurve>;
using CStringProxy = DataModel::TICaptureObjectProxy<CConstString, CString>;
using CConstStringProxy = DataModel::TIConstCaptureObjectProxy<CConstString>;
using CSurfaceProxy = DataModel::TICaptureObjectProxy<CConstSurface, CSurface>;
using CConstSurfaceProxy = DataModel::TIConstCaptureObjectProxy<CConstSurface>;
using CCustomPropertyProxy = DataModel::TICaptureObjectProxy<CConstCustomProperty, CCustomProperty>;
using CConstCustomPropertyProxy = DataModel::TIConstCaptureObjectProxy<CConstCustomProperty>;

using CParamTimerProxy = DataModel::TICaptureObjectTimerProxy<CConstParam, CParam>;
using CConstParamTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<CConstParam>;
using CCurveTimerProxy = DataModel::TICaptureObjectTimerProxy<CConstCurve, CCurve>;
using CConstCurveTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<CConstCurve>;
using CStringTimerProxy = DataModel::TICaptureObjectTimerProxy<CConstString, CString>;
using CConstStringTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<CConstString>;
using CSurfaceTimerProxy = DataModel::TICaptureObjectTimerProxy<CConstSurface, CSurface>;
using CConstSurfaceTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<CConstSurface>;
using CCustomPropertyTimerProxy = DataModel::TICaptureObjectTimerProxy<CConstCustomProperty, CCustomProperty>;
using CConstCustomPropertyTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<CConstCustomProperty>;
}

// The data model of one skin, collection item or the plug-in's shared model: named objects
// found by identifier (all, persistent and exposed ones), the lists that pause, disconnect,
// refresh and destroy them, and one placeholder of each kind for identifiers that are missing.
// Thread: the model's owner, one call at a time; the model takes no lock.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable
{
public:
    // Reference flags of the Add operations (the bits of ISkinModelExposure).
    static constexpr int kReferenceObject = ISkinModelExposure::kReferenceObject;
    static constexpr int kReferenceInfo = ISkinModelExposure::kReferenceInfo;
    static constexpr int kReferenceDefault = ISkinModelExposure::kReferenceDefault;
    static constexpr int kReferenceMin = ISkinModelExposure::kReferenceMin;
    static constexpr int kReferenceMax = ISkinModelExposure::kReferenceMax;

    ~ISkinModel() override = default;

    // Never null: empty when unset.
    virtual char const* GetName() const = 0;
    virtual void SetName(char const* name) = 0;

    // What callers bind to when an identifier is missing; named "?", they live as long as
    // the model.
    virtual ModelObjects::CParam& GetPlaceholderParam() = 0;
    virtual ModelObjects::CCurve& GetPlaceholderCurve() = 0;
    virtual ModelObjects::CString& GetPlaceholderString() = 0;
    virtual ModelObjects::CSurface& GetPlaceholderSurface() = 0;
    virtual DataModel::Objects::IConstAction& GetPlaceholderAction() = 0;

    // The owner's timer provider and thread invoker, handed on to the model's objects.
    virtual System::ITimerProvider* GetTimerProvider() const = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() const = 0;

    // The Add family: flags are reference flags, owned hands the object to the model, which
    // destroys it with its owned objects whatever the result. Flag 1 files the object under
    // the identifier, flag 2 its descriptions (".info"; ".x_info", ".y_info", ".z_info"),
    // flags 4, 8 and 16 a parameter's ".default", ".min" and ".max"; a wrapper joins the
    // disconnect list, a proxy or timer proxy the proxy list, when registered with flags.
    // False when the identifier (or a sub-object's) is taken, or the object is null.
    virtual bool AddCaptureParam(char const* identifier, DataModel::Objects::CCaptureParam* object, int flags,
                                 bool owned) = 0;
    virtual bool AddParamWrapper(char const* identifier, ModelObjects::CParamWrapper* object, int flags,
                                 bool owned) = 0;
    virtual bool AddParamProxy(char const* identifier, ModelObjects::CParamProxy* object, int flags, bool owned) = 0;
    virtual bool AddParamTimerProxy(char const* identifier, ModelObjects::CParamTimerProxy* object, int flags,
                                    bool owned) = 0;
    virtual bool AddConstParam(char const* identifier, ModelObjects::CConstParam* object, int flags, bool owned) = 0;
    virtual bool AddConstParamWrapper(char const* identifier, ModelObjects::CConstParamWrapper* object, int flags,
                                      bool owned) = 0;
    virtual bool AddConstParamProxy(char const* identifier, ModelObjects::CConstParamProxy* object, int flags,
                                    bool owned) = 0;
    virtual bool AddConstParamTimerProxy(char const* identifier, ModelObjects::CConstParamTimerProxy* object, int flags,
                                         bool owned) = 0;

    virtual bool AddCurve(char const* identifier, ModelObjects::CCurve* object, int flags, bool owned) = 0;
    virtual bool AddCurveProxy(char const* identifier, ModelObjects::CCurveProxy* object, int flags, bool owned) = 0;
    virtual bool AddCurveTimerProxy(char const* identifier, ModelObjects::CCurveTimerProxy* object, int flags,
                                    bool owned) = 0;
    virtual bool AddConstCurve(char const* identifier, ModelObjects::CConstCurve* object, int flags, bool owned) = 0;
    virtual bool AddConstCurveWrapper(char const* identifier, ModelObjects::CConstCurveWrapper* object, int flags,
                                      bool owned) = 0;
    virtual bool AddConstCurveProxy(char const* identifier, ModelObjects::CConstCurveProxy* object, int flags,
                                    bool owned) = 0;
    virtual bool AddConstCurveTimerProxy(char const* identifier, ModelObjects::CConstCurveTimerProxy* object, int flags,
                                         bool owned) = 0;

    virtual bool AddString(char const* identifier, ModelObjects::CString* object, int flags, bool owned) = 0;
    virtual bool AddStringWrapper(char const* identifier, ModelObjects::CStringWrapper* object, int flags,
                                  bool owned) = 0;
    virtual bool AddStringProxy(char const* identifier, ModelObjects::CStringProxy* object, int flags, bool owned) = 0;
    virtual bool AddStringTimerProxy(char const* identifier, ModelObjects::CStringTimerProxy* object, int flags,
                                     bool owned) = 0;
    virtual bool AddConstString(char const* identifier, ModelObjects::CConstString* object, int flags, bool owned) = 0;
    virtual bool AddConstStringWrapper(char const* identifier, ModelObjects::CConstStringWrapper* object, int flags,
                                       bool owned) = 0;
    virtual bool AddConstStringProxy(char const* identifier, ModelObjects::CConstStringProxy* object, int flags,
                                     bool owned) = 0;
    virtual bool AddConstStringTimerProxy(char const* identifier, ModelObjects::CConstStringTimerProxy* object,
                                          int flags, bool owned) = 0;

    // There is no plain writable surface: writable surfaces are published through proxies.
    virtual bool AddSurfaceProxy(char const* identifier, ModelObjects::CSurfaceProxy* object, int flags,
                                 bool owned) = 0;
    virtual bool AddSurfaceTimerProxy(char const* identifier, ModelObjects::CSurfaceTimerProxy* object, int flags,
                                      bool owned) = 0;
    virtual bool AddConstSurface(char const* identifier, ModelObjects::CConstSurface* object, int flags,
                                 bool owned) = 0;
    virtual bool AddConstSurfaceWrapper(char const* identifier, ModelObjects::CConstSurfaceWrapper* object, int flags,
                                        bool owned) = 0;
    virtual bool AddConstSurfaceProxy(char const* identifier, ModelObjects::CConstSurfaceProxy* object, int flags,
                                      bool owned) = 0;
    virtual bool AddConstSurfaceTimerProxy(char const* identifier, ModelObjects::CConstSurfaceTimerProxy* object,
                                           int flags, bool owned) = 0;

    virtual bool AddCustomProperty(char const* identifier, ModelObjects::CCustomProperty* object, int flags,
                                   bool owned) = 0;
    virtual bool AddCustomPropertyProxy(char const* identifier, ModelObjects::CCustomPropertyProxy* object, int flags,
                                        bool owned) = 0;
    virtual bool AddCustomPropertyTimerProxy(char const* identifier, ModelObjects::CCustomPropertyTimerProxy* object,
                                             int flags, bool owned) = 0;
    virtual bool AddConstCustomProperty(char const* identifier, ModelObjects::CConstCustomProperty* object, int flags,
                                        bool owned) = 0;
    virtual bool AddConstCustomPropertyProxy(char const* identifier, ModelObjects::CConstCustomPropertyProxy* object,
                                             int flags, bool owned) = 0;
    virtual bool AddConstCustomPropertyTimerProxy(char const* identifier,
                                                  ModelObjects::CConstCustomPropertyTimerProxy* object, int flags,
                                                  bool owned) = 0;

    // Always filed (flags 7).
    virtual bool AddAction(char const* identifier, DataModel::Objects::IConstAction* action, bool owned) = 0;
    // Filed with flag 1; joins the disconnect list when filed with flags.
    virtual bool AddActionWrapper(char const* identifier, DataModel::Objects::IConstActionWrapper* action, int flags,
                                  bool owned) = 0;
    // Always filed; the collection then joins the disconnect list.
    virtual bool AddConstCollection(char const* identifier, DataModel::IConstCollection* collection, bool owned) = 0;
    virtual bool AddCollection(char const* identifier, DataModel::ICollection* collection, bool owned) = 0;
    // Joins the pause list, paused at once while the model is disabled. Null is ignored.
    virtual void AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, bool owned) = 0;
    // Joins the disconnect list. Null is ignored.
    virtual void AddDisconnect(Core::IDisconnect* object, bool owned) = 0;
    // Takes the holder, destroyed by DeleteAllObjects after the holders added later. Null is
    // ignored.
    virtual void AddOwnedObject(Core::IDestroy* holder) = 0;

    virtual CSkinModelExposure& GetExposure() = 0;
    // Switches every proxy of the proxy list, in the order they were added.
    virtual void SetProxiesUpdateEnabled(bool enabled) = 0;
    // Who may switch the proxies (SetProxiesUpdateEnabled) while views show the model: the owner
    // of those views answers for the calling thread. Debug builds report the first switch made
    // on a thread the rule refuses (System::ReportThreadBreach); without a rule, any thread may.
    // The owner takes its rule away before it goes.
    virtual void SetThreadRule(std::function<bool()> mayTouch) = 0;
    // Saves the object's value with the model's state and notifies the state-changed event (and
    // with marked the marked one) when it changes. False when the identifier is missing or
    // already persistent.
    virtual bool MakePersistent(char const* identifier, bool marked) = 0;
    // Lets other models reach the object. False when missing or already exposed.
    virtual bool Expose(char const* identifier) = 0;

    // Lookups go through FindModelObject on these.
    virtual ISkinDynamicObjectsDictionary const& GetExposedObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetExposedObjects() = 0;
    virtual ISkinDynamicObjectsDictionary const& GetPersistentObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetPersistentObjects() = 0;
    virtual ISkinDynamicObjectsDictionary const& GetAllObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetAllObjects() = 0;
    // Unhooks the object and takes it out of the three dictionaries; the object stays alive
    // and in the model's lists.
    virtual void RemoveObject(char const* identifier) = 0;

    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    virtual Core::IEventProvider& GetMarkedStateChangedEvent() = 0;

    // Disables the model, unhooks the persistent objects, disconnects the listed objects and
    // empties the lists; the dictionaries and the owned objects stay, so lookups still work.
    virtual void Clear() = 0;
    // Clear, then empties the dictionaries and destroys the owned objects, the last added
    // first.
    virtual void DeleteAllObjects() = 0;
};
}
