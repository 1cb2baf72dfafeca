#pragma once

#include "Vela/Core/IEnable.h"
#include "Vela/Core/IEventProvider.h"

namespace Vela::AppEngine
{
class ISkinModel;
}

namespace Vela::Audio::Plugin
{
// The plug-in's data models beside its filter: the per-instance model, the model shared by
// every instance and the global one kept in the user's preferences. Each is null while it is
// not loaded.
class IAudioPluginModel : public virtual Core::IEnable
{
public:
    virtual AppEngine::ISkinModel const* GetModel() const = 0;
    virtual AppEngine::ISkinModel* GetModel() = 0;
    virtual AppEngine::ISkinModel const* GetSharedModel() const = 0;
    virtual AppEngine::ISkinModel* GetSharedModel() = 0;
    virtual AppEngine::ISkinModel const* GetGlobalModel() const = 0;
    virtual AppEngine::ISkinModel* GetGlobalModel() = 0;
    // Notified after a persistent object of the models changed its value.
    virtual Core::IEventProvider& GetObjectsChangedEventProvider() = 0;
    // Notified after a persistent object that the host follows as a parameter changed.
    virtual Core::IEventProvider& GetParamsChangedEventProvider() = 0;
};
}
