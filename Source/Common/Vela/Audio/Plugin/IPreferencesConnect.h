#pragma once

#include "Vela/Runtime/INamedObjectsFactory.h"

namespace Vela::Runtime::InterfaceGuid
{
inline constexpr char IPreferencesConnect[] = "{E00CA5A9-58FA-4e78-B724-556D1F9F9E2D}";
}

namespace Vela::Audio::Plugin
{
// A value that keeps objects of the application's preferences (a hosted plug-in's folder, for
// instance); found through the value's GetProperty under its identifier.
class IPreferencesConnect
{
public:
    // The factory lives for this call only: the value makes the objects it keeps.
    virtual void ConnectPreferences(Runtime::INamedObjectsFactory& factory) = 0;
    // Lets go of what ConnectPreferences gave it.
    virtual void DisconnectPreferences() = 0;
    virtual ~IPreferencesConnect() = default;
};
}
