#pragma once

#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/Runtime/INamedObjectsFactory.h"
#include "Vela/System/IThreadInvoker.h"

namespace Vela::AppEngine
{
// Hands out thread-safe proxies of a skin model's strings by name, to an object that works on
// another thread and must not know the model: built on the stack over the model, lent to that
// object for one call, destroyed afterwards. It owns nothing and keeps no record of what it
// made; the model, its objects and its thread invoker must outlive every proxy.
// Thread: any; each CreateObject waits for the model's thread.
class CAppNamedObjectsMTProxyFactory : public Runtime::INamedObjectsFactory
{
public:
    // A null proxy invoker makes proxies that publish the string's changes at each read.
    CAppNamedObjectsMTProxyFactory(ISkinModel* model, System::IThreadInvoker* proxyInvoker);

    // A new proxy of the string filed under the name in the model's all-objects dictionary,
    // exposed or not, viewed as the interface the identifier names: the writable or the
    // read-only string. Null for any other identifier, a name the model does not hold, an
    // object without that interface or a model without a thread invoker. The lookup runs on
    // the model's thread, since the model takes no lock, and so does the proxy's connection.
    // Thread: any; waits for the model's thread.
    void* CreateObject(char const* name, char const* interfaceGuid) override;

    CAppNamedObjectsMTProxyFactory(CAppNamedObjectsMTProxyFactory const&) = delete;
    CAppNamedObjectsMTProxyFactory& operator=(CAppNamedObjectsMTProxyFactory const&) = delete;

private:
    ISkinModel* m_Model;
    System::IThreadInvoker* m_ProxyInvoker;
};
}
