/*
 * Makes a string proxy in steps that may each end in null: the identifier selects the writable or
 * the read-only kind, the model's thread finds the object, and the calling thread builds the proxy
 * around it.
 */
#include "Vela/AppEngine/CAppNamedObjectsMTProxyFactory.h"

#include "Vela/AppEngine/RunOnModelThread.h"
#include "Vela/DataModel/TCaptureValueMTProxy.h"

#include <cstring>

namespace Vela::AppEngine
{
CAppNamedObjectsMTProxyFactory::CAppNamedObjectsMTProxyFactory(ISkinModel* model, System::IThreadInvoker* proxyInvoker)
    : m_Model(model)
    , m_ProxyInvoker(proxyInvoker)
{
}

void* CAppNamedObjectsMTProxyFactory::CreateObject(char const* name, char const* interfaceGuid)
{
    if (interfaceGuid == nullptr)
        return nullptr;
    // Identifiers are compared by their text, so equal strings at different addresses match.
    bool const writable = std::strcmp(interfaceGuid, Runtime::InterfaceGuid::TICaptureObjectString) == 0;
    if (!writable && std::strcmp(interfaceGuid, Runtime::InterfaceGuid::TIConstCaptureObjectString) != 0)
        return nullptr;
    // The proxy is handed this invoker too, so a model without one is refused before the lookup.
    System::IThreadInvoker* const modelThread = m_Model->GetThreadInvoker();
    if (modelThread == nullptr)
        return nullptr;
    void* source = nullptr;
    // The lambda writes source by reference, which works only because this call returns after the
    // lambda has run.
    RunOnModelThread(*m_Model,
                     [&]
                     {
                         Runtime::IDynamicObject* const entry = m_Model->GetAllObjects().Find(name);
                         if (entry != nullptr)
                             source = entry->GetProperty(interfaceGuid);
                     });
    if (source == nullptr)
        return nullptr;
    // Viewed as the requested interface, which the caller casts the result back to.
    if (writable)
    {
        return static_cast<ModelObjects::CString*>(
            new DataModel::CStringMTProxy(static_cast<ModelObjects::CString*>(source), m_ProxyInvoker, modelThread));
    }
    return static_cast<ModelObjects::CConstString*>(new DataModel::CConstStringMTProxy(
        static_cast<ModelObjects::CConstString*>(source), m_ProxyInvoker, modelThread));
}
}
