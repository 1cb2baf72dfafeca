#pragma once

#include "Vela/Runtime/IDynamicObject.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/ITimerProvider.h"

namespace Vela::AppEngine
{
// What a custom object registered from code sees of the skin model while it links: objects by
// identifier, and the model's thread invoker and timers. Built on the stack for one Link call.
// Thread: the one that loads the skin.
class IAppModelConnect
{
public:
    // The model object filed under the identifier, or null; never reports.
    virtual Runtime::IDynamicObject* GetObject(char const* identifier) = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;
    virtual System::ITimerProvider* GetTimerProvider() = 0;
    virtual ~IAppModelConnect() = default;
};
}
