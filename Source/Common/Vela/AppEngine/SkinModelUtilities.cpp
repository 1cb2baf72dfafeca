/*
 * Loads a skin model from a file and makes one model's exposed objects reachable from another,
 * either by filing the objects themselves in the target or by adding proxies for them. Linking
 * touches both models directly on the calling thread. Proxying works in two steps: the source's
 * thread collects names and object pointers into a list, then the calling thread filters that list
 * and adds the proxies to the target. Both ways build names with the same prefix helper, so an
 * object has one full name however it is reached.
 */
#include "Vela/AppEngine/SkinModelUtilities.h"

#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/RunOnModelThread.h"
#include "Vela/DataModel/TCaptureValueMTProxy.h"
#include "Vela/DataModel/TObjectMTProxy.h"

#include <string>
#include <vector>

namespace Vela::AppEngine
{
namespace
{
// What a source's identifiers are prefixed with in another model: "<name>.", or nothing for
// an unnamed source.
std::string GetNamePrefix(ISkinModel const& source)
{
    // With a source named "Osc" the identifier "Gain" becomes "Osc.Gain"; with an empty name it
    // stays "Gain", without a leading dot.
    std::string prefix = source.GetName();
    if (!prefix.empty())
        prefix += '.';
    return prefix;
}

// Selects which question GetFlags puts to the filter. The first three return the filter's own
// flags, while Plain only decides between all flags and none.
enum class EFilterQuery
{
    Param,
    Curve,
    Surface,
    Plain
};

using CAddProxy = bool (*)(ISkinModel& target, char const* name, void* object, int flags,
                           System::IThreadInvoker* proxyThread, System::IThreadInvoker* objectThread);

// A kind of model object that gets a proxy: the interface its entry offers, the filter query
// that decides whether it is proxied, and how its proxy is made and added.
struct CProxiedKind
{
    // The key CollectExposedObjects passes to GetProperty. The pointer it gives back travels as
    // void*, so the identifier and the Object type in the same row's AddProxy must belong
    // together; the compiler cannot check this.
    char const* interfaceGuid;
    EFilterQuery query;
    // An instance of the AddProxy template below. The plain function pointer hides the proxy and
    // interface types, so rows of different kinds fit in one table.
    CAddProxy addProxy;
};

// Object: the interface the entry files under the kind's identifier; Role: what the Add
// operation takes.
template <class Proxy, class Object, class Role, bool (ISkinModel::*Add)(char const*, Role*, int, bool)>
bool AddProxy(ISkinModel& target, char const* name, void* object, int flags, System::IThreadInvoker* proxyThread,
              System::IThreadInvoker* objectThread)
{
    // The cast from void* is only right for a pointer obtained under the identifier of the same
    // table row. The new proxy is handed to the target, which owns it.
    return (target.*Add)(name, new Proxy(static_cast<Object*>(object), proxyThread, objectThread), flags, true);
}

// A writable object also offers the read-only interface, so the writable kinds come first.
CProxiedKind const kProxiedKinds[] = {
    {Runtime::InterfaceGuid::TICaptureObjectSurface, EFilterQuery::Surface,
     &AddProxy<DataModel::CSurfaceMTProxy, ModelObjects::CSurface, ModelObjects::CSurfaceProxy,
               &ISkinModel::AddSurfaceProxy>},
    {Runtime::InterfaceGuid::TIConstCaptureObjectSurface, EFilterQuery::Surface,
     &AddProxy<DataModel::CConstSurfaceMTProxy, ModelObjects::CConstSurface, ModelObjects::CConstSurfaceProxy,
               &ISkinModel::AddConstSurfaceProxy>},
    {Runtime::InterfaceGuid::TICaptureObjectCurve, EFilterQuery::Curve,
     &AddProxy<DataModel::CCurveMTProxy, ModelObjects::CCurve, ModelObjects::CCurveProxy, &ISkinModel::AddCurveProxy>},
    {Runtime::InterfaceGuid::TIConstCaptureObjectCurve, EFilterQuery::Curve,
     &AddProxy<DataModel::CConstCurveMTProxy, ModelObjects::CConstCurve, ModelObjects::CConstCurveProxy,
               &ISkinModel::AddConstCurveProxy>},
    {Runtime::InterfaceGuid::TICaptureObjectCustomProperty, EFilterQuery::Curve,
     &AddProxy<DataModel::CCustomPropertyMTProxy, ModelObjects::CCustomProperty, ModelObjects::CCustomPropertyProxy,
               &ISkinModel::AddCustomPropertyProxy>},
    {Runtime::InterfaceGuid::TIConstCaptureObjectCustomProperty, EFilterQuery::Curve,
     &AddProxy<DataModel::CConstCustomPropertyMTProxy, ModelObjects::CConstCustomProperty,
               ModelObjects::CConstCustomPropertyProxy, &ISkinModel::AddConstCustomPropertyProxy>},
    {Runtime::InterfaceGuid::TICaptureObjectParam, EFilterQuery::Param,
     &AddProxy<DataModel::CParamMTProxy, ModelObjects::CParam, ModelObjects::CParamProxy, &ISkinModel::AddParamProxy>},
    {Runtime::InterfaceGuid::TIConstCaptureObjectParam, EFilterQuery::Param,
     &AddProxy<DataModel::CConstParamMTProxy, ModelObjects::CConstParam, ModelObjects::CConstParamProxy,
               &ISkinModel::AddConstParamProxy>},
    {Runtime::InterfaceGuid::TICaptureObjectString, EFilterQuery::Plain,
     &AddProxy<DataModel::CStringMTProxy, ModelObjects::CString, ModelObjects::CStringProxy,
               &ISkinModel::AddStringProxy>},
    {Runtime::InterfaceGuid::TIConstCaptureObjectString, EFilterQuery::Plain,
     &AddProxy<DataModel::CConstStringMTProxy, ModelObjects::CConstString, ModelObjects::CConstStringProxy,
               &ISkinModel::AddConstStringProxy>},
};

// An exposed object of the source, as the source's thread found it.
struct CExposedObject
{
    // The full name, prefix included, as both the filter and the target see it.
    std::string name;
    // Points into kProxiedKinds, which lasts as long as the program, so copying the entry between
    // threads is fine.
    CProxiedKind const* kind = nullptr;
    // Borrowed from the source model. The target's thread only passes it on to the proxy and does
    // not call it here.
    void* object = nullptr;
};

// Reference flags of the full name; 0 means not proxied.
int GetFlags(ISkinModelExposure const* filter, EFilterQuery query, char const* name)
{
    constexpr int kAll = ISkinModelExposure::kReferenceObject | ISkinModelExposure::kReferenceInfo |
                         ISkinModelExposure::kReferenceDefault;
    // Without a filter everything is proxied with full access.
    if (filter == nullptr)
        return kAll;
    switch (query)
    {
    case EFilterQuery::Param:
        return filter->GetParamReferenceFlags(name);
    case EFilterQuery::Curve:
        return filter->GetCurveReferenceFlags(name);
    case EFilterQuery::Surface:
        return filter->GetSurfaceReferenceFlags(name);
    case EFilterQuery::Plain:
        break;
    }
    // Strings get no flags of their own: an answer other than 0 is widened to kAll, so 1 becomes
    // 7, and 0 stays 0.
    return filter->GetReferenceFlags(name) != 0 ? kAll : 0;
}

// Thread: the source's.
std::vector<CExposedObject> CollectExposedObjects(ISkinModel& source)
{
    std::vector<CExposedObject> found;
    ISkinDynamicObjectsDictionary& exposed = source.GetExposedObjects();
    auto const objects = exposed.CreateIterator();
    auto const identifiers = exposed.CreateIdentifierIterator();
    std::string const prefix = GetNamePrefix(source);
    // Two iterators walk the same dictionary in step, one for the objects and one for their
    // identifiers. Both must advance together, or an object would be filed under another one's
    // name; the walk stops as soon as either ends.
    for (objects->First(), identifiers->First(); !objects->IsEnd() && !identifiers->IsEnd();
         objects->Next(), identifiers->Next())
    {
        Runtime::IDynamicObject& entry = objects->Get();
        for (CProxiedKind const& kind : kProxiedKinds)
        {
            // Asks the entry for each kind in table order. An entry that offers none of them, such
            // as an action, leaves the loop without being added.
            void* const object = entry.GetProperty(kind.interfaceGuid);
            if (object == nullptr)
                continue;
            found.push_back(CExposedObject{prefix + identifiers->GetValue(), &kind, object});
            // The first kind found is the only one used. Without this a writable parameter, which
            // also offers the read-only interface, would be listed twice under one name.
            break;
        }
    }
    return found;
}
}

bool LoadSkinModelFile(char const* path, ISkinModel& model, Core::IMessageLog* log)
{
    CSkinParser parser(log);
    // Declared after the parser, so that it goes first.
    CSkinModelFactory factory(log, parser, model, nullptr);
    return factory.Parse(path, true);
}

bool LinkModelObjects(ISkinModel& target, ISkinModel& source, ISkinModelExposure const* filter)
{
    ISkinDynamicObjectsDictionary& exposed = source.GetExposedObjects();
    ISkinDynamicObjectsDictionary& objects = target.GetAllObjects();
    std::string const prefix = GetNamePrefix(source);
    bool result = true;
    auto const entries = exposed.CreateIterator();
    auto const identifiers = exposed.CreateIdentifierIterator();
    for (entries->First(), identifiers->First(); !entries->IsEnd() && !identifiers->IsEnd();
         entries->Next(), identifiers->Next())
    {
        // The filter is asked for the prefixed name, not for the bare identifier in the source.
        std::string const name = prefix + identifiers->GetValue();
        // Add stands before "&& result" so that it still runs after an earlier name was refused;
        // the other way round the first failure would stop all later links.
        if (filter == nullptr || filter->GetCurveReferenceFlags(name.c_str()) != 0)
            result = objects.Add(name.c_str(), &entries->Get(), false) && result;
    }
    return result;
}

void DisconnectModelObjects(ISkinModel& target, ISkinModel const& source)
{
    // Copied first: the target may be the source, whose dictionary must not change under the
    // walk.
    std::vector<std::string> names;
    auto const identifiers = source.GetAllObjects().CreateIdentifierIterator();
    for (identifiers->First(); !identifiers->IsEnd(); identifiers->Next())
        names.emplace_back(identifiers->GetValue());
    for (std::string const& name : names)
        target.RemoveObject(name.c_str());
}

bool CreateModelMTProxies(ISkinModel& target, ISkinModel& source, ISkinModelExposure const* filter)
{
    std::vector<CExposedObject> exposedObjects;
    // The lambda may hold references to locals because the call returns only after it has run.
    // Filtering and adding stay outside it, so the target is touched by its own thread alone.
    if (!RunOnModelThread(source, [&] { exposedObjects = CollectExposedObjects(source); }))
        return false;
    bool result = true;
    for (CExposedObject const& exposedObject : exposedObjects)
    {
        int const flags = GetFlags(filter, exposedObject.kind->query, exposedObject.name.c_str());
        // An object the filter leaves out is no failure and does not change the result.
        if (flags == 0)
            continue;
        // The first invoker is the proxy's side (target), the second the object's side (source).
        // Both have the same type, so swapping them would compile and send calls to the wrong
        // threads.
        if (!exposedObject.kind->addProxy(target, exposedObject.name.c_str(), exposedObject.object, flags,
                                          target.GetThreadInvoker(), source.GetThreadInvoker()))
        {
            result = false;
        }
    }
    return result;
}
}
