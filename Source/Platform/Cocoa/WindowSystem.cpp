/*
 * Holds one window system behind a lock; an install succeeds only before the first lookup, so
 * lookups all return the same pointer.
 */
#include "Platform/Cocoa/WindowSystem.h"

#include "Platform/Locks/CMutex.h"

#include <mutex>

namespace Platform::Cocoa
{
namespace
{
// The image's one window system; it cannot change once something asked for it.
struct WindowSystemChoice
{
    Platform::Locks::CMutex m_Lock{Platform::Locks::ELock::PlatformTables};
    std::unique_ptr<IWindowSystem> m_WindowSystem;
    bool m_Asked = false;
};

WindowSystemChoice& GetChoice()
{
    // Built on the first call, so static initialisers elsewhere can already use it.
    static WindowSystemChoice s_Choice;
    return s_Choice;
}
}

bool InstallWindowSystem(std::unique_ptr<IWindowSystem> windowSystem)
{
    WindowSystemChoice& choice = GetChoice();
    std::lock_guard<Platform::Locks::CMutex> const lock(choice.m_Lock);
    // A refused window system is destroyed with the parameter.
    if (windowSystem == nullptr || choice.m_WindowSystem != nullptr || choice.m_Asked)
        return false;
    choice.m_WindowSystem = std::move(windowSystem);
    return true;
}

IWindowSystem* GetWindowSystem()
{
    WindowSystemChoice& choice = GetChoice();
    std::lock_guard<Platform::Locks::CMutex> const lock(choice.m_Lock);
    // Set even when the answer is null, so no later install can contradict it.
    choice.m_Asked = true;
    return choice.m_WindowSystem.get();
}
}
