/*
 * Turns a library file into an opened adapter, or into a list of the plug-ins it holds. Both ways
 * go through CreateEffect, which finds the entry, calls it under the loading lock with the wanted
 * ID published, and passes on an effect only after checking its magic and dispatcher. CLibrary
 * holds the library meanwhile, so an early return gives it back. LoadVSTPlugin then hands effect
 * and library to the adapter, while ListShellPlugins closes the effect and lets the scope release
 * the library.
 */
#include "Vela/Audio/VSTHost/VSTPluginLoading.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Vela/Audio/VSTHost/HostCallback.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/DynamicLibrary.h"

#include <algorithm>
#include <utility>

using namespace Platform::VST2;

namespace Vela::Audio::VSTHost
{
namespace
{
// Keeps one entry call at a time, so that gCurrentPluginID names the plug-in being created.
System::CCriticalSection& LoadingLock()
{
    // A function-local static is built once, on first use, even when two threads arrive together.
    static System::CCriticalSection s_Lock{Platform::Locks::ELock::HostedLoad};
    return s_Lock;
}

void SetFailure(Core::CCharString* failure, char const* format, char const* path)
{
    if (failure != nullptr)
        failure->Format(format, path != nullptr ? path : "");
}

// A library loaded for the scope, unless taken over.
class CLibrary
{
public:
    explicit CLibrary(char const* path)
        : m_Library(System::LoadDynamicLibrary(path))
    {
    }
    ~CLibrary() { System::ReleaseDynamicLibrary(m_Library); }
    // A copy would hold the same reference and release the library twice.
    CLibrary(CLibrary const&) = delete;
    CLibrary& operator=(CLibrary const&) = delete;

    bool IsLoaded() const { return m_Library != nullptr; }
    VSTPluginMainProc FindEntry() const
    {
        void* entry = System::GetDynamicLibraryFunction(m_Library, "VSTPluginMain");
        if (entry == nullptr)
            entry = System::GetDynamicLibraryFunction(m_Library, "main");
        return reinterpret_cast<VSTPluginMainProc>(entry);
    }
    // Leaves null behind, so the destructor no longer holds the library that the caller has taken
    // over.
    System::DynamicLibraryRef Release() { return std::exchange(m_Library, nullptr); }

private:
    System::DynamicLibraryRef m_Library;
};

// The entry's effect with the host's fields cleared, or null with the failure said.
AEffect* CreateEffect(CLibrary const& library, char const* path, VstInt32 pluginID, Core::CCharString* failure)
{
    if (!library.IsLoaded())
    {
        SetFailure(failure, "\"%s\" cannot be loaded as a plug-in library", path);
        return nullptr;
    }
    VSTPluginMainProc const entry = library.FindEntry();
    if (entry == nullptr)
    {
        SetFailure(failure, "\"%s\" exports neither VSTPluginMain nor main: it is no VST 2 plug-in", path);
        return nullptr;
    }
    AEffect* effect = nullptr;
    {
        Core::CAutoLock const lock(&LoadingLock());
        // Both stores stay inside the lock; outside it, a second load could replace the ID while
        // this entry is still asking for it.
        gCurrentPluginID.store(pluginID);
        effect = entry(&HostCallback);
        gCurrentPluginID.store(0);
    }
    if (effect == nullptr)
    {
        SetFailure(failure, "The plug-in \"%s\" created no effect", path);
        return nullptr;
    }
    // Later code calls the dispatcher without testing it again, so this check has to come before
    // the effect is returned.
    if (effect->magic != kEffectMagic || effect->dispatcher == nullptr)
    {
        SetFailure(failure, "The plug-in \"%s\" answered with a record that is no VST 2 effect", path);
        return nullptr;
    }
    // The host's own fields: the callback trusts resvd1 only as this host set it.
    effect->resvd1 = 0;
    effect->resvd2 = 0;
    return effect;
}

Core::CCharString FileName(char const* path)
{
    return Core::CCharString(System::CFilePath(path).GetNameWithoutExtension(), true);
}

VstIntPtr Dispatch(AEffect* effect, VstInt32 opcode, void* ptr = nullptr)
{
    return effect->dispatcher(effect, opcode, 0, 0, ptr, 0.0f);
}

void ListShell(AEffect* shell, std::vector<ShellPluginInfo>& plugins)
{
    while (static_cast<int>(plugins.size()) < kMaxShellPlugins)
    {
        char name[kShellNameRoom] = {};
        // The ID is the return value and the name arrives in the buffer, which is cleared on each
        // round so that no earlier name shows through.
        auto const id = static_cast<VstInt32>(Dispatch(shell, effShellGetNextPlugin, name));
        name[kShellNameRoom - 1] = '\0';
        // A shell that starts over ends the list: the IDs 5, 9, 5 give two entries. Without this
        // test it would run on to kMaxShellPlugins.
        bool const repeated = std::any_of(plugins.begin(), plugins.end(),
                                          [id](ShellPluginInfo const& plugin) { return plugin.m_UniqueID == id; });
        if (id == 0 || repeated)
            return;
        plugins.push_back({id, Core::CCharString(name)});
    }
}
}

std::unique_ptr<CVSTPluginAdapter> LoadVSTPlugin(char const* path, VstInt32 shellPluginID, Core::CCharString* failure)
{
    CLibrary library(path);
    AEffect* const effect = CreateEffect(library, path, shellPluginID, failure);
    if (effect == nullptr)
        return nullptr;
    // The adapter's constructor opens the effect, so effOpen is not sent here. The temporary from
    // FileName lives until make_unique has returned, which keeps its text valid during
    // construction.
    return std::make_unique<CVSTPluginAdapter>(effect, library.Release(), FileName(path));
}

std::vector<ShellPluginInfo> ListShellPlugins(char const* path)
{
    std::vector<ShellPluginInfo> plugins;
    // Declared before the library, so it is unlocked after the library is released. CreateEffect
    // takes the same lock again on this thread, so the critical section must be re-entrant.
    Core::CAutoLock const lock(&LoadingLock());
    CLibrary const library(path);
    AEffect* const effect = CreateEffect(library, path, 0, nullptr);
    if (effect == nullptr)
        return plugins;
    if (Dispatch(effect, effGetPlugCategory) == kPlugCategShell)
        ListShell(effect, plugins);
    else
    {
        Dispatch(effect, effOpen);
        plugins.push_back({0, FileName(path)});
    }
    // Ends the effect in both branches, while the library that holds its code is still loaded; the
    // release comes when the scope ends.
    Dispatch(effect, effClose);
    return plugins;
}
}
