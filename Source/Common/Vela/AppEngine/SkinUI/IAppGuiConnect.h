#pragma once

#include "Vela/AppEngine/IAppModelConnect.h"
#include "Vela/AppEngine/SkinUI/IAppGuiNotifier.h"

namespace Vela::AppEngine
{
// The connection handed to a custom widget's Link: the model's objects, invoker and timers,
// and the notifier of the widget being linked. Built on the stack for one Link call; the
// notifier stays valid until the widget's Unlink or destruction.
// Thread: the one that loads the skin.
class IAppGuiConnect : public virtual IAppModelConnect
{
public:
    ~IAppGuiConnect() override = default;
    virtual IAppGuiNotifier* GetGuiNotifier() = 0;
};
}
